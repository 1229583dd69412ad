#include "evdev/EvdevKeyboardInput.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "evdev/EvdevKeyMap.h"

namespace platform::evdev {

namespace {

std::string property(udev_device* device, const char* name) {
  const char* value = udev_device_get_property_value(device, name);
  return value ? value : "";
}

bool isKeyboardNode(udev_device* device) {
  const char* node = udev_device_get_devnode(device);
  if (!node || std::strncmp(node, "/dev/input/event", 16) != 0) return false;
  return property(device, "ID_INPUT_KEY") == "1" || property(device, "ID_INPUT_KEYBOARD") == "1";
}

std::string family(libevdev* evdev) {
  char text[32];
  std::snprintf(text, sizeof text, "VID_%04X&PID_%04X",
                static_cast<unsigned>(libevdev_get_id_vendor(evdev)) & 0xFFFFu,
                static_cast<unsigned>(libevdev_get_id_product(evdev)) & 0xFFFFu);
  return text;
}

}  // namespace

std::unique_ptr<KeyboardInput> createKeyboardInput() {
  return std::make_unique<EvdevKeyboardInput>();
}

EvdevKeyboardInput::~EvdevKeyboardInput() {
  if (reader_.joinable()) {
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(wakeFd_, &one, sizeof one);
    reader_.join();
  }
  for (auto& [handle, device] : devices_) closeDevice(device);
  if (wakeFd_ >= 0) close(wakeFd_);
  if (monitor_) udev_monitor_unref(monitor_);
  if (udev_) udev_unref(udev_);
}

bool EvdevKeyboardInput::start(KeyboardInputListener* listener) {
  if (udev_ || !listener) return false;
  listener_ = listener;
  udev_ = udev_new();
  if (!udev_) return false;
  // The monitor first, so that nothing plugged in during the enumeration is missed.
  monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
  if (monitor_) {
    udev_monitor_filter_add_match_subsystem_devtype(monitor_, "input", nullptr);
    if (udev_monitor_enable_receiving(monitor_) < 0) {
      udev_monitor_unref(monitor_);
      monitor_ = nullptr;
    }
  }
  int keyboards = 0;
  int readable = 0;
  udev_enumerate* enumerate = udev_enumerate_new(udev_);
  udev_enumerate_add_match_subsystem(enumerate, "input");
  udev_enumerate_scan_devices(enumerate);
  udev_list_entry* entry = nullptr;
  udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate)) {
    udev_device* device = udev_device_new_from_syspath(udev_, udev_list_entry_get_name(entry));
    if (!device) continue;
    const AddResult result = addDevice(device);
    keyboards += result != AddResult::NotKeyboard;
    readable += result == AddResult::Added;
    udev_device_unref(device);
  }
  udev_enumerate_unref(enumerate);
  // Keyboards that are there but cannot be opened: the user may not read input devices.
  if (keyboards > 0 && readable == 0) return false;
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0) return false;
  reader_ = std::thread([this] { run(); });
  return true;
}

std::vector<KeyboardDevice> EvdevKeyboardInput::keyboards() {
  std::lock_guard lock(mutex_);
  std::vector<KeyboardDevice> list;
  for (const auto& [handle, device] : devices_) list.push_back(device.info);
  return list;
}

void EvdevKeyboardInput::grab(std::uint64_t handle) {
  std::lock_guard lock(mutex_);
  if (handle == grabbed_) return;
  if (auto old = devices_.find(grabbed_); old != devices_.end()) {
    libevdev_grab(old->second.evdev, LIBEVDEV_UNGRAB);
  }
  grabbed_ = 0;
  if (auto wanted = devices_.find(handle); wanted != devices_.end()) {
    if (libevdev_grab(wanted->second.evdev, LIBEVDEV_GRAB) == 0) grabbed_ = handle;
  }
}

