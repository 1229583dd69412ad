#pragma once

#include <array>
#include <cstdint>

// Bit utilities shared by the word-level bi-level code.
namespace imageproc {

// Entry i is the number of 1 bits in i.
extern const std::array<uint8_t, 256> kBitCounts;

inline int countBits(uint32_t word) {
  return kBitCounts[word & 0xFF] + kBitCounts[(word >> 8) & 0xFF] +
         kBitCounts[(word >> 16) & 0xFF] + kBitCounts[word >> 24];
}

// Zero bits above the highest 1 bit; 32 for 0. Branch-free binary search.
inline int leadingZeroCount(uint32_t word) {
  int count = 0;
  int shift;
  shift = (word <= 0x0000FFFF) << 4;  // 16 if the upper half is empty
  count += shift;
  word <<= shift;
  shift = (word <= 0x00FFFFFF) << 3;
  count += shift;
  word <<= shift;
  shift = (word <= 0x0FFFFFFF) << 2;
  count += shift;
  word <<= shift;
  shift = (word <= 0x3FFFFFFF) << 1;
  count += shift;
  word <<= shift;
  shift = (word <= 0x7FFFFFFF);
  count += shift;
  word <<= shift;
  return count + (word == 0);
}

// Zero bits below the lowest 1 bit; 32 for 0. Mirror of leadingZeroCount.
inline int trailingZeroCount(uint32_t word) {
  int count = 0;
  int shift;
  shift = ((word & 0x0000FFFF) == 0) << 4;
  count += shift;
  word >>= shift;
  shift = ((word & 0x000000FF) == 0) << 3;
  count += shift;
  word >>= shift;
  shift = ((word & 0x0000000F) == 0) << 2;
  count += shift;
  word >>= shift;
  shift = ((word & 0x00000003) == 0) << 1;
  count += shift;
  word >>= shift;
  shift = ((word & 0x00000001) == 0);
  count += shift;
  word >>= shift;
  return count + (word == 0);
}

// Mask of the pixels from bit position `bit` (0 = leftmost) to the end of a word.
inline uint32_t maskFromBit(int bit) { return ~uint32_t{0} >> bit; }

// Mask of the pixels from the start of a word up to and including bit position `bit`.
inline uint32_t maskUpToBit(int bit) { return ~uint32_t{0} << (31 - bit); }

}  // namespace imageproc
