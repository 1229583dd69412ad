/*
 * Declares a draggable segment whose position is read from one callback and whose moves are
 * proposed through another. The object stores no current line of its own, just the line and cursor
 * position from the start of a drag. Painting, the proximity threshold and the end of a drag still
 * go through the base class delegates.
 */
#pragma once

#include <QLineF>

#include "interaction/DraggableObject.h"

// A segment handle, moved parallel to itself by the cursor's travel.
class DraggableLineSegment : public DraggableObject {
 public:
  using PositionCallback = boost::function<QLineF()>;
  using MoveRequestCallback = boost::function<void(const QLineF&, Qt::KeyboardModifiers)>;

  // Replaces the base version, so a priority delegate set on this object is not consulted.
  int proximityPriority() override { return m_proximityPriority; }
  Proximity proximity(const QPointF& mousePos) override;
  void dragInitiated(const QPointF& mousePos) override;
  void dragContinuation(const QPointF& mousePos, Qt::KeyboardModifiers mask) override;

  virtual QLineF lineSegmentPosition() { return m_positionCallback(); }
  virtual void lineSegmentMoveRequest(const QLineF& line, Qt::KeyboardModifiers mask) {
    m_moveRequestCallback(line, mask);
  }

  void setPositionCallback(const PositionCallback& c) { m_positionCallback = c; }
  void setMoveRequestCallback(const MoveRequestCallback& c) { m_moveRequestCallback = c; }
  void setProximityPriority(int priority) { m_proximityPriority = priority; }

 private:
  PositionCallback m_positionCallback;
  MoveRequestCallback m_moveRequestCallback;
  QPointF m_initialMousePos;
  QLineF m_initialLine;
  int m_proximityPriority = 0;
};
