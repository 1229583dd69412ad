// One message at a time for a part of a window, as a toast that stays: a newer message takes
// the place of the one shown, and a message stays until its close button is pressed or `clear`
// is called. It shows over the widget that `host` answers when the message comes (the part of
// the window it belongs to, or a dialog in front of it) and is fitted inside it, so it covers
// nothing beside that widget. GUI thread only.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>

#include "views/shared/ToastWidget.h"

class MessageToastSlot {
 public:
  explicit MessageToastSlot(std::function<QWidget*()> host) : host_(std::move(host)) {}
  ~MessageToastSlot();
  MessageToastSlot(const MessageToastSlot&) = delete;
  MessageToastSlot& operator=(const MessageToastSlot&) = delete;

  // `level` is a ToastWidget::Level.
  void show(const QString& text, int level);
  void clear();
  // The message shown; null when none is.
  ToastWidget* current() const { return current_; }

 private:
  std::function<QWidget*()> host_;
  QPointer<ToastWidget> current_;
};
