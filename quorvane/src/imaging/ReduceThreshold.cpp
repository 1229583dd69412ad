#include "imaging/ReduceThreshold.h"

#include <array>
#include <stdexcept>

namespace imageproc {

namespace {

// Maps a 7-bit value to the 4-bit value of its bits 0, 2, 4 and 6.
constexpr std::array<uint8_t, 128> makePackTable() {
  std::array<uint8_t, 128> table{};
  for (int i = 0; i < 128; ++i) {
    table[i] = uint8_t((i & 1) | ((i >> 1) & 2) | ((i >> 2) & 4) | ((i >> 3) & 8));
  }
  return table;
}

constexpr std::array<uint8_t, 128> kPack = makePackTable();

// Verdict of every column pair of the rows a and b, at the pair's left pixel.
uint32_t pairVerdicts(uint32_t a, uint32_t b, int threshold) {
  const uint32_t both = a & b;
  const uint32_t either = a | b;
  switch (threshold) {
    case 1:
      return either | (either << 1);
    case 2:
      return both | (both << 1) | (either & (either << 1));
    case 3:
      return either & (either << 1) & (both | (both << 1));
    default:
      return both & (both << 1);
  }
}

// The 16 verdict bits at the odd positions 31, 29 .. 1 packed into 16 bits, leftmost first.
uint32_t packVerdicts(uint32_t verdicts) {
  return (uint32_t(kPack[(verdicts >> 25) & 0x7F]) << 12) |
         (uint32_t(kPack[(verdicts >> 17) & 0x7F]) << 8) |
         (uint32_t(kPack[(verdicts >> 9) & 0x7F]) << 4) | kPack[(verdicts >> 1) & 0x7F];
}

void reduceRow(const uint32_t* a, const uint32_t* b, uint32_t* out, int sourceWords,
               int threshold) {
  for (int i = 0; i < sourceWords; i += 2) {
    uint32_t word = packVerdicts(pairVerdicts(a[i], b[i], threshold)) << 16;
    if (i + 1 < sourceWords) {
      word |= packVerdicts(pairVerdicts(a[i + 1], b[i + 1], threshold));
    }
    out[i / 2] = word;
  }
}

}  // namespace

ReduceThreshold& ReduceThreshold::reduce(int threshold) {
  if (threshold < 1 || threshold > 4) {
    throw std::invalid_argument("ReduceThreshold: invalid threshold");
  }
  if (m_image.isNull()) {
    return *this;
  }
  const int w = m_image.width();
  const int h = m_image.height();
  const int w2 = w / 2;
  const int h2 = h / 2;
  const uint32_t* src = m_image.data();
  const int srcWpl = m_image.wordsPerLine();

  if (h2 == 0) {
    if (w == 1) {
      return *this;
    }
    // One row: pairs within the row; a pair with itself gives OR for 1, 2 and AND for 3, 4.
    BinaryImage result(w2, 1);
    reduceRow(src, src, result.data(), (2 * w2 + 31) / 32, threshold);
    m_image = std::move(result);
    return *this;
  }
  if (w2 == 0) {
    // One column: pairs of rows.
    BinaryImage result(1, h2);
    uint32_t* out = result.data();
    for (int y = 0; y < h2; ++y) {
      const uint32_t a = src[2 * y * srcWpl];
      const uint32_t b = src[(2 * y + 1) * srcWpl];
      out[y] = threshold <= 2 ? (a | b) : (a & b);
    }
    m_image = std::move(result);
    return *this;
  }
  BinaryImage result(w2, h2);
  uint32_t* out = result.data();
  const int dstWpl = result.wordsPerLine();
  const int sourceWords = (2 * w2 + 31) / 32;
  for (int y = 0; y < h2; ++y, out += dstWpl) {
    reduceRow(src + 2 * y * srcWpl, src + (2 * y + 1) * srcWpl, out, sourceWords, threshold);
  }
  m_image = std::move(result);
  return *this;
}

}  // namespace imageproc
