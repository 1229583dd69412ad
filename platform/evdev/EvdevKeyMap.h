// Translation of evdev key codes to the virtual-key and set-1 make codes Windows reports, so
// that stored key bindings mean the same key on every system.
#pragma once

#include <cstdint>
#include <optional>

namespace platform::evdev {

struct WindowsKey {
  std::uint16_t virtualKey = 0;
  std::uint16_t scanCode = 0;  // 0: the virtual key alone names the key
  bool extended = false;
};

// Nothing for codes without a Windows counterpart (mouse buttons, unusual keys).
std::optional<WindowsKey> windowsKeyForEvdevCode(unsigned code);

}  // namespace platform::evdev
