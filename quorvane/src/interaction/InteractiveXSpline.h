#pragma once

#include <QPointF>
#include <boost/function.hpp>
#include <memory>
#include <vector>

#include "interaction/DraggablePoint.h"
#include "interaction/InteractionCaptor.h"
#include "interaction/InteractionHandler.h"
#include "interaction/ObjectDragHandler.h"
#include "math/XSpline.h"

class ImageViewBase;

// Makes an XSpline editable in a view: each control point is a handle; inner points move alone,
// an end point turns and scales the curve about the other end, or with Shift or Ctrl slides it
// along the screen's horizontal or vertical. A click near the curve inserts a control point and
// drags it. The spline lives in its own storage coordinates.
class InteractiveXSpline : public InteractionHandler {
 public:
  using Transform = boost::function<QPointF(const QPointF&)>;
  using ModifiedCallback = boost::function<void()>;
  using DragFinishedCallback = boost::function<void()>;

  explicit InteractiveXSpline(ImageViewBase& view);
  ~InteractiveXSpline() override;

  void setSpline(const XSpline& spline);
  const XSpline& spline() const { return m_spline; }
  void setStorageTransform(const Transform& fromStorage, const Transform& toStorage);
  void setModifiedCallback(const ModifiedCallback& callback) { m_modifiedCallback = callback; }
  void setDragFinishedCallback(const DragFinishedCallback& callback) {
    m_dragFinishedCallback = callback;
  }
  // Where a click would insert a point, while the curve leads.
  bool curveIsProximityLeader(const InteractionState& interaction, QPointF* pt = nullptr,
                              double* t = nullptr) const;
  void deleteHoveredControlPoint();

 protected:
  void onProximityUpdate(const QPointF& screenMousePos, InteractionState& interaction) override;
  void onMouseMove(QMouseEvent* event, InteractionState& interaction) override;
  void onMousePress(QMouseEvent* event, InteractionState& interaction) override;

 private:
  struct ControlPoint {
    DraggablePoint point;
    ObjectDragHandler handler;
    ControlPoint() : handler(&point) {}
  };

  static void NoOp() {}
  static QPointF IdentTransform(const QPointF& pt) { return pt; }
  void controlPointMoveRequest(int idx, const QPointF& pos, Qt::KeyboardModifiers mask);

  ImageViewBase& m_view;
  ModifiedCallback m_modifiedCallback;
  DragFinishedCallback m_dragFinishedCallback;
  Transform m_fromStorage;
  Transform m_toStorage;
  XSpline m_spline;
  std::vector<std::unique_ptr<ControlPoint>> m_controlPoints;
  InteractionCaptor m_curveProximity;
  QPointF m_curveProximityPointStorage;
  QPointF m_curveProximityPointScreen;
  double m_curveProximityT = 0;
  bool m_lastProximity = false;
};
