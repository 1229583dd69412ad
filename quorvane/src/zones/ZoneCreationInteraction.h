/*
 * Declares the state in which a new zone is drawn, driven by paint and mouse events.
 * ZoneInteractionContext builds it by default, and ZoneDefaultInteraction hands over to it at the
 * press of a plain lasso or at the release of a click that did not pan. Its helper handlers,
 * visualizer and captor are members, so they live exactly as long as the drawing does.
 */
#pragma once

#include <QPointF>

#include "interaction/DragHandler.h"
#include "interaction/DragWatcher.h"
#include "interaction/InteractionCaptor.h"
#include "interaction/InteractionHandler.h"
#include "interaction/ZoomHandler.h"
#include "zones/BasicSplineVisualizer.h"
#include "zones/EditableSpline.h"
#include "zones/ZoneCreationMode.h"

class QShortcut;
class ZoneInteractionContext;

// Draws one new zone, polygon by clicks, lasso by a held stroke or rectangle by two corners,
// holding the capture until the zone is finished or cancelled.
class ZoneCreationInteraction : public InteractionHandler {
 public:
  // Can run while the left button is still down, for a lasso, or as it comes up, for a click.
  ZoneCreationInteraction(ZoneInteractionContext& context, InteractionState& interaction);
  ~ZoneCreationInteraction() override;

 protected:
  void onPaint(QPainter& painter, const InteractionState& interaction) override;
  void onMousePress(QMouseEvent* event, InteractionState& interaction) override;
  void onMouseRelease(QMouseEvent* event, InteractionState& interaction) override;
  void onMouseMove(QMouseEvent* event, InteractionState& interaction) override;

 private:
  ZoneCreationMode effectiveMode() const;
  bool isDragHandlerPermitted(const InteractionState& interaction) const;
  bool drawingLassoStroke() const;
  bool nextVertexOnFirst() const;
  void updateStatusTip();
  void finishZone();
  void finishRectangle();
  void endCreation();
  void paintRectangle(QPainter& painter, const QTransform& toWidget);
  void paintPolygon(QPainter& painter, const QTransform& toWidget);

  ZoneInteractionContext& m_context;
  DragHandler m_dragHandler;
  DragWatcher m_dragWatcher;
  ZoomHandler m_zoomHandler;
  BasicSplineVisualizer m_visualizer;
  InteractionCaptor m_interaction;
  EditableSpline::Ptr m_spline;
  QPointF m_nextVertexImagePos;
  QPointF m_nextRectangleCornerAImagePos;
  QPointF m_nextRectangleCornerBImagePos;
  // Neither this nor m_leftButtonHeld nor m_cancelShortcut has an initialiser here, so the
  // constructor has to set them.
  ZoneCreationMode m_startMode;
  bool m_leftButtonHeld;
  Qt::KeyboardModifiers m_modifiersAtPress = Qt::NoModifier;
  QShortcut* m_cancelShortcut;
};
