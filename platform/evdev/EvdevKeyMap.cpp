#include "evdev/EvdevKeyMap.h"

#include <linux/input-event-codes.h>

#include <array>

namespace platform::evdev {

namespace {

// Codes 1..88 are the set-1 make codes themselves; only their virtual keys differ.
constexpr std::array<std::uint16_t, 89> kMainBlockVirtualKeys = {
    0,    0x1B, '1',  '2',  '3',  '4',  '5',  '6',  '7',  '8',  '9',  '0',  0xBD, 0xBB, 0x08,
    0x09, 'Q',  'W',  'E',  'R',  'T',  'Y',  'U',  'I',  'O',  'P',  0xDB, 0xDD, 0x0D, 0x11,
    'A',  'S',  'D',  'F',  'G',  'H',  'J',  'K',  'L',  0xBA, 0xDE, 0xC0, 0x10, 0xDC, 'Z',
    'X',  'C',  'V',  'B',  'N',  'M',  0xBC, 0xBE, 0xBF, 0x10, 0x6A, 0x12, 0x20, 0x14, 0x70,
    0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x90, 0x91, 0x67, 0x68, 0x69, 0x6D,
    0x64, 0x65, 0x66, 0x6B, 0x61, 0x62, 0x63, 0x60, 0x6E, 0,    0,    0xE2, 0x7A, 0x7B};

struct ExtraKey {
  unsigned code;
  WindowsKey key;
};

constexpr ExtraKey kExtraKeys[] = {
    {KEY_KPENTER, {0x0D, 0x1C, true}},
    {KEY_RIGHTCTRL, {0x11, 0x1D, true}},
    {KEY_KPSLASH, {0x6F, 0x35, true}},
    {KEY_SYSRQ, {0x2C, 0x37, true}},
    {KEY_RIGHTALT, {0x12, 0x38, true}},
    {KEY_HOME, {0x24, 0x47, true}},
    {KEY_UP, {0x26, 0x48, true}},
    {KEY_PAGEUP, {0x21, 0x49, true}},
    {KEY_LEFT, {0x25, 0x4B, true}},
    {KEY_RIGHT, {0x27, 0x4D, true}},
    {KEY_END, {0x23, 0x4F, true}},
    {KEY_DOWN, {0x28, 0x50, true}},
    {KEY_PAGEDOWN, {0x22, 0x51, true}},
    {KEY_INSERT, {0x2D, 0x52, true}},
    {KEY_DELETE, {0x2E, 0x53, true}},
    {KEY_MUTE, {0xAD, 0x20, true}},
    {KEY_VOLUMEDOWN, {0xAE, 0x2E, true}},
    {KEY_VOLUMEUP, {0xAF, 0x30, true}},
    // Pause sends an E1 sequence that no make code plus E0 flag describes.
    {KEY_PAUSE, {0x13, 0, false}},
    {KEY_LEFTMETA, {0x5B, 0x5B, true}},
    {KEY_RIGHTMETA, {0x5C, 0x5C, true}},
    {KEY_COMPOSE, {0x5D, 0x5D, true}},
    {KEY_CALC, {0xB7, 0x21, true}},
    {KEY_MAIL, {0xB4, 0x6C, true}},
    {KEY_BACK, {0xA6, 0x6A, true}},
    {KEY_FORWARD, {0xA7, 0x69, true}},
    {KEY_NEXTSONG, {0xB0, 0x19, true}},
    {KEY_PLAYPAUSE, {0xB3, 0x22, true}},
    {KEY_PREVIOUSSONG, {0xB1, 0x10, true}},
    {KEY_STOPCD, {0xB2, 0x24, true}},
    {KEY_HOMEPAGE, {0xAC, 0x32, true}},
    {KEY_REFRESH, {0xA8, 0x67, true}},
    {KEY_SEARCH, {0xAA, 0x65, true}},
    {KEY_F13, {0x7C, 0x64, false}},
    {KEY_F14, {0x7D, 0x65, false}},
    {KEY_F15, {0x7E, 0x66, false}},
    {KEY_F16, {0x7F, 0x67, false}},
    {KEY_F17, {0x80, 0x68, false}},
    {KEY_F18, {0x81, 0x69, false}},
    {KEY_F19, {0x82, 0x6A, false}},
    {KEY_F20, {0x83, 0x6B, false}},
    {KEY_F21, {0x84, 0x6C, false}},
    {KEY_F22, {0x85, 0x6D, false}},
    {KEY_F23, {0x86, 0x6E, false}},
    {KEY_F24, {0x87, 0x76, false}},
};

}  // namespace

std::optional<WindowsKey> windowsKeyForEvdevCode(unsigned code) {
  if (code < kMainBlockVirtualKeys.size()) {
    if (kMainBlockVirtualKeys[code] == 0) return std::nullopt;
    return WindowsKey{kMainBlockVirtualKeys[code], static_cast<std::uint16_t>(code), false};
  }
  for (const ExtraKey& extra : kExtraKeys) {
    if (extra.code == code) return extra.key;
  }
  return std::nullopt;
}

}  // namespace platform::evdev
