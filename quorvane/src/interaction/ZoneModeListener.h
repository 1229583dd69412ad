#pragma once

#include "zones/ZoneCreationMode.h"

// Implemented by the host's status bar (or a widget inside it) to show which way a zone editor
// draws new zones; zone editors find it when shown.
class ZoneModeListener {
 public:
  virtual ~ZoneModeListener() = default;
  virtual void zoneModeChanged(ZoneCreationMode mode) = 0;
  // The editor that reported the mode is hidden or gone.
  virtual void zoneModeProviderStopped() = 0;
};
