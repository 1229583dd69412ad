#pragma once

// The record behind a device handle. Both providers fill this layout; a pointer to it is also a
// pointer to its id text, which comes first.

#include <cstdint>

#include "core/ResolutionPair.h"
#include "tavisk/tavisk_device.h"

namespace tavisk {

inline constexpr int kMaxResolutions = 64;

// Device record flags.
inline constexpr uint32_t kDeviceOnUsb = 0x1;
inline constexpr uint32_t kDeviceIdsRead = 0x2;
inline constexpr uint32_t kDeviceSupported = 0x4;  // diagnostics records only
inline constexpr uint32_t kDeviceIdCut = 0x8;

}  // namespace tavisk

struct tavisk_device_internal {
  char id[512];
  char name[256];
  char vidText[16];
  char pidText[16];
  uint16_t vid;
  uint16_t pid;
  int32_t bus;
  uint32_t flags;
  uint8_t present;
  tavisk::ResolutionPair resolutions[tavisk::kMaxResolutions];  // largest area first
  uint8_t virtualFlags[tavisk::kMaxResolutions];  // non-zero: added from the device profile
  int32_t resolutionCount;
  int32_t realResolutionCount;
};
