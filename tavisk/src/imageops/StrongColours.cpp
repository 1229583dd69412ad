#include "imageops/StrongColours.h"

#include <algorithm>
#include <cstdint>

#include "core/CpuClones.h"

namespace tavisk {
namespace {

// OpenCV's saturation is (max - min) x round(255 x 2^12 / max), rounded back from 12 fraction
// bits. It is above 120 exactly when 225 max > 2^12 x clamp(max - 2 (max - min), 0, 15) (checked
// for every max and min): whole numbers below 2^16 and no table, so 16 pixels fit a vector.
bool isStrong(int high, int low) {
  const int spread = std::clamp(high - 2 * (high - low), 0, 15);
  return 225 * high > spread << 12;
}

using Bytes = uint8_t __attribute__((vector_size(16)));
using Words = uint16_t __attribute__((vector_size(32)));
using Chars = int8_t __attribute__((vector_size(16)));
using BytesAt = uint8_t __attribute__((vector_size(16), aligned(1)));

TAVISK_AVX2_CLONES void maskRow(const uint8_t* in, uint8_t* out, int width) {
  int x = 0;
  for (; x + 16 <= width; x += 16, in += 48) {
    const Bytes a = *reinterpret_cast<const BytesAt*>(in);
    const Bytes b = *reinterpret_cast<const BytesAt*>(in + 16);
    const Bytes c = *reinterpret_cast<const BytesAt*>(in + 32);
    // Channel k of the 16 pixels is bytes 3 i + k: the first ten or eleven lie in a and b, the
    // rest in c.
    const Bytes blue =
        __builtin_shuffle(__builtin_shuffle(a, b, Bytes{0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30}), c,
                          Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 20, 23, 26, 29});
    const Bytes green =
        __builtin_shuffle(__builtin_shuffle(a, b, Bytes{1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31}),
                          c, Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 18, 21, 24, 27, 30});
    const Bytes red =
        __builtin_shuffle(__builtin_shuffle(a, b, Bytes{2, 5, 8, 11, 14, 17, 20, 23, 26, 29}), c,
                          Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 19, 22, 25, 28, 31});
    const Bytes top = blue > green ? blue : green;
    const Bytes bottom = blue < green ? blue : green;
    const Words high = __builtin_convertvector(top > red ? top : red, Words);
    const Words low = __builtin_convertvector(bottom < red ? bottom : red, Words);
    const Words twice = (high - low) << 1;
    const Words zero = {};
    const Words limit = zero + 15;
    Words spread = high > twice ? high - twice : zero;
    spread = spread < limit ? spread : limit;
    const Chars strong = __builtin_convertvector(high * 225 > (spread << 12), Chars);
    __builtin_memcpy(out + x, &strong, sizeof(strong));
  }
  for (; x < width; ++x, in += 3) {
    const int high = std::max({in[0], in[1], in[2]});
    const int low = std::min({in[0], in[1], in[2]});
    out[x] = isStrong(high, low) ? 255 : 0;
  }
}

}  // namespace

void strongColourMask(const cv::Mat& bgr, cv::Mat& mask) {
  CV_Assert(bgr.type() == CV_8UC3);
  mask.create(bgr.size(), CV_8UC1);
  for (int y = 0; y < bgr.rows; ++y) maskRow(bgr.ptr<uint8_t>(y), mask.ptr<uint8_t>(y), bgr.cols);
}

}  // namespace tavisk
