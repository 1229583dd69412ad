#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "devices/DeviceRecord.h"

namespace tavisk {

struct Utf8CopyResult {
  size_t written = 0;
  bool truncated = false;
};

// Copies well-formed UTF-8 sequences whole, replaces every ill-formed byte with U+FFFD, stops
// before a sequence that would not fit, and always zero-terminates.
Utf8CopyResult copyUtf8Truncated(char* destination, size_t destinationSize, const char* source,
                                 size_t sourceLength);

// Reads bus, the USB flags and the vendor and product ids ("vid_", "pid_") from a device link.
void parseDeviceIds(std::string_view link, tavisk_device_internal& record);

// Exactly four hexadecimal digits at `position`.
bool parseHex4(std::string_view text, size_t position, uint16_t* out);

}  // namespace tavisk
