#include "imageops/ShadingQuotient.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/CpuClones.h"

namespace tavisk {
namespace {

using BytesAt = uint8_t __attribute__((vector_size(16), aligned(1)));
using Bytes = uint8_t __attribute__((vector_size(16)));
using Words = uint16_t __attribute__((vector_size(32)));
using Ints = int32_t __attribute__((vector_size(64)));
using Floats = float __attribute__((vector_size(64)));

// Sixteen pixels a vector, the division in floats as one pixel at a time: the product is exact
// and the quotient rounded once either way. Below 2^22, adding and taking off 1.5 x 2^23 leaves
// the whole number nearest (ties to even), as saturate_cast rounds. Bytes widen through words
// (GCC 12 widens bytes to 32 bits one by one) in a macro: a function returning such a vector
// has another calling convention without AVX-512.
TAVISK_AVX512_CLONES void quotientRow(const uint8_t* grey, const uint8_t* background, int columns,
                                      uint8_t* out, Bytes& least, Bytes& greatest) {
  constexpr float kRounder = 12582912.0f;  // 1.5 x 2^23
#define TAVISK_WIDEN(p)                                                                \
  __builtin_convertvector(                                                             \
      __builtin_convertvector(                                                         \
          __builtin_convertvector(*reinterpret_cast<const BytesAt*>(p), Words), Ints), \
      Floats)
  int x = 0;
  for (; x + 16 <= columns; x += 16) {
    const Floats q =
        128.0f * (TAVISK_WIDEN(grey + x) + 1.0f) / (TAVISK_WIDEN(background + x) + 1.0f);
    Ints rounded = __builtin_convertvector((q + kRounder) - kRounder, Ints);
    const Ints white = Ints{} + 255;
    rounded = rounded > white ? white : rounded;  // never below 0
    const Bytes bytes = __builtin_convertvector(rounded, Bytes);
    least = bytes < least ? bytes : least;
    greatest = bytes > greatest ? bytes : greatest;
    std::memcpy(out + x, &bytes, sizeof(bytes));
  }
#undef TAVISK_WIDEN
  for (; x < columns; ++x) {
    out[x] = cv::saturate_cast<uint8_t>(128.0f * (grey[x] + 1.0f) / (background[x] + 1.0f));
    least[0] = std::min(least[0], out[x]);
    greatest[0] = std::max(greatest[0], out[x]);
  }
}

}  // namespace

void shadingQuotient(const cv::Mat& grey, const cv::Mat& background, cv::Mat& quotient, int& least,
                     int& greatest) {
  CV_Assert(grey.type() == CV_8UC1 && background.type() == CV_8UC1 &&
            grey.size() == background.size());
  quotient.create(grey.size(), CV_8UC1);
  Bytes low = Bytes{} + 255;
  Bytes high = Bytes{};
  for (int y = 0; y < grey.rows; ++y) {
    quotientRow(grey.ptr<uint8_t>(y), background.ptr<uint8_t>(y), grey.cols,
                quotient.ptr<uint8_t>(y), low, high);
  }
  least = 255;
  greatest = 0;
  for (int k = 0; k < 16; ++k) {
    least = std::min<int>(least, low[k]);
    greatest = std::max<int>(greatest, high[k]);
  }
}

}  // namespace tavisk
