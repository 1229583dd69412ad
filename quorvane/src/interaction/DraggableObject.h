/*
 * Defines the common interface of draggable handles: painting, hit testing and the three phases of
 * a drag. Each operation is virtual and by default calls a stored delegate, so behaviour can be
 * supplied either by subclassing or by setting functions. An override that does not call the base
 * version makes the matching delegate ineffective.
 */
#pragma once

#include <QPointF>
#include <boost/function.hpp>

#include "core/Proximity.h"

class InteractionState;
class QPainter;

// A handle the user can drag, described by delegates so that a view binds it to its own model.
// Calling an operation whose delegate was never set throws boost::bad_function_call.
class DraggableObject {
 public:
  using PaintDelegate = boost::function<void(QPainter&, const InteractionState&)>;
  using ProximityThresholdDelegate = boost::function<Proximity(const InteractionState&)>;
  using ProximityPriorityDelegate = boost::function<int()>;
  using ProximityDelegate = boost::function<Proximity(const QPointF&)>;
  using DragInitiatedDelegate = boost::function<void(const QPointF&)>;
  using DragContinuationDelegate = boost::function<void(const QPointF&, Qt::KeyboardModifiers)>;
  using DragFinishedDelegate = boost::function<void(const QPointF&)>;

  DraggableObject();
  virtual ~DraggableObject() = default;

  virtual void paint(QPainter& painter, const InteractionState& interaction);
  virtual Proximity proximityThreshold(const InteractionState& interaction);
  virtual int proximityPriority();
  virtual Proximity proximity(const QPointF& mousePos);
  // Comes before the continuations of the same drag: the segment, point and polygon handles save
  // their starting state here and use it in dragContinuation.
  virtual void dragInitiated(const QPointF& mousePos);
  virtual void dragContinuation(const QPointF& mousePos, Qt::KeyboardModifiers mask);
  virtual void dragFinished(const QPointF& mousePos);

  // Setters copy the function object, so anything it captures by reference or pointer must stay
  // alive as long as it can be called. Passing an empty function also replaces a default, after
  // which the operation throws.
  void setPaintDelegate(const PaintDelegate& d) { m_paintDelegate = d; }
  void setProximityThresholdDelegate(const ProximityThresholdDelegate& d) {
    m_proximityThresholdDelegate = d;
  }
  void setProximityPriorityDelegate(const ProximityPriorityDelegate& d) {
    m_proximityPriorityDelegate = d;
  }
  void setProximityDelegate(const ProximityDelegate& d) { m_proximityDelegate = d; }
  void setDragInitiatedDelegate(const DragInitiatedDelegate& d) { m_dragInitiatedDelegate = d; }
  void setDragContinuationDelegate(const DragContinuationDelegate& d) {
    m_dragContinuationDelegate = d;
  }
  void setDragFinishedDelegate(const DragFinishedDelegate& d) { m_dragFinishedDelegate = d; }

 private:
  PaintDelegate m_paintDelegate;
  ProximityThresholdDelegate m_proximityThresholdDelegate;
  ProximityPriorityDelegate m_proximityPriorityDelegate;
  ProximityDelegate m_proximityDelegate;
  DragInitiatedDelegate m_dragInitiatedDelegate;
  DragContinuationDelegate m_dragContinuationDelegate;
  DragFinishedDelegate m_dragFinishedDelegate;
};
