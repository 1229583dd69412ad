/*
 * Drives the drag of one object through the capture held by m_interaction: a left press while the
 * object leads takes it, moves are passed on as long as it lasts, and the left release gives it
 * up. Whether the object may lead depends on the modifiers of the last key event, so key events
 * have to reach this handler too.
 */
#include "interaction/ObjectDragHandler.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "interaction/DraggableObject.h"
#include "interaction/InteractionState.h"

namespace {

// Handlers work on pixel centres.
QPointF objectDragPixelCentre(const QPoint& pos) { return QPointF(pos) + QPointF(0.5, 0.5); }

}  // namespace

ObjectDragHandler::ObjectDragHandler(DraggableObject* object) : m_object(object) {
  m_interaction.setProximityCursor(Qt::OpenHandCursor);
  m_interaction.setInteractionCursor(Qt::ClosedHandCursor);
}

bool ObjectDragHandler::interactionInProgress(const InteractionState& interaction) const {
  return interaction.capturedBy(m_interaction);
}

bool ObjectDragHandler::proximityLeader(const InteractionState& interaction) const {
  return interaction.proximityLeader(m_interaction);
}

void ObjectDragHandler::forceEnterDragState(InteractionState& interaction, QPoint widgetMousePos) {
  if (!m_object) return;
  // Neither leadership nor modifiers are checked, and this capture goes on top of one already
  // held.
  interaction.capture(m_interaction);
  m_object->dragInitiated(objectDragPixelCentre(widgetMousePos));
}

void ObjectDragHandler::onPaint(QPainter& painter, const InteractionState& interaction) {
  if (m_object) m_object->paint(painter, interaction);
}

void ObjectDragHandler::onProximityUpdate(const QPointF& screenMousePos,
                                          InteractionState& interaction) {
  if (!m_object || !modifiersAllowed()) return;
  // The object supplies its own distance, priority and reach; the state decides whether that makes
  // it the leader.
  interaction.updateProximity(m_interaction, m_object->proximity(screenMousePos),
                              m_object->proximityPriority(),
                              m_object->proximityThreshold(interaction));
}

void ObjectDragHandler::onKeyPress(QKeyEvent* event, InteractionState&) {
  m_activeKeyboardModifiers = event->modifiers();
}

void ObjectDragHandler::onKeyRelease(QKeyEvent* event, InteractionState&) {
  m_activeKeyboardModifiers = event->modifiers();
}

void ObjectDragHandler::onMousePress(QMouseEvent* event, InteractionState& interaction) {
  if (interaction.captured() || event->button() != Qt::LeftButton || !modifiersAllowed() ||
      !interaction.proximityLeader(m_interaction)) {
    return;
  }
  interaction.capture(m_interaction);
  m_object->dragInitiated(objectDragPixelCentre(event->pos()));
}

void ObjectDragHandler::onMouseRelease(QMouseEvent* event, InteractionState& interaction) {
  if (event->button() != Qt::LeftButton || !interaction.capturedBy(m_interaction)) return;
  // Given up before the object is told, so dragFinished() finds this capture gone, and even when
  // the object has been set to null the view does not stay captured.
  m_interaction.release();
  if (m_object) m_object->dragFinished(objectDragPixelCentre(event->pos()));
}

void ObjectDragHandler::onMouseMove(QMouseEvent* event, InteractionState& interaction) {
  if (!m_object || !interaction.capturedBy(m_interaction)) return;
  // The modifiers come from the move event, so pressing Shift in mid-drag takes effect with the
  // next move.
  m_object->dragContinuation(objectDragPixelCentre(event->pos()), event->modifiers());
}

bool ObjectDragHandler::modifiersAllowed() const {
  // The whole combination has to match an entry: Shift with Ctrl needs its own, even when each is
  // listed alone.
  return m_keyboardModifiers.count(m_activeKeyboardModifiers) != 0;
}
