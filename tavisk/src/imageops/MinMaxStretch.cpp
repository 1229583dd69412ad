#include "imageops/MinMaxStretch.h"

#include <cfloat>
#include <cmath>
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

constexpr float kRounder = 12582912.0f;  // 1.5 x 2^23: adding and taking it off rounds to even

// saturate_cast<uint8_t>(v * scale + shift) in floats, sixteen pixels a vector (bytes widen
// through words: GCC 12 widens bytes to 32 bits one by one). The copies with FMA may fuse the
// multiply-add; the caller has checked that this changes no result.
TAVISK_AVX512_CLONES void stretchRow(uint8_t* row, int columns, float scale, float shift) {
  int x = 0;
  for (; x + 16 <= columns; x += 16) {
    const Floats v = __builtin_convertvector(
        __builtin_convertvector(
            __builtin_convertvector(*reinterpret_cast<const BytesAt*>(row + x), Words), Ints),
        Floats);
    Ints rounded = __builtin_convertvector((v * scale + shift + kRounder) - kRounder, Ints);
    const Ints black = Ints{};
    const Ints white = black + 255;
    rounded = rounded < black ? black : rounded;
    rounded = rounded > white ? white : rounded;
    const Bytes bytes = __builtin_convertvector(rounded, Bytes);
    std::memcpy(row + x, &bytes, sizeof(bytes));
  }
  for (; x < columns; ++x) row[x] = cv::saturate_cast<uint8_t>(row[x] * scale + shift);
}

// Whether fusing v * scale + shift rounds some v of the range differently from two roundings.
__attribute__((optimize("fp-contract=off"))) bool fusingMatters(int least, int greatest,
                                                                float scale, float shift) {
  for (int v = least; v <= greatest; ++v) {
    const float value = static_cast<float>(v);
    if (cv::saturate_cast<uint8_t>(value * scale + shift) !=
        cv::saturate_cast<uint8_t>(std::fma(value, scale, shift))) {
      return true;
    }
  }
  return false;
}

}  // namespace

void stretchToFullRange(cv::Mat& image, int least, int greatest) {
  CV_Assert(image.type() == CV_8UC1);
  // cv::normalize's factors, worked out in doubles and applied in floats by convertTo.
  const double low = least;
  const double high = greatest;
  const double factor = 255.0 * (high - low > DBL_EPSILON ? 1.0 / (high - low) : 0.0);
  const float scale = static_cast<float>(factor);
  const float shift = static_cast<float>(0.0 - low * factor);
  // OpenCV's vector copies fuse the multiply-add, its scalar tails may not: where that would
  // round some value differently, OpenCV's own call decides.
  if (fusingMatters(least, greatest, scale, shift)) {
    cv::normalize(image, image, 0, 255, cv::NORM_MINMAX);
    return;
  }
  for (int y = 0; y < image.rows; ++y) stretchRow(image.ptr<uint8_t>(y), image.cols, scale, shift);
}

}  // namespace tavisk
