/*
 * Drags a segment by shifting the line saved at the start by the cursor's whole travel, so moves
 * altered by the receiver do not add up as errors.
 */
#include "interaction/DraggableLineSegment.h"

Proximity DraggableLineSegment::proximity(const QPointF& mousePos) {
  return Proximity::pointAndLineSegment(mousePos, lineSegmentPosition());
}

void DraggableLineSegment::dragInitiated(const QPointF& mousePos) {
  m_initialMousePos = mousePos;
  m_initialLine = lineSegmentPosition();
}

void DraggableLineSegment::dragContinuation(const QPointF& mousePos, Qt::KeyboardModifiers mask) {
  lineSegmentMoveRequest(m_initialLine.translated(mousePos - m_initialMousePos), mask);
}
