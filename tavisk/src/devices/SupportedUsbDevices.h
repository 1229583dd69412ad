#pragma once

#include <string>

namespace tavisk {

// The USB document cameras the SDK lists: vendor id then product id, eight lower-case
// hexadecimal digits. Vendor and product may also match swapped.
bool isSupportedUsbDevice(const char* pidText, const char* vidText);

// The hexadecimal digits of `text` in lower case, padded with leading zeros to four when
// shorter; empty for a null text or one without digits.
std::string normalizeHexId(const char* text);

}  // namespace tavisk
