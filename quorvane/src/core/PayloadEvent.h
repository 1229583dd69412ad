#pragma once

#include <QEvent>
#include <utility>

// A user event carrying one value to an object in another thread.
template <typename T>
class PayloadEvent : public QEvent {
 public:
  explicit PayloadEvent(T payload) : QEvent(QEvent::User), m_payload(std::move(payload)) {}

  T& payload() { return m_payload; }

 private:
  T m_payload;
};
