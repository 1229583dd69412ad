#pragma once

#include <QString>
#include <boost/function.hpp>

class InteractionHandler;
class InteractionState;

// One entry of the zone menu: its label and what choosing it does, which returns the next
// interaction (owned by the caller).
class ZoneContextMenuItem {
 public:
  using Callback = boost::function<InteractionHandler*(InteractionState&)>;

  ZoneContextMenuItem(const QString& label, const Callback& callback)
      : m_label(label), m_callback(callback) {}

  const QString& label() const { return m_label; }
  const Callback& callback() const { return m_callback; }

 private:
  QString m_label;
  Callback m_callback;
};
