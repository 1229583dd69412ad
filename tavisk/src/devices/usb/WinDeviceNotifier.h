#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "udev/HotplugMonitor.h"

namespace tavisk {

// Shared between the notifier and its thread.
struct WinDeviceNotifyState {
  std::function<void()> onChange;  // the wake function
  std::atomic<bool> running{false};
  std::mutex mutex;  // guards ready and monitor
  std::condition_variable readyCondition;
  bool ready = false;  // set once the monitor exists or could not be made
  std::shared_ptr<platform::HotplugMonitor> monitor;
};

// Hot-plug notification: a thread waits on a device monitor and, 300 ms after a video device
// arrived or was removed, calls the wake function on that thread. Start and stop are called
// by the device manager under its refresh lock, never concurrently.
class WinDeviceNotifier {
 public:
  WinDeviceNotifier() = default;
  ~WinDeviceNotifier();
  WinDeviceNotifier(const WinDeviceNotifier&) = delete;
  WinDeviceNotifier& operator=(const WinDeviceNotifier&) = delete;

  // A no-op (the wake function is dropped) while running; returns once the monitor exists or
  // its creation failed.
  void start(std::function<void()> wake);
  // Returns after the thread ended, or detaches it when called from the wake function.
  void stop();

 private:
  std::shared_ptr<WinDeviceNotifyState> state;
  std::thread thread;
};

void deviceNotifyThread(std::shared_ptr<WinDeviceNotifyState> state);

}  // namespace tavisk
