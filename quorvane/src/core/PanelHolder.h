#pragma once

#include <QObject>
#include <memory>

// Owns a filter's options panel: when it lets the panel go, everything connected to the
// panel's signals is cut and the panel is deleted by the event loop, which may still be
// delivering one of its events.
struct PanelDeleter {
  void operator()(QObject* panel) const {
    panel->disconnect();
    panel->deleteLater();
  }
};

template <typename Panel>
using PanelHolder = std::unique_ptr<Panel, PanelDeleter>;
