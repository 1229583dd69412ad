#pragma once

#include "evdev/KeyboardInput.h"

namespace platform::evdev {

// A scripted keyboard source: tests plug devices in and out and press keys by evdev code, on
// the calling thread.
class FakeKeyboardInput : public KeyboardInput {
 public:
  explicit FakeKeyboardInput(bool readable = true) : readable_(readable) {}

  bool start(KeyboardInputListener* listener) override;
  std::vector<KeyboardDevice> keyboards() override { return devices_; }
  void grab(std::uint64_t handle) override { grabbed_ = handle; }

  // Returns the new device's handle.
  std::uint64_t plug(const std::string& path, const std::string& family,
                     const std::string& serial = {}, const std::string& product = {});
  void unplug(std::uint64_t handle);
  // value as evdev reports it: 1 down, 0 up, 2 auto-repeat.
  void key(std::uint64_t device, unsigned evdevCode, int value, std::uint32_t time = 0);
  void press(std::uint64_t device, unsigned evdevCode, std::uint32_t time = 0);

  std::uint64_t grabbed() const { return grabbed_; }

 private:
  bool readable_;
  KeyboardInputListener* listener_ = nullptr;
  std::vector<KeyboardDevice> devices_;
  std::uint64_t grabbed_ = 0;
  std::uint64_t nextHandle_ = 1;
};

}  // namespace platform::evdev
