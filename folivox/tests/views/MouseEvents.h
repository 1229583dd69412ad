// Mouse events with explicit screen positions, sent straight to a widget's handlers.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace folivox::testing {

// The local position is derived from the global one, so the target must already be in place.
// sendEvent() returns after the handlers have run, which lets the event live on the stack.
inline void sendMouse(QWidget* target, QEvent::Type type, const QPoint& global,
                      Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent event(type, target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

inline void press(QWidget* target, const QPoint& global) {
  sendMouse(target, QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
}

// No button changes during a move; the held left button appears only in the buttons state, which
// makes it a drag.
inline void moveTo(QWidget* target, const QPoint& global) {
  sendMouse(target, QEvent::MouseMove, global, Qt::NoButton, Qt::LeftButton);
}

inline void release(QWidget* target, const QPoint& global) {
  sendMouse(target, QEvent::MouseButtonRelease, global, Qt::LeftButton, Qt::NoButton);
}

inline void doubleClick(QWidget* target, const QPoint& global) {
  sendMouse(target, QEvent::MouseButtonDblClick, global, Qt::LeftButton, Qt::LeftButton);
}

}  // namespace folivox::testing
