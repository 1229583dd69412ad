#include "views/shared/MessageToastSlot.h"

MessageToastSlot::~MessageToastSlot() { clear(); }

void MessageToastSlot::show(const QString& text, int level) {
  clear();
  current_ = ToastWidget::show(host_ ? host_() : nullptr, text, level, ToastWidget::kUntilClosed);
}

void MessageToastSlot::clear() {
  // At once, not faded: the next message must not sit beside it.
  delete current_.data();
}
