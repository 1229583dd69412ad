/*
 * Declares the interaction that carries one zone along with the mouse, from its construction,
 * where it takes the capture, to the release of the left button.
 */
#pragma once

#include <QPointF>

#include "interaction/InteractionCaptor.h"
#include "interaction/InteractionHandler.h"
#include "zones/BasicSplineVisualizer.h"
#include "zones/EditableSpline.h"

class ZoneInteractionContext;

// Moves a whole zone while the left button is held.
class ZoneDragInteraction : public InteractionHandler {
 public:
  ZoneDragInteraction(ZoneInteractionContext& context, InteractionState& interaction,
                      const EditableSpline::Ptr& spline);

 protected:
  void onPaint(QPainter& painter, const InteractionState& interaction) override;
  void onMouseRelease(QMouseEvent* event, InteractionState& interaction) override;
  void onMouseMove(QMouseEvent* event, InteractionState& interaction) override;

 private:
  ZoneInteractionContext& m_context;
  EditableSpline::Ptr m_spline;
  // This and the first vertex position are in widget coordinates and stay fixed during the drag,
  // as the base for each move.
  QPointF m_initialMousePos;
  QPointF m_initialFirstVertexWidgetPos;
  InteractionCaptor m_interaction;
  BasicSplineVisualizer m_visualizer;
};
