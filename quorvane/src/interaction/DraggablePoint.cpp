/*
 * Hit tests and drags a point, using the offset between point and cursor saved at the start of the
 * drag.
 */
#include "interaction/DraggablePoint.h"

#include "interaction/InteractionState.h"

Proximity DraggablePoint::proximityThreshold(const InteractionState& interaction) {
  if (m_hitAreaRadius == 0) return interaction.proximityThreshold();
  return Proximity::fromSqDist(m_hitAreaRadius * m_hitAreaRadius);
}

Proximity DraggablePoint::proximity(const QPointF& mousePos) {
  return Proximity(pointPosition(), mousePos);
}

void DraggablePoint::dragInitiated(const QPointF& mousePos) {
  // A point at (100, 50) grabbed at (103, 48) gives (-3, 2); a cursor at (110, 60) then requests
  // (107, 62).
  m_pointRelativeToMouse = pointPosition() - mousePos;
}

void DraggablePoint::dragContinuation(const QPointF& mousePos, Qt::KeyboardModifiers mask) {
  pointMoveRequest(mousePos + m_pointRelativeToMouse, mask);
}
