#pragma once

#include <QPolygonF>

#include "core/PageId.h"
#include "dewarping/DistortionModel.h"
#include "interaction/DragHandler.h"
#include "interaction/ImageViewBase.h"
#include "interaction/InteractionHandler.h"
#include "interaction/InteractiveXSpline.h"
#include "interaction/ZoomHandler.h"
#include "output/DepthPerception.h"
#include "output/DewarpingOptions.h"

class XSpline;

namespace output {

// The "Dewarping" view: the source page with the top and bottom curves of its model as
// editable splines and the grid the page will be flattened along. The edited model leaves the
// view when a drag ends.
class DewarpingView : public ImageViewBase, private InteractionHandler {
  Q_OBJECT

 public:
  DewarpingView(const QImage& image, const ImageOrPixmap& downscaledImage,
                const QTransform& imageToVirtual, const QPolygonF& virtualDisplayArea,
                const QRectF& virtualContentRect, const PageId& pageId,
                const DewarpingOptions& options, const dewarping::DistortionModel& model,
                const DepthPerception& depthPerception);
  ~DewarpingView() override;

  const dewarping::DistortionModel& model() const { return m_distortionModel; }
  const DewarpingOptions& options() const { return m_dewarpingOptions; }
  double depthPerception() const { return m_depthPerception.value(); }

  // Fits the spline, whose end points stay at the polyline's ends, to the polyline.
  static void fitSplineToPolyline(XSpline& spline, const std::vector<QPointF>& polyline);

 public slots:
  void depthPerceptionChanged(double value);

 signals:
  void distortionModelChanged(const dewarping::DistortionModel& model);

 protected:
  void onPaint(QPainter& painter, const InteractionState& interaction) override;

 private:
  XSpline makeStraightSpline(const QPointF& from, const QPointF& to) const;
  XSpline initialSpline(const dewarping::Curve& curve, const QPointF& from,
                        const QPointF& to) const;
  void curveChanged(int curveIdx);
  void curveReleased();
  void paintGrid(QPainter& painter) const;
  void paintOutline(QPainter& painter) const;
  void paintControlPoints(QPainter& painter, const InteractionState& interaction,
                          const InteractiveXSpline& spline) const;
  QPolygonF outsideArea(int side) const;
  QPointF imageToWidgetPoint(const QPointF& point) const { return imageToWidget().map(point); }
  QPointF widgetToImagePoint(const QPointF& point) const { return widgetToImage().map(point); }

  PageId m_pageId;
  QPolygonF m_virtDisplayArea;
  DewarpingOptions m_dewarpingOptions;
  dewarping::DistortionModel m_distortionModel;
  DepthPerception m_depthPerception;
  InteractiveXSpline m_topSpline;
  InteractiveXSpline m_bottomSpline;
  DragHandler m_dragHandler;
  ZoomHandler m_zoomHandler;
};

}  // namespace output
