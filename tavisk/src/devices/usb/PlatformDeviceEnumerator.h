#pragma once

#include <cstdint>
#include <vector>

#include "devices/DeviceRecord.h"

namespace tavisk {

// Lists every video capture device as a device record (supported or not).
class PlatformDeviceEnumerator {
 public:
  virtual ~PlatformDeviceEnumerator() = default;
  // 0, or -12 when the device list cannot be obtained; `out` is emptied first in every case.
  virtual int32_t enumerate(std::vector<tavisk_device_internal>& out) = 0;
};

}  // namespace tavisk
