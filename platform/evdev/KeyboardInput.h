// Keyboards read below the window system: every keyboard-class input device with its identity,
// its key strokes translated to the codes Windows reports for them, hot-plug, and a grab that
// keeps one device's keys away from every other reader. Backed by evdev and libudev; tests use
// the scripted FakeKeyboardInput.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::evdev {

struct KeyboardDevice {
  std::uint64_t handle = 0;  // stable while the device stays connected, never 0
  std::string path;          // where the device is plugged in (same port, same path)
  std::string product;
  std::string family;  // "VID_xxxx&PID_xxxx"
  std::string serial;
};

struct KeyStroke {
  std::uint64_t device = 0;
  std::uint16_t virtualKey = 0;
  std::uint16_t scanCode = 0;  // set-1 make code; 0 when the virtual key alone names the key
  bool extended = false;       // an E0-prefixed key
  bool keyUp = false;          // auto-repeat arrives as another key down
  std::uint32_t time = 0;      // milliseconds
};

// Called on the reader's own thread.
class KeyboardInputListener {
 public:
  virtual ~KeyboardInputListener() = default;
  virtual void keyboardsChanged() = 0;
  virtual void keyboardRemoved(std::uint64_t handle) = 0;
  virtual void keyStroke(const KeyStroke& stroke) = 0;
};

class KeyboardInput {
 public:
  virtual ~KeyboardInput() = default;
  // False when no keyboard can be read (no access to the input devices); nothing is delivered.
  virtual bool start(KeyboardInputListener* listener) = 0;
  virtual std::vector<KeyboardDevice> keyboards() = 0;
  // Takes the device's keys from every other reader; 0 (or an unknown handle) releases the grab.
  virtual void grab(std::uint64_t handle) = 0;
};

// The evdev reader.
std::unique_ptr<KeyboardInput> createKeyboardInput();

}  // namespace platform::evdev
