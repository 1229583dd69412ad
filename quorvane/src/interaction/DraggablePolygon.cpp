/*
 * Hit tests the polygon's interior and drags it as a whole.
 */
#include "interaction/DraggablePolygon.h"

Proximity DraggablePolygon::proximity(const QPointF& mousePos) {
  // With the winding rule, parts where the outline overlaps itself in the same direction still
  // count as inside.
  if (polygonPosition().containsPoint(mousePos, Qt::WindingFill)) {
    return Proximity::fromSqDist(0);
  }
  return Proximity();
}

void DraggablePolygon::dragInitiated(const QPointF& mousePos) {
  m_initialMousePos = mousePos;
  m_initialPolygon = polygonPosition();
}

void DraggablePolygon::dragContinuation(const QPointF& mousePos, Qt::KeyboardModifiers) {
  polygonMoveRequest(m_initialPolygon.translated(mousePos - m_initialMousePos));
}
