#pragma once

#include "udev/HotplugMonitor.h"

namespace tavisk::platform {

// Video4linux add and remove events from the udev netlink monitor.
class UdevHotplugBackend : public HotplugBackend {
 public:
  std::unique_ptr<HotplugMonitor> createMonitor() override;
};

}  // namespace tavisk::platform
