/*
 * Small helpers shared by the zone interactions: cursor position, handover, gradient lines and
 * modifier keys.
 */
#include "zones/ZoneInteractionSupport.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include "interaction/ImageViewBase.h"
#include "interaction/InteractionHandler.h"

QPointF zoneCursorWidgetPos(ImageViewBase& view) {
  return QPointF(view.viewport()->mapFromGlobal(QCursor::pos())) + QPointF(0.5, 0.5);
}

// Linking has to come before the deletion, because the successor gets its place in the chain
// through the current handler. Callers pass *this, so they must return without using their members
// again. With a null next the current handler is only deleted.
void replaceZoneInteraction(InteractionHandler& current, InteractionHandler* next) {
  if (next) current.makePeerPreceder(*next);
  delete &current;
}

void drawZoneGradientLine(QPainter& painter, QPen pen, QLinearGradient gradient,
                          const QPointF& from, const QPointF& to) {
  gradient.setStart(from);
  gradient.setFinalStop(to);
  pen.setBrush(gradient);
  painter.setPen(pen);
  painter.drawLine(from, to);
}

// Gives the same result whether or not event.modifiers() counts the key itself: pressing Shift
// with Ctrl held yields both, and releasing Shift leaves Ctrl.
Qt::KeyboardModifiers zoneKeyEventModifiers(const QKeyEvent& event) {
  Qt::KeyboardModifier own = Qt::NoModifier;
  switch (event.key()) {
    case Qt::Key_Shift:
      own = Qt::ShiftModifier;
      break;
    case Qt::Key_Control:
      own = Qt::ControlModifier;
      break;
    case Qt::Key_Alt:
      own = Qt::AltModifier;
      break;
    case Qt::Key_Meta:
      own = Qt::MetaModifier;
      break;
    default:
      return event.modifiers();
  }
  return event.type() == QEvent::KeyPress ? event.modifiers() | own : event.modifiers() & ~own;
}
