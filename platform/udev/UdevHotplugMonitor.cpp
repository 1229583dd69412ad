/*
 * Turns udev messages about video4linux devices into HotplugEvents. createMonitor() sets up a
 * filtered monitor and an eventfd; wait() polls both descriptors, and interrupt() ends it by
 * writing to the eventfd. The backend in use sits in a mutex-guarded shared pointer, filled on
 * first request.
 */
#include "udev/UdevHotplugMonitor.h"

#include <libudev.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace tavisk::platform {
namespace {

class UdevHotplugMonitor : public HotplugMonitor {
 public:
  // Takes over the caller's references to context and monitor, and the descriptor; the destructor
  // releases all three.
  UdevHotplugMonitor(udev* context, udev_monitor* monitor, int wakeFd)
      : context(context), monitor(monitor), wakeFd(wakeFd) {}

  ~UdevHotplugMonitor() override {
    udev_monitor_unref(monitor);
    udev_unref(context);
    close(wakeFd);
  }

  HotplugEvent wait() override {
    pollfd fds[2] = {{udev_monitor_get_fd(monitor), POLLIN, 0}, {wakeFd, POLLIN, 0}};
    for (;;) {
      if (poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return HotplugEvent::Error;
      }
      // Looked at before the monitor, so an interrupt wins when both are ready; the device event
      // stays queued for the next wait.
      if ((fds[1].revents & POLLIN) != 0) {
        uint64_t count;
        // Reading resets the eventfd counter to zero: three interrupts before a wait add up to 3
        // and give one Interrupt.
        if (read(wakeFd, &count, sizeof count) < 0) return HotplugEvent::Error;
        return HotplugEvent::Interrupt;
      }
      if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return HotplugEvent::Error;
      if ((fds[0].revents & POLLIN) == 0) continue;
      udev_device* device = udev_monitor_receive_device(monitor);
      if (device == nullptr) continue;
      const char* action = udev_device_get_action(device);
      // The action string belongs to the device, so it is compared before the unref. Other
      // actions, such as "change", go back to poll.
      const bool change = action != nullptr &&
                          (std::strcmp(action, "add") == 0 || std::strcmp(action, "remove") == 0);
      udev_device_unref(device);
      if (change) return HotplugEvent::Change;
    }
  }

  void interrupt() override {
    const uint64_t one = 1;
    // The counter stays readable until wait() reads it, so an interrupt sent before the wait
    // begins is not lost.
    [[maybe_unused]] const ssize_t written = write(wakeFd, &one, sizeof one);
  }

 private:
  udev* context;
  udev_monitor* monitor;
  int wakeFd;
};

}  // namespace

std::unique_ptr<HotplugMonitor> UdevHotplugBackend::createMonitor() {
  udev* context = udev_new();
  if (context == nullptr) return nullptr;
  udev_monitor* monitor = udev_monitor_new_from_netlink(context, "udev");
  // The filter goes in before receiving starts, so devices of other subsystems are not queued.
  if (monitor == nullptr ||
      udev_monitor_filter_add_match_subsystem_devtype(monitor, "video4linux", nullptr) < 0 ||
      udev_monitor_enable_receiving(monitor) < 0) {
    if (monitor != nullptr) udev_monitor_unref(monitor);
    udev_unref(context);
    return nullptr;
  }
  const int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd < 0) {
    udev_monitor_unref(monitor);
    udev_unref(context);
    return nullptr;
  }
  return std::make_unique<UdevHotplugMonitor>(context, monitor, wakeFd);
}

namespace {

std::mutex hotplugBackendMutex;  // guards installedHotplugBackend
std::shared_ptr<HotplugBackend> installedHotplugBackend;

}  // namespace

std::shared_ptr<HotplugBackend> hotplugBackend() {
  std::lock_guard lock(hotplugBackendMutex);
  // Also runs after setHotplugBackend(nullptr), which is how null restores libudev.
  if (!installedHotplugBackend) installedHotplugBackend = std::make_shared<UdevHotplugBackend>();
  return installedHotplugBackend;
}

void setHotplugBackend(std::shared_ptr<HotplugBackend> backend) {
  std::lock_guard lock(hotplugBackendMutex);
  installedHotplugBackend = std::move(backend);
}

}  // namespace tavisk::platform
