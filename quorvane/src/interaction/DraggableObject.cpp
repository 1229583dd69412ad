/*
 * Forwards each operation to its delegate.
 */
#include "interaction/DraggableObject.h"

#include "interaction/InteractionState.h"

// Painting, threshold, priority and the end of a drag get working defaults. The proximity, drag
// start and drag continuation delegates stay empty and must be set, unless a subclass overrides
// the operations that call them.
DraggableObject::DraggableObject()
    : m_paintDelegate([](QPainter&, const InteractionState&) {}),
      m_proximityThresholdDelegate(
          [](const InteractionState& interaction) { return interaction.proximityThreshold(); }),
      m_proximityPriorityDelegate([] { return 0; }),
      m_dragFinishedDelegate([](const QPointF&) {}) {}

void DraggableObject::paint(QPainter& painter, const InteractionState& interaction) {
  m_paintDelegate(painter, interaction);
}

Proximity DraggableObject::proximityThreshold(const InteractionState& interaction) {
  return m_proximityThresholdDelegate(interaction);
}

int DraggableObject::proximityPriority() { return m_proximityPriorityDelegate(); }

Proximity DraggableObject::proximity(const QPointF& mousePos) {
  return m_proximityDelegate(mousePos);
}

void DraggableObject::dragInitiated(const QPointF& mousePos) { m_dragInitiatedDelegate(mousePos); }

void DraggableObject::dragContinuation(const QPointF& mousePos, Qt::KeyboardModifiers mask) {
  m_dragContinuationDelegate(mousePos, mask);
}

void DraggableObject::dragFinished(const QPointF& mousePos) { m_dragFinishedDelegate(mousePos); }
