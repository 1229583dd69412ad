/*
 * Declares a draggable polygon that reads its shape from a callback and proposes the shifted shape
 * through another. Unlike the point and segment handles, its move request carries no keyboard
 * modifiers, so the receiver cannot vary the move by them.
 */
#pragma once

#include <QPolygonF>

#include "interaction/DraggableObject.h"

// An area handle, grabbed from anywhere inside it.
class DraggablePolygon : public DraggableObject {
 public:
  using PositionCallback = boost::function<QPolygonF()>;
  using MoveRequestCallback = boost::function<void(const QPolygonF&)>;

  int proximityPriority() override { return m_proximityPriority; }
  // 0 inside, infinitely far outside.
  Proximity proximity(const QPointF& mousePos) override;
  void dragInitiated(const QPointF& mousePos) override;
  void dragContinuation(const QPointF& mousePos, Qt::KeyboardModifiers mask) override;

  virtual QPolygonF polygonPosition() { return m_positionCallback(); }
  virtual void polygonMoveRequest(const QPolygonF& polygon) { m_moveRequestCallback(polygon); }

  void setPositionCallback(const PositionCallback& c) { m_positionCallback = c; }
  void setMoveRequestCallback(const MoveRequestCallback& c) { m_moveRequestCallback = c; }
  void setProximityPriority(int priority) { m_proximityPriority = priority; }

 private:
  PositionCallback m_positionCallback;
  MoveRequestCallback m_moveRequestCallback;
  QPointF m_initialMousePos;
  // The shape at the start of the drag; each request shifts this copy by the total cursor travel.
  QPolygonF m_initialPolygon;
  int m_proximityPriority = 0;
};
