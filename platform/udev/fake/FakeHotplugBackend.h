#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "udev/HotplugMonitor.h"

namespace tavisk::platform {

// A scripted hot-plug source: post() queues events for the monitor that is currently open.
class FakeHotplugBackend : public HotplugBackend,
                           public std::enable_shared_from_this<FakeHotplugBackend> {
 public:
  std::unique_ptr<HotplugMonitor> createMonitor() override;

  void post(HotplugEvent event);
  void failCreation(bool fail);
  int monitorsCreated();
  int monitorsOpen();

 private:
  friend class FakeHotplugMonitor;
  std::mutex mutex;  // guards everything below
  std::condition_variable changed;
  std::deque<HotplugEvent> events;
  bool failCreate = false;
  int created = 0;
  int open = 0;
};

}  // namespace tavisk::platform
