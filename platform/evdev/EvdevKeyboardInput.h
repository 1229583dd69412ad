#pragma once

#include <libevdev/libevdev.h>
#include <libudev.h>

#include <map>
#include <mutex>
#include <thread>

#include "evdev/KeyboardInput.h"

namespace platform::evdev {

// Reads every keyboard-class event node on its own thread; udev tells it of arrivals and
// removals.
class EvdevKeyboardInput : public KeyboardInput {
 public:
  EvdevKeyboardInput() = default;
  ~EvdevKeyboardInput() override;
  EvdevKeyboardInput(const EvdevKeyboardInput&) = delete;
  EvdevKeyboardInput& operator=(const EvdevKeyboardInput&) = delete;

  bool start(KeyboardInputListener* listener) override;
  std::vector<KeyboardDevice> keyboards() override;
  void grab(std::uint64_t handle) override;

 private:
  struct OpenDevice {
    KeyboardDevice info;
    std::string node;
    int fd = -1;
    libevdev* evdev = nullptr;
  };
  enum class AddResult { NotKeyboard, Denied, Added };

  AddResult addDevice(udev_device* device);
  void removeNode(const std::string& node);
  void closeDevice(OpenDevice& device);
  void run();
  void readMonitor();
  // False when the device is gone.
  bool readDevice(std::uint64_t handle);

  KeyboardInputListener* listener_ = nullptr;
  udev* udev_ = nullptr;
  udev_monitor* monitor_ = nullptr;
  int wakeFd_ = -1;
  std::thread reader_;
  std::mutex mutex_;  // guards devices_ and grabbed_
  std::map<std::uint64_t, OpenDevice> devices_;
  std::uint64_t grabbed_ = 0;
  std::uint64_t nextHandle_ = 1;
};

}  // namespace platform::evdev
