#pragma once

// Hot-plug notification of video devices: a monitor that a notification thread waits on.
// Backed by a libudev monitor; tests install a scripted fake with setHotplugBackend.

#include <memory>

namespace tavisk::platform {

enum class HotplugEvent {
  Change,     // a video device arrived or was removed
  Interrupt,  // interrupt() was called
  Error,      // the monitor cannot be read any more
};

class HotplugMonitor {
 public:
  virtual ~HotplugMonitor() = default;
  // Blocks until a device change, an interrupt or an error.
  virtual HotplugEvent wait() = 0;
  // Safe from any thread; the current or next wait returns Interrupt.
  virtual void interrupt() = 0;
};

class HotplugBackend {
 public:
  virtual ~HotplugBackend() = default;
  // Null when no monitor can be made.
  virtual std::unique_ptr<HotplugMonitor> createMonitor() = 0;
};

// The backend in use: libudev unless a test installed another; null restores libudev.
std::shared_ptr<HotplugBackend> hotplugBackend();
void setHotplugBackend(std::shared_ptr<HotplugBackend> backend);

}  // namespace tavisk::platform
