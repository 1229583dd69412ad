#pragma once

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

#include "interaction/ImageViewBase.h"

// Scripted mouse input on a view's viewport. The cursor is put where the event happens first:
// painting and some interactions read the cursor position itself.
namespace view_input {

inline void sendMouse(ImageViewBase& view, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  QCursor::setPos(view.viewport()->mapToGlobal(pos));
  QMouseEvent event(type, QPointF(pos), QPointF(view.viewport()->mapToGlobal(pos)), button, buttons,
                    modifiers);
  QCoreApplication::sendEvent(view.viewport(), &event);
}

inline void move(ImageViewBase& view, QPoint pos, Qt::MouseButtons buttons = Qt::NoButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  sendMouse(view, QEvent::MouseMove, pos, Qt::NoButton, buttons, modifiers);
}

inline void press(ImageViewBase& view, QPoint pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  Qt::MouseButton button = Qt::LeftButton) {
  sendMouse(view, QEvent::MouseButtonPress, pos, button, button, modifiers);
}

inline void release(ImageViewBase& view, QPoint pos,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    Qt::MouseButton button = Qt::LeftButton) {
  sendMouse(view, QEvent::MouseButtonRelease, pos, button, Qt::NoButton, modifiers);
}

inline void click(ImageViewBase& view, QPoint pos,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  move(view, pos, Qt::NoButton, modifiers);
  press(view, pos, modifiers);
  release(view, pos, modifiers);
}

inline void wheel(ImageViewBase& view, QPoint pos, int delta) {
  QCursor::setPos(view.viewport()->mapToGlobal(pos));
  QWheelEvent event(QPointF(pos), QPointF(view.viewport()->mapToGlobal(pos)), QPoint(),
                    QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(view.viewport(), &event);
}

// The integer position whose pixel centre is nearest to a widget point.
inline QPoint pixelAt(const QPointF& widgetPoint) {
  return QPoint(int(std::floor(widgetPoint.x())), int(std::floor(widgetPoint.y())));
}

}  // namespace view_input
