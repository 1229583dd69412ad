#pragma once

#include <QPointF>

#include "interaction/InteractionCaptor.h"
#include "interaction/InteractionHandler.h"
#include "zones/BasicSplineVisualizer.h"
#include "zones/EditableSpline.h"

class ZoneInteractionContext;

// Moves one vertex while the left button is held: onto a neighbour it snaps and merges, with
// Ctrl its corner becomes a right angle on screen.
class ZoneVertexDragInteraction : public InteractionHandler {
 public:
  ZoneVertexDragInteraction(ZoneInteractionContext& context, InteractionState& interaction,
                            const EditableSpline::Ptr& spline, const SplineVertex::Ptr& vertex);

 protected:
  void onPaint(QPainter& painter, const InteractionState& interaction) override;
  void onMouseRelease(QMouseEvent* event, InteractionState& interaction) override;
  void onMouseMove(QMouseEvent* event, InteractionState& interaction) override;

 private:
  void checkProximity(const InteractionState& interaction);
  void makeRightAngle();

  ZoneInteractionContext& m_context;
  EditableSpline::Ptr m_spline;
  SplineVertex::Ptr m_vertex;
  InteractionCaptor m_interaction;
  BasicSplineVisualizer m_visualizer;
  QPointF m_dragOffset;
};
