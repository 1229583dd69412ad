/*
 * Declares a draggable point that asks a callback where it is and proposes new positions through
 * another. The receiver of a move request decides what becomes of it, since nothing here stores
 * the new position.
 */
#pragma once

#include "interaction/DraggableObject.h"

// A point handle that keeps its offset from the cursor while dragged.
class DraggablePoint : public DraggableObject {
 public:
  using PositionCallback = boost::function<QPointF()>;
  using MoveRequestCallback = boost::function<void(const QPointF&, Qt::KeyboardModifiers)>;

  Proximity proximityThreshold(const InteractionState& interaction) override;
  int proximityPriority() override { return m_proximityPriority; }
  Proximity proximity(const QPointF& mousePos) override;
  void dragInitiated(const QPointF& mousePos) override;
  void dragContinuation(const QPointF& mousePos, Qt::KeyboardModifiers mask) override;

  // Overriding this and pointMoveRequest is the alternative to setting the callbacks; an unset
  // callback throws when called.
  virtual QPointF pointPosition() { return m_positionCallback(); }
  virtual void pointMoveRequest(const QPointF& widgetPos, Qt::KeyboardModifiers mask) {
    m_moveRequestCallback(widgetPos, mask);
  }

  void setPositionCallback(const PositionCallback& c) { m_positionCallback = c; }
  void setMoveRequestCallback(const MoveRequestCallback& c) { m_moveRequestCallback = c; }
  double hitAreaRadius() const { return m_hitAreaRadius; }
  // 0 leaves the reach to the interaction state's threshold.
  void setHitAreaRadius(double radius) { m_hitAreaRadius = radius; }
  void setProximityPriority(int priority) { m_proximityPriority = priority; }

 private:
  PositionCallback m_positionCallback;
  MoveRequestCallback m_moveRequestCallback;
  // Point minus cursor, valid from dragInitiated on.
  QPointF m_pointRelativeToMouse;
  double m_hitAreaRadius = 0;
  // Starts at 1, while segments and polygons start at 0.
  int m_proximityPriority = 1;
};
