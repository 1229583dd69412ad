/*
 * Turns mouse travel into moves of the view's widget focal point. A press captures the
 * interaction, moves are followed while that capture lasts, and a release gives it up.
 */
#include "interaction/DragHandler.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include "interaction/ImageViewBase.h"

DragHandler::DragHandler(ImageViewBase& view) : DragHandler(view, &defaultInteractionPermitter) {}

DragHandler::DragHandler(ImageViewBase& view, const InteractionPermitter& permitter)
    : m_view(view), m_permitter(permitter) {
  m_interaction.setInteractionStatusTip(QCoreApplication::translate(
      "DragHandler", "Unrestricted dragging is possible by holding down the Shift key."));
}

bool DragHandler::isActive() const { return m_view.interactionState().capturedBy(m_interaction); }

void DragHandler::onMousePress(QMouseEvent* event, InteractionState& interaction) {
  // Recorded even when the press captures nothing.
  m_lastMousePos = event->pos();
  // is_linked() is true while the captor is already held, so a second button pressed mid-drag does
  // not capture again.
  if ((event->buttons() & (Qt::LeftButton | Qt::MiddleButton)) && !m_interaction.is_linked() &&
      m_permitter(interaction)) {
    interaction.capture(m_interaction);
  }
}

void DragHandler::onMouseRelease(QMouseEvent* event, InteractionState& interaction) {
  if (interaction.capturedBy(m_interaction)) {
    m_interaction.release();
    event->accept();
  }
}

void DragHandler::onMouseMove(QMouseEvent* event, InteractionState& interaction) {
  if (!interaction.capturedBy(m_interaction)) return;
  // Travel is counted from the previous event, not from the press. Movement refused at an edge is
  // therefore dropped, and the picture follows at once when the cursor turns back.
  const QPoint delta = event->pos() - m_lastMousePos;
  m_lastMousePos = event->pos();
  const QPointF target = m_view.widgetFocalPoint() + QPointF(delta);
  if (event->modifiers() & Qt::ShiftModifier) {
    m_view.setWidgetFocalPoint(target);
  } else {
    m_view.adjustAndSetWidgetFocalPoint(target);
  }
}
