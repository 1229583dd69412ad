#pragma once

#include <cstddef>
#include <cstdint>

namespace tavisk::platform {

// Where converted rows go: row r starts at first + r * stride (bytes; negative for rows
// bottom up), mirrored rows run right to left. Streamed rows are written past the caches, for
// whole frames read by someone else next (needs 32-byte aligned rows and a width that is a
// multiple of 8; other rows take plain stores).
struct BgraRows {
  uint8_t* first;
  ptrdiff_t stride;
  bool mirrored = false;
  bool streamed = false;
};

// Converts `rows` rows of YUYV (4:2:2, limited-range BT.601) of `width` pixels, an even number,
// `yuyvStride` bytes apart, into BGRA with alpha 255. The arithmetic is the fixed-point rule
// OpenCV's YUYV conversion uses, so both give the same bytes; AVX2 processors take 16 pixels a
// step. Small blocks cost no more per pixel than whole frames.
void convertYuyvToBgra(const uint8_t* yuyv, size_t yuyvStride, const BgraRows& target,
                       uint32_t width, uint32_t rows);

}  // namespace tavisk::platform
