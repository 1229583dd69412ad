#include "evdev/fake/FakeKeyboardInput.h"

#include <algorithm>

#include "evdev/EvdevKeyMap.h"

namespace platform::evdev {

bool FakeKeyboardInput::start(KeyboardInputListener* listener) {
  if (!readable_) return false;
  listener_ = listener;
  return true;
}

std::uint64_t FakeKeyboardInput::plug(const std::string& path, const std::string& family,
                                      const std::string& serial, const std::string& product) {
  KeyboardDevice device{nextHandle_++, path, product, family, serial};
  devices_.push_back(device);
  if (listener_) listener_->keyboardsChanged();
  return device.handle;
}

void FakeKeyboardInput::unplug(std::uint64_t handle) {
  std::erase_if(devices_, [&](const KeyboardDevice& device) { return device.handle == handle; });
  if (grabbed_ == handle) grabbed_ = 0;
  if (listener_) listener_->keyboardRemoved(handle);
}

void FakeKeyboardInput::key(std::uint64_t device, unsigned evdevCode, int value,
                            std::uint32_t time) {
  const auto key = windowsKeyForEvdevCode(evdevCode);
  if (!listener_ || !key) return;
  listener_->keyStroke(
      KeyStroke{device, key->virtualKey, key->scanCode, key->extended, value == 0, time});
}

void FakeKeyboardInput::press(std::uint64_t device, unsigned evdevCode, std::uint32_t time) {
  key(device, evdevCode, 1, time);
  key(device, evdevCode, 0, time + 80);
}

}  // namespace platform::evdev
