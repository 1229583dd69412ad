#pragma once

#include "devices/usb/PlatformDeviceEnumerator.h"

namespace tavisk {

// The enumerator of the USB provider, over the video capture layer: one record per capture
// device with its link as id, its name, the ids read from the link and, for supported cameras,
// its distinct frame sizes, largest first.
class WindowsDeviceEnumerator : public PlatformDeviceEnumerator {
 public:
  int32_t enumerate(std::vector<tavisk_device_internal>& out) override;
};

}  // namespace tavisk
