#pragma once

#include <cstdint>

namespace tavisk::platform {

// Converts one row of YUYV (4:2:2, limited-range BT.601) of `width` pixels, an even number,
// into BGRA with alpha 255. The arithmetic is the fixed-point rule OpenCV's YUYV conversion
// uses, so both give the same bytes; AVX2 processors take 16 pixels a step.
void convertYuyvRowToBgra(const uint8_t* yuyv, uint8_t* bgra, uint32_t width);

}  // namespace tavisk::platform
