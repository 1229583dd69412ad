#include "imageops/SmoothedDerivatives.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "core/CpuClones.h"

namespace tavisk {
namespace {

// 32 pixels a vector: one register on AVX-512, two on AVX2. Loads are macros: a function that
// returns such a vector has another calling convention without AVX-512.
constexpr int kLanes = 32;
using Words = uint16_t __attribute__((vector_size(64)));
using Shorts = int16_t __attribute__((vector_size(64)));
using BytesAt = uint8_t __attribute__((vector_size(32), aligned(1)));
using WordsAt = uint16_t __attribute__((vector_size(64), aligned(2)));
using Bytes = uint8_t __attribute__((vector_size(32)));

// OpenCV's 8-bit 5 x 5 kernel is 1 4 6 4 1 sixteenths each way in fixed point, rounded once:
// with whole taps the sum is below 2^16 and the pixel is (sum + 128) >> 8.
//
// Across: `padded` holds the row with two reflected pixels on each side (and room for whole
// vectors past them); out[x] = sum of taps x padded[x .. x + 4] (at most 16 x 255).
TAVISK_AVX512_CLONES void blurAcross(const uint8_t* padded, int columns, uint16_t* out) {
#define TAVISK_AT(k) \
  __builtin_convertvector(*reinterpret_cast<const BytesAt*>(padded + x + (k)), Words)
  for (int x = 0; x < columns; x += kLanes) {
    const Words sum =
        TAVISK_AT(0) + TAVISK_AT(4) + ((TAVISK_AT(1) + TAVISK_AT(3)) << 2) + TAVISK_AT(2) * 6;
    std::memcpy(out + x, &sum, sizeof(sum));
  }
#undef TAVISK_AT
}

// Down: the five rows across, taps 1 4 6 4 1, rounded to bytes.
TAVISK_AVX512_CLONES void blurDown(const uint16_t* const* rows, int columns, uint8_t* out) {
  int x = 0;
#define TAVISK_AT(k) (*reinterpret_cast<const WordsAt*>(rows[k] + x))
  for (; x + kLanes <= columns; x += kLanes) {
    const Words sum =
        TAVISK_AT(0) + TAVISK_AT(4) + ((TAVISK_AT(1) + TAVISK_AT(3)) << 2) + TAVISK_AT(2) * 6 + 128;
    const Bytes bytes = __builtin_convertvector(sum >> 8, Bytes);
    std::memcpy(out + x, &bytes, sizeof(bytes));
  }
#undef TAVISK_AT
  for (; x < columns; ++x) {
    const int sum = rows[0][x] + rows[4][x] + 4 * (rows[1][x] + rows[3][x]) + 6 * rows[2][x];
    out[x] = static_cast<uint8_t>((sum + 128) >> 8);
  }
}

// Sobel at one pixel from the rows above, at and below it, columns replicated at the ends.
// Inlined into the vector copies: GCC 12 calls it from them without clearing the vector
// registers' upper halves first, and plain SSE code run after that is slow until they are.
[[gnu::always_inline]] inline void derivativesAt(const uint8_t* up, const uint8_t* mid,
                                                 const uint8_t* down, int columns, int x,
                                                 int16_t* dx, int16_t* dy) {
  const int left = std::max(x - 1, 0);
  const int right = std::min(x + 1, columns - 1);
  const auto column = [&](int at) { return up[at] + 2 * mid[at] + down[at]; };
  const auto rise = [&](int at) { return down[at] - up[at]; };
  dx[x] = static_cast<int16_t>(column(right) - column(left));
  dy[x] = static_cast<int16_t>(rise(left) + 2 * rise(x) + rise(right));
}

// One row of 3 x 3 Sobel derivatives (at most 4 x 255 either way, exact in 16 bits).
TAVISK_AVX512_CLONES void derivativesRow(const uint8_t* up, const uint8_t* mid, const uint8_t* down,
                                         int columns, int16_t* dx, int16_t* dy) {
  derivativesAt(up, mid, down, columns, 0, dx, dy);
  int x = 1;
#define TAVISK_AT(row, k) \
  __builtin_convertvector(*reinterpret_cast<const BytesAt*>((row) + x + (k)), Shorts)
  for (; x + kLanes + 1 <= columns; x += kLanes) {
    const Shorts left = TAVISK_AT(up, -1) + (TAVISK_AT(mid, -1) << 1) + TAVISK_AT(down, -1);
    const Shorts right = TAVISK_AT(up, 1) + (TAVISK_AT(mid, 1) << 1) + TAVISK_AT(down, 1);
    const Shorts across = right - left;
    const Shorts downward = (TAVISK_AT(down, -1) - TAVISK_AT(up, -1)) +
                            ((TAVISK_AT(down, 0) - TAVISK_AT(up, 0)) << 1) +
                            (TAVISK_AT(down, 1) - TAVISK_AT(up, 1));
    std::memcpy(dx + x, &across, sizeof(across));
    std::memcpy(dy + x, &downward, sizeof(downward));
  }
#undef TAVISK_AT
  for (; x < columns; ++x) derivativesAt(up, mid, down, columns, x, dx, dy);
}

// sqrt(gx^2 + gy^2) in floats a row at a time, with the row's sum, exact: the squares and their
// sum are exact in floats and the vector square root rounds as sqrtf does; each magnitude is 0 or
// at least 1 (whole multiples of 2^-23) below 2^11, so a lane's sum of a few hundred of them
// stays within a double's 53 bits.
//
// GCC vectorises no sqrtf of its own (it keeps the call for errno), and its vector sizes cannot
// depend on a template argument: each width is a copy with its square root instruction, picked
// at run time like the clones.
#define TAVISK_MAGNITUDES(name, width, squareRoot, Vector)                                       \
  double name(const int16_t* gx, const int16_t* gy, int columns, float* out) {                   \
    using ShortsAt = int16_t __attribute__((vector_size(2 * (width)), aligned(2)));              \
    using Ints = int32_t __attribute__((vector_size(4 * (width))));                              \
    using Floats = float __attribute__((vector_size(4 * (width))));                              \
    using Halves = float __attribute__((vector_size(2 * (width))));                              \
    using HalvesAt = float __attribute__((vector_size(2 * (width)), aligned(4)));                \
    using Doubles = double __attribute__((vector_size(4 * (width))));                            \
    Doubles lanes{};                                                                             \
    int x = 0;                                                                                   \
    for (; x + (width) <= columns; x += (width)) {                                               \
      const Floats a = __builtin_convertvector(                                                  \
          __builtin_convertvector(*reinterpret_cast<const ShortsAt*>(gx + x), Ints), Floats);    \
      const Floats b = __builtin_convertvector(                                                  \
          __builtin_convertvector(*reinterpret_cast<const ShortsAt*>(gy + x), Ints), Floats);    \
      const Floats magnitude = Floats(squareRoot(Vector(a * a + b * b)));                        \
      std::memcpy(out + x, &magnitude, sizeof(magnitude));                                       \
      const Halves low = *reinterpret_cast<const HalvesAt*>(out + x);                            \
      const Halves high = *reinterpret_cast<const HalvesAt*>(out + x + (width) / 2);             \
      lanes += __builtin_convertvector(low, Doubles) + __builtin_convertvector(high, Doubles);   \
    }                                                                                            \
    double sum = 0;                                                                              \
    for (int k = 0; k < (width) / 2; ++k) sum += lanes[k];                                       \
    for (; x < columns; ++x) {                                                                   \
      out[x] = std::sqrt(static_cast<float>(gx[x]) * gx[x] + static_cast<float>(gy[x]) * gy[x]); \
      sum += out[x];                                                                             \
    }                                                                                            \
    return sum;                                                                                  \
  }
// (_mm512_sqrt_ps starts from an undefined vector, which GCC 12 warns of.)
__attribute__((target("avx512f"))) inline __m512 squareRoots(__m512 v) {
  return _mm512_maskz_sqrt_ps(0xffff, v);
}
// clang-format off
__attribute__((target("avx512f"))) TAVISK_MAGNITUDES(magnitudes16, 16, squareRoots, __m512)
__attribute__((target("avx2"))) TAVISK_MAGNITUDES(magnitudes8, 8, _mm256_sqrt_ps, __m256)
TAVISK_MAGNITUDES(magnitudes4, 4, _mm_sqrt_ps, __m128)
// clang-format on
#undef TAVISK_MAGNITUDES

// Magnitudes of one row into `out`; returns their sum.
double magnitudeRow(const int16_t* gx, const int16_t* gy, int columns, float* out) {
  static const auto copy = __builtin_cpu_supports("avx512f") ? magnitudes16
                           : __builtin_cpu_supports("avx2")  ? magnitudes8
                                                             : magnitudes4;
  return copy(gx, gy, columns, out);
}

}  // namespace

void smoothedDerivatives(const cv::Mat& src, cv::Mat& smooth, cv::Mat& dx, cv::Mat& dy,
                         cv::Mat& magnitude, long double& magnitudeSum) {
  CV_Assert(src.type() == CV_8UC1);
  const int rows = src.rows;
  const int columns = src.cols;
  // Two reflected pixels each way need three of them; OpenCV reads the pixels around a view.
  if (rows < 3 || columns < 3 || src.isSubmatrix()) {
    cv::GaussianBlur(src, smooth, cv::Size(5, 5), 0);
    cv::Sobel(smooth, dx, CV_16S, 1, 0, 3, 1, 0, cv::BORDER_REPLICATE);
    cv::Sobel(smooth, dy, CV_16S, 0, 1, 3, 1, 0, cv::BORDER_REPLICATE);
    cv::Mat gx;
    cv::Mat gy;
    cv::Sobel(smooth, gx, CV_16S, 1, 0, 3);
    cv::Sobel(smooth, gy, CV_16S, 0, 1, 3);
    magnitude.create(src.size(), CV_32FC1);
    magnitudeSum = 0;
    for (int y = 0; y < rows; ++y) {
      magnitudeSum +=
          magnitudeRow(gx.ptr<int16_t>(y), gy.ptr<int16_t>(y), columns, magnitude.ptr<float>(y));
    }
    return;
  }
  smooth.create(src.size(), CV_8UC1);
  dx.create(src.size(), CV_16SC1);
  dy.create(src.size(), CV_16SC1);
  magnitude.create(src.size(), CV_32FC1);
  const int wide = (columns + kLanes - 1) / kLanes * kLanes;
  std::vector<uint8_t> padded(wide + 4 + kLanes);
  // Five rows blurred across, in a ring: row y is kept in slot y mod 5.
  std::vector<uint16_t> ring(static_cast<size_t>(5) * wide);
  // The outermost rows' derivatives with reflected borders, for the magnitude only.
  std::vector<int16_t> reflected(static_cast<size_t>(2) * columns);
  const auto reflect = [&](int y) {
    return cv::borderInterpolate(y, rows, cv::BORDER_REFLECT_101);
  };
  const auto across = [&](int y) {
    const uint8_t* in = src.ptr<uint8_t>(y);
    std::memcpy(padded.data() + 2, in, columns);
    padded[0] = in[2];
    padded[1] = in[1];
    padded[columns + 2] = in[columns - 2];
    padded[columns + 3] = in[columns - 3];
    blurAcross(padded.data(), columns, ring.data() + static_cast<size_t>(y % 5) * wide);
  };
  magnitudeSum = 0;
  const auto derivatives = [&](int y) {
    const uint8_t* mid = smooth.ptr<uint8_t>(y);
    int16_t* gx = dx.ptr<int16_t>(y);
    int16_t* gy = dy.ptr<int16_t>(y);
    derivativesRow(smooth.ptr<uint8_t>(std::max(y - 1, 0)), mid,
                   smooth.ptr<uint8_t>(std::min(y + 1, rows - 1)), columns, gx, gy);
    // Replicated and reflected borders differ only on the outermost rows and columns.
    const uint8_t* up = smooth.ptr<uint8_t>(reflect(y - 1));
    const uint8_t* down = smooth.ptr<uint8_t>(reflect(y + 1));
    if (y == 0 || y == rows - 1) {
      gx = reflected.data();
      gy = gx + columns;
      derivativesRow(up, mid, down, columns, gx, gy);
    }
    float* out = magnitude.ptr<float>(y);
    magnitudeSum += magnitudeRow(gx, gy, columns, out);
    // At the outermost columns the reflected neighbours are one column: gx is 0, the magnitude
    // |gy|.
    const auto rise = [&](int at) { return down[at] - up[at]; };
    const int last = columns - 1;
    const float first = static_cast<float>(std::abs(2 * (rise(1) + rise(0))));
    const float final = static_cast<float>(std::abs(2 * (rise(last - 1) + rise(last))));
    magnitudeSum += (static_cast<long double>(first) - out[0]) + (final - out[last]);
    out[0] = first;
    out[last] = final;
  };
  for (int y = 0; y < std::min(rows, 3); ++y) across(y);
  for (int y = 0; y < rows; ++y) {
    if (y + 2 < rows) across(y + 2);
    const uint16_t* window[5];
    for (int k = 0; k < 5; ++k) {
      // Reflected rows are rows of the image, which the ring holds while they are in reach.
      window[k] = ring.data() + static_cast<size_t>(reflect(y + k - 2) % 5) * wide;
    }
    blurDown(window, columns, smooth.ptr<uint8_t>(y));
    if (y > 0) derivatives(y - 1);
  }
  derivatives(rows - 1);
}

}  // namespace tavisk
