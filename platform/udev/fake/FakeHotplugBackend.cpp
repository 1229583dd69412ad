/*
 * Plays queued events to monitors in posting order. Monitors and backend share one mutex and
 * condition variable, and the queue lives in the backend, so events posted while no monitor is
 * open wait for the next one.
 */
#include "udev/fake/FakeHotplugBackend.h"

namespace tavisk::platform {

class FakeHotplugMonitor : public HotplugMonitor {
 public:
  // The parameter is already moved from when backend is bound, hence this->owner; owner must stay
  // declared before backend.
  explicit FakeHotplugMonitor(std::shared_ptr<FakeHotplugBackend> owner)
      : owner(std::move(owner)), backend(*this->owner) {}
  ~FakeHotplugMonitor() override {
    // The lock is released before owner is destroyed, so the mutex outlives its unlocking even
    // when this is the last reference.
    std::lock_guard lock(backend.mutex);
    --backend.open;
  }

  HotplugEvent wait() override {
    std::unique_lock lock(backend.mutex);
    backend.changed.wait(lock, [this] { return interrupted || !backend.events.empty(); });
    if (interrupted) {
      interrupted = false;
      return HotplugEvent::Interrupt;
    }
    const HotplugEvent event = backend.events.front();
    backend.events.pop_front();
    return event;
  }

  void interrupt() override {
    std::lock_guard lock(backend.mutex);
    interrupted = true;
    // The condition is shared but the flag is per monitor, so all waiters wake and check their
    // own.
    backend.changed.notify_all();
  }

 private:
  std::shared_ptr<FakeHotplugBackend> owner;  // a monitor may outlive the test's reference
  FakeHotplugBackend& backend;
  bool interrupted = false;  // guarded by backend.mutex
};

std::unique_ptr<HotplugMonitor> FakeHotplugBackend::createMonitor() {
  std::lock_guard lock(mutex);
  if (failCreate) return nullptr;
  ++created;
  ++open;
  // shared_from_this() needs the backend to be held by a shared_ptr.
  return std::make_unique<FakeHotplugMonitor>(shared_from_this());
}

void FakeHotplugBackend::post(HotplugEvent event) {
  std::lock_guard lock(mutex);
  events.push_back(event);
  changed.notify_all();
}

void FakeHotplugBackend::failCreation(bool fail) {
  std::lock_guard lock(mutex);
  failCreate = fail;
}

int FakeHotplugBackend::monitorsCreated() {
  std::lock_guard lock(mutex);
  return created;
}

int FakeHotplugBackend::monitorsOpen() {
  std::lock_guard lock(mutex);
  return open;
}

}  // namespace tavisk::platform