EvdevKeyboardInput::AddResult EvdevKeyboardInput::addDevice(udev_device* device) {
  if (!isKeyboardNode(device)) return AddResult::NotKeyboard;
  OpenDevice open;
  open.node = udev_device_get_devnode(device);
  open.fd = ::open(open.node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (open.fd < 0) return AddResult::Denied;
  if (libevdev_new_from_fd(open.fd, &open.evdev) < 0) {
    close(open.fd);
    return AddResult::Denied;
  }
  // Timestamps on the monotonic clock: the wall clock may jump between two strokes.
  libevdev_set_clock_id(open.evdev, CLOCK_MONOTONIC);
  const char* name = libevdev_get_name(open.evdev);
  const std::string port = property(device, "ID_PATH");
  // One USB interface may carry several input devices; their names tell them apart.
  open.info.path = port.empty() ? open.node : port + "/" + (name ? name : "");
  open.info.product = property(device, "ID_MODEL");
  if (open.info.product.empty() && name) open.info.product = name;
  open.info.family = family(open.evdev);
  open.info.serial = property(device, "ID_SERIAL_SHORT");
  std::lock_guard lock(mutex_);
  open.info.handle = nextHandle_++;
  devices_.emplace(open.info.handle, std::move(open));
  return AddResult::Added;
}

void EvdevKeyboardInput::closeDevice(OpenDevice& device) {
  if (device.evdev) libevdev_free(device.evdev);
  if (device.fd >= 0) close(device.fd);
  device.evdev = nullptr;
  device.fd = -1;
}

void EvdevKeyboardInput::removeNode(const std::string& node) {
  std::uint64_t removed = 0;
  {
    std::lock_guard lock(mutex_);
    for (auto it = devices_.begin(); it != devices_.end(); ++it) {
      if (it->second.node != node) continue;
      removed = it->first;
      closeDevice(it->second);
      devices_.erase(it);
      if (grabbed_ == removed) grabbed_ = 0;
      break;
    }
  }
  if (removed) listener_->keyboardRemoved(removed);
}

void EvdevKeyboardInput::run() {
  for (;;) {
    std::vector<pollfd> fds{{wakeFd_, POLLIN, 0}};
    std::vector<std::uint64_t> handles{0};
    if (monitor_) {
      fds.push_back({udev_monitor_get_fd(monitor_), POLLIN, 0});
      handles.push_back(0);
    }
    {
      std::lock_guard lock(mutex_);
      for (const auto& [handle, device] : devices_) {
        fds.push_back({device.fd, POLLIN, 0});
        handles.push_back(handle);
      }
    }
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[0].revents) return;
    if (monitor_ && fds[1].revents) readMonitor();
    for (std::size_t i = monitor_ ? 2 : 1; i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      if (!readDevice(handles[i])) {
        std::string node;
        {
          std::lock_guard lock(mutex_);
          if (auto it = devices_.find(handles[i]); it != devices_.end()) node = it->second.node;
        }
        if (!node.empty()) removeNode(node);
      }
    }
  }
}

void EvdevKeyboardInput::readMonitor() {
  udev_device* device = udev_monitor_receive_device(monitor_);
  if (!device) return;
  const char* action = udev_device_get_action(device);
  const char* node = udev_device_get_devnode(device);
  if (action && node && std::strcmp(action, "remove") == 0) {
    removeNode(node);
  } else if (action && std::strcmp(action, "add") == 0 && addDevice(device) == AddResult::Added) {
    listener_->keyboardsChanged();
  }
  udev_device_unref(device);
}

bool EvdevKeyboardInput::readDevice(std::uint64_t handle) {
  std::vector<KeyStroke> strokes;
  {
    std::lock_guard lock(mutex_);
    auto it = devices_.find(handle);
    if (it == devices_.end()) return true;
    libevdev* evdev = it->second.evdev;
    input_event event;
    unsigned flags = LIBEVDEV_READ_FLAG_NORMAL;
    for (;;) {
      const int status = libevdev_next_event(evdev, flags, &event);
      if (status == -EAGAIN) {
        if (flags == LIBEVDEV_READ_FLAG_SYNC) {
          flags = LIBEVDEV_READ_FLAG_NORMAL;
          continue;
        }
        break;
      }
      if (status < 0) return false;
      // Events dropped by the kernel are replayed as a state sync; they are no key strokes.
      if (status == LIBEVDEV_READ_STATUS_SYNC) {
        flags = LIBEVDEV_READ_FLAG_SYNC;
        continue;
      }
      if (event.type != EV_KEY || event.value < 0 || event.value > 2) continue;
      const auto key = windowsKeyForEvdevCode(event.code);
      if (!key) continue;
      KeyStroke stroke;
      stroke.device = handle;
      stroke.virtualKey = key->virtualKey;
      stroke.scanCode = key->scanCode;
      stroke.extended = key->extended;
      stroke.keyUp = event.value == 0;
      stroke.time = static_cast<std::uint32_t>(event.input_event_sec * 1000u +
                                               event.input_event_usec / 1000u);
      strokes.push_back(stroke);
    }
  }
  for (const KeyStroke& stroke : strokes) listener_->keyStroke(stroke);
  return true;
}

}  // namespace platform::evdev
