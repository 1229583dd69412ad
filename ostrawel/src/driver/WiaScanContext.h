// The state of one initialised scanner: what the application said about its camera, and the
// image of the scan in progress.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "protocol/WiaProtocol.h"

struct WiaScanContext {
  std::mutex mutex;  // held by Scan for its whole call
  quendal::wia::DeviceCapabilities device;
  std::vector<std::uint8_t> image;
  std::uint64_t readOffset = 0;
  std::uint32_t scanMode = 0;  // 0 final, 1 preview
};
