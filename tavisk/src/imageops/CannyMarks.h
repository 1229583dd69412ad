#pragma once

#include <cstdint>

namespace tavisk::canny {

// The map Canny's steps share: one byte a pixel, a frame of kNoEdge around the image.
constexpr uint8_t kMayBeEdge = 0;
constexpr uint8_t kNoEdge = 1;
constexpr uint8_t kEdge = 2;

constexpr int kTan22 = 13573;  // tan(22.5 degrees) in 15 fraction bits

// Bit 8 i of the result is set where byte i (of the three low bytes of four marks) is
// kMayBeEdge: marks are 0, 1 or 2, so bit 0 of a byte of w | w >> 1 is clear exactly there.
inline uint32_t openInRow(uint32_t word) { return ~(word | word >> 1) & 0x010101u; }

}  // namespace tavisk::canny
