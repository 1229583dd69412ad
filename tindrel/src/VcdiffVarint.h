// VCDIFF's variable-length integers: base 128, most significant digit first, the top bit of
// every byte but the last set.
#pragma once

#include <cstdint>

#include "VcdiffError.h"

namespace tindrel::vcdiff {

inline std::uint64_t readVarint(const std::uint8_t*& cursor, const std::uint8_t* end) {
  std::uint64_t value = 0;
  for (int digits = 0; digits < 10; ++digits) {
    if (cursor == end) throw VcdiffError(kInvalidInput, "integer runs past its section");
    const std::uint8_t byte = *cursor++;
    if (value >> 57) throw VcdiffError(kInvalidInput, "integer overflows 64 bits");
    value = value << 7 | (byte & 0x7f);
    if (!(byte & 0x80)) return value;
  }
  throw VcdiffError(kInvalidInput, "integer longer than 64 bits");
}

}  // namespace tindrel::vcdiff
