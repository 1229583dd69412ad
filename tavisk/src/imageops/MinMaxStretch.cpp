#include "imageops/MinMaxStretch.h"

#include <array>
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

// Values whose stretched byte differs from v * scale + shift rounded twice, with OpenCV's byte.
struct Exceptions {
  static constexpr int kMost = 8;
  int count = 0;
  std::array<uint8_t, kMost> value{};
  std::array<uint8_t, kMost> stretched{};
};

// Stretches a row sixteen pixels a vector: v * scale + shift in floats, rounded twice (kept
// unfused in every copy), to even by adding and taking off 1.5 x 2^23, then the few exceptions
// put right; the rest from the table. Bytes widen through words: GCC 12 widens bytes to 32 bits
// one by one.
TAVISK_AVX512_CLONES __attribute__((optimize("fp-contract=off"))) void stretchRow(
    uint8_t* row, int columns, float scale, float shift, const Exceptions& exceptions,
    const uint8_t* table) {
  constexpr float kRounder = 12582912.0f;
  int x = 0;
  for (; x + 16 <= columns; x += 16) {
    const Bytes in = *reinterpret_cast<const BytesAt*>(row + x);
    const Floats v = __builtin_convertvector(
        __builtin_convertvector(__builtin_convertvector(in, Words), Ints), Floats);
    Ints rounded = __builtin_convertvector((v * scale + shift + kRounder) - kRounder, Ints);
    const Ints black = Ints{};
    const Ints white = black + 255;
    rounded = rounded < black ? black : rounded;
    rounded = rounded > white ? white : rounded;
    Bytes bytes = __builtin_convertvector(rounded, Bytes);
    for (int k = 0; k < exceptions.count; ++k) {
      bytes = in == exceptions.value[k] ? Bytes{} + exceptions.stretched[k] : bytes;
    }
    std::memcpy(row + x, &bytes, sizeof(bytes));
  }
  for (; x < columns; ++x) row[x] = table[row[x]];
}

__attribute__((optimize("fp-contract=off"))) uint8_t roundedTwice(int v, float scale, float shift) {
  return cv::saturate_cast<uint8_t>(static_cast<float>(v) * scale + shift);
}

uint8_t roundedOnce(int v, float scale, float shift) {
  return cv::saturate_cast<uint8_t>(std::fma(static_cast<float>(v), scale, shift));
}

}  // namespace

void stretchToFullRange(cv::Mat& image, int least, int greatest) {
  CV_Assert(image.type() == CV_8UC1);
  if (least > greatest) return;  // no pixels
  // OpenCV's own stretch of every value of the range: its vector copies fuse the multiply-add
  // or not depending on the processor, and a value whose exact image is a tie (half a step from
  // two bytes) goes either way. A probe of whole vectors with the same range gets its factors.
  std::array<uint8_t, 256> probe;
  for (int i = 0; i < 256; ++i) probe[i] = static_cast<uint8_t>(least + i % (greatest - least + 1));
  cv::Mat stretchedProbe;
  cv::normalize(cv::Mat(1, 256, CV_8UC1, probe.data()), stretchedProbe, 0, 255, cv::NORM_MINMAX);
  // cv::normalize's factors, worked out in doubles and applied in floats by convertTo.
  const double low = least;
  const double high = greatest;
  const double factor = 255.0 * (high - low > DBL_EPSILON ? 1.0 / (high - low) : 0.0);
  const float scale = static_cast<float>(factor);
  const float shift = static_cast<float>(0.0 - low * factor);
  std::array<uint8_t, 256> table{};
  Exceptions exceptions;
  bool fusingMatters = false;
  for (int v = least; v <= greatest; ++v) {
    table[v] = stretchedProbe.data[v - least];
    const uint8_t twice = roundedTwice(v, scale, shift);
    fusingMatters = fusingMatters || roundedOnce(v, scale, shift) != twice;
    if (table[v] == twice) continue;
    if (exceptions.count < Exceptions::kMost) {
      exceptions.value[exceptions.count] = static_cast<uint8_t>(v);
      exceptions.stretched[exceptions.count] = table[v];
    }
    ++exceptions.count;
  }
  // Only an image of whole vectors, stretched in place, leaves no pixels to OpenCV's scalar
  // tail, which may round ties its own way.
  const bool wholeVectors = image.isContinuous() && image.total() % 64 == 0;
  if (exceptions.count > Exceptions::kMost ||
      (!wholeVectors && (fusingMatters || exceptions.count > 0))) {
    cv::normalize(image, image, 0, 255, cv::NORM_MINMAX);
    return;
  }
  for (int y = 0; y < image.rows; ++y) {
    stretchRow(image.ptr<uint8_t>(y), image.cols, scale, shift, exceptions, table.data());
  }
}

}  // namespace tavisk
