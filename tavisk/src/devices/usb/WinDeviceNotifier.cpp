#include "devices/usb/WinDeviceNotifier.h"

#include <chrono>

namespace tavisk {
namespace {

// Lets the system finish setting the device up (or tearing it down) before the refresh.
constexpr auto kSettlePause = std::chrono::milliseconds(300);

}  // namespace

void deviceNotifyThread(std::shared_ptr<WinDeviceNotifyState> state) {
  std::shared_ptr<platform::HotplugMonitor> monitor;
  if (auto backend = platform::hotplugBackend()) monitor = backend->createMonitor();
  if (!monitor) state->running = false;
  {
    std::lock_guard lock(state->mutex);
    state->monitor = monitor;
    state->ready = true;
  }
  state->readyCondition.notify_all();
  while (monitor && state->running) {
    const platform::HotplugEvent event = monitor->wait();
    if (event != platform::HotplugEvent::Change) break;
    if (!state->running) continue;
    std::this_thread::sleep_for(kSettlePause);
    if (state->running && state->onChange) state->onChange();
  }
  {
    std::lock_guard lock(state->mutex);
    state->monitor.reset();
  }
  state->running = false;
}

WinDeviceNotifier::~WinDeviceNotifier() { stop(); }

void WinDeviceNotifier::start(std::function<void()> wake) {
  if (state && state->running) return;
  if (thread.joinable()) thread.join();  // an earlier thread that ended on its own
  auto fresh = std::make_shared<WinDeviceNotifyState>();
  fresh->onChange = std::move(wake);
  fresh->running = true;
  state = fresh;
  thread = std::thread(deviceNotifyThread, fresh);
  std::unique_lock lock(fresh->mutex);
  fresh->readyCondition.wait(lock, [&fresh] { return fresh->ready; });
}

void WinDeviceNotifier::stop() {
  const std::shared_ptr<WinDeviceNotifyState> stopping = state;
  if (stopping) stopping->running = false;
  if (!thread.joinable()) {
    state.reset();
    return;
  }
  if (thread.get_id() == std::this_thread::get_id()) {
    // Called from the wake function: the thread ends after the current event.
    if (stopping) {
      std::lock_guard lock(stopping->mutex);
      if (stopping->monitor) stopping->monitor->interrupt();
    }
    thread.detach();
  } else {
    if (stopping) {
      std::unique_lock lock(stopping->mutex);
      stopping->readyCondition.wait(lock, [&stopping] { return stopping->ready; });
      if (stopping->monitor) stopping->monitor->interrupt();
    }
    thread.join();
  }
  // A start from inside the wake function installed a new state: keep it.
  if (state == stopping) state.reset();
}

}  // namespace tavisk
