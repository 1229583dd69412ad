#pragma once

#include <cstddef>
#include <cstdint>

namespace tavisk::platform {

// Where converted pixels go: source pixel (x, y) lands at origin[x * stepX + y * stepY], so
// one description covers upright, mirrored and turned frames. Streamed pixels are written past
// the caches, for whole frames read by someone else next (when every run of eight pixels
// starts on a 32-byte boundary; otherwise plain stores are used).
struct BgraPlacement {
  uint32_t* origin;
  ptrdiff_t stepX;
  ptrdiff_t stepY;
  bool streamed = false;
};

// Converts width x height pixels of YUYV (4:2:2, limited-range BT.601; an even width; rows
// `yuyvStride` bytes apart) into BGRA with alpha 255. The arithmetic is the fixed-point rule
// OpenCV's YUYV conversion uses, so both give the same bytes. AVX2 processors take 16 pixels a
// step where rows stay rows (stepX ±1) and blocks of 8 rows x 16 pixels, turned in registers,
// for quarter turns (stepY ±1); AVX-512 ones 32 pixels and blocks of 16 rows. Each pixel is
// written once.
void convertYuyvToBgra(const uint8_t* yuyv, size_t yuyvStride, uint32_t width, uint32_t height,
                       const BgraPlacement& target);

// The copies of the conversion by the vectors they use. The one above takes the widest this
// processor runs; the tests compare every copy it runs.
enum class YuyvVectors { none, avx2, avx512 };
YuyvVectors widestYuyvVectors();
void convertYuyvToBgra(YuyvVectors vectors, const uint8_t* yuyv, size_t yuyvStride, uint32_t width,
                       uint32_t height, const BgraPlacement& target);

}  // namespace tavisk::platform
