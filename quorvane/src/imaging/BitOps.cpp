/*
 * Builds the table of bit counts that countBits reads one byte at a time.
 */
#include "imaging/BitOps.h"

namespace imageproc {

namespace {

constexpr std::array<uint8_t, 256> makeBitCounts() {
  std::array<uint8_t, 256> table{};
  for (int i = 0; i < 256; ++i) {
    // Entry i >> 1 is already filled: for 5, 1 + table[2] = 2.
    table[i] = static_cast<uint8_t>((i & 1) + table[i >> 1]);
  }
  return table;
}

}  // namespace

const std::array<uint8_t, 256> kBitCounts = makeBitCounts();

}  // namespace imageproc
