#include "bookscan/surface/SourceRowSampler.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "bookscan/surface/PageSampling.h"

namespace quendal::bookscan {
namespace {

// Fractions are quantised to 1/1024 pixel; each kernel's four weights carry 11 fractional bits
// and sum to exactly 2048, so two passes stay within 32 bits (255 x 1.25^2 x 2^22 < 2^31).
constexpr int kRowFractionSteps = 1024;
constexpr int kRowWeightBits = 11;
constexpr int kRowWeightOne = 1 << kRowWeightBits;
constexpr int kRowValueShift = 2 * kRowWeightBits;
constexpr float kRowValueScale = 1.0f / static_cast<float>(1 << kRowValueShift);

using RowKernel = std::array<int32_t, 4>;
using RowKernelTable = std::array<RowKernel, kRowFractionSteps + 1>;

RowKernel quantiseRowKernel(const std::array<double, 4>& w) {
  RowKernel q{};
  int sum = 0, largest = 0;
  for (int i = 0; i < 4; ++i) {
    q[i] = static_cast<int32_t>(std::lround(w[i] * kRowWeightOne));
    sum += q[i];
    if (std::abs(w[i]) > std::abs(w[largest])) largest = i;
  }
  q[largest] += kRowWeightOne - sum;
  return q;
}

template <typename Weights>
RowKernelTable buildRowKernelTable(Weights weights) {
  RowKernelTable table{};
  for (int i = 0; i <= kRowFractionSteps; ++i)
    table[i] = quantiseRowKernel(weights(static_cast<double>(i) / kRowFractionSteps));
  return table;
}

const RowKernelTable& catmullRomTable() {
  static const RowKernelTable table = buildRowKernelTable([](double f) {
    const double f2 = f * f, f3 = f2 * f;
    return std::array<double, 4>{f2 - 0.5 * f - 0.5 * f3, 1 - 2.5 * f2 + 1.5 * f3,
                                 2 * f2 + 0.5 * f - 1.5 * f3, 0.5 * f3 - 0.5 * f2};
  });
  return table;
}

const RowKernelTable& smoothBlockTable() {
  static const RowKernelTable table = buildRowKernelTable([](double f) {
    return std::array<double, 4>{(1 - f) / 4, 0.5 - f / 4, f / 4 + 0.25, f / 4};
  });
  return table;
}

const RowKernelTable& bilinearTable() {
  static const RowKernelTable table = buildRowKernelTable([](double f) {
    return std::array<double, 4>{0, 1 - f, f, 0};
  });
  return table;
}

int rowFractionIndex(float f) { return static_cast<int>(f * kRowFractionSteps + 0.5f); }

// Whether any of the four bytes is zero.
bool rowHasZeroByte(uint32_t v) { return ((v - 0x01010101u) & ~v & 0x80808080u) != 0; }

// Four int32 lanes: blue, green, red and a lane whose value is never read.
typedef int32_t RowLanes __attribute__((vector_size(16)));

// Eight int32 lanes: a block row weighed with the Catmull-Rom kernel in the low half and with the
// smooth kernel in the high half, so that one multiply applies both vertical weights.
typedef int32_t RowLanePair __attribute__((vector_size(32)));
typedef float RowFloatLanes __attribute__((vector_size(16)));

// Per fraction, each tap's two weights spread over the lanes they multiply.
struct RowKernelPair {
  std::array<RowLanePair, 4> tap;
};
using RowKernelPairTable = std::array<RowKernelPair, kRowFractionSteps + 1>;

const RowKernelPairTable& cubicSmoothPairTable() {
  static const RowKernelPairTable table = [] {
    RowKernelPairTable pairs{};
    for (int i = 0; i <= kRowFractionSteps; ++i)
      for (int j = 0; j < 4; ++j) {
        const int32_t c = catmullRomTable()[i][j], m = smoothBlockTable()[i][j];
        pairs[i].tap[j] = RowLanePair{c, c, c, c, m, m, m, m};
      }
    return pairs;
  }();
  return table;
}

// Per fraction, the x kernels as 16-bit tap pairs for a multiply-add of neighbouring pixels:
// taps 0 and 1 and taps 2 and 3 of the Catmull-Rom kernel, then the same of the smooth one.
struct RowTapPairs {
  __m128i pair[4];
};
using RowTapPairTable = std::array<RowTapPairs, kRowFractionSteps + 1>;

const RowTapPairTable& cubicSmoothTapPairTable() {
  static const RowTapPairTable table = [] {
    RowTapPairTable pairs{};
    for (int i = 0; i <= kRowFractionSteps; ++i) {
      const RowKernel& c = catmullRomTable()[i];
      const RowKernel& m = smoothBlockTable()[i];
      const auto spread = [](int32_t a, int32_t b) {
        return _mm_setr_epi16(static_cast<int16_t>(a), static_cast<int16_t>(b),
                              static_cast<int16_t>(a), static_cast<int16_t>(b),
                              static_cast<int16_t>(a), static_cast<int16_t>(b),
                              static_cast<int16_t>(a), static_cast<int16_t>(b));
      };
      pairs[i].pair[0] = spread(c[0], c[1]);
      pairs[i].pair[1] = spread(c[2], c[3]);
      pairs[i].pair[2] = spread(m[0], m[1]);
      pairs[i].pair[3] = spread(m[2], m[3]);
    }
    return pairs;
  }();
  return table;
}

// Four bytes from p as the low four 16-bit lanes.
[[gnu::always_inline]] inline __m128i rowWords(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, sizeof v);
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(v), _mm_setzero_si128());
}

[[gnu::always_inline]] inline RowLanes rowLaneMin(RowLanes a, RowLanes b) { return a < b ? a : b; }
[[gnu::always_inline]] inline RowLanes rowLaneMax(RowLanes a, RowLanes b) { return a < b ? b : a; }

// What the row kernel reads, gathered once for a whole row.
struct RowSource {
  const cv::Mat& source;
  const cv::Mat& mask;
  bool useMask;
  bool integerPath;  // BGR8 with no mask or a matching one
  bool detailBoost;
  const RowKernelPairTable& pairs = cubicSmoothPairTable();
  const RowTapPairTable& tapPairs = cubicSmoothTapPairTable();
  const RowKernelTable& bilinear = bilinearTable();
  const RowKernelTable& cubicY = catmullRomTable();
  const RowKernelTable& smoothY = smoothBlockTable();
};

// A position the integer kernel serves: inside the photograph with its 2 x 2 taps all allowed,
// a full-weight sample.
struct RowPosition {
  int x0, y0;
  float fx, fy, total;
  bool blockUsable;  // no source pixel of the 4 x 4 block masked out
};

// The block's sums in the order the pixel is finished from; lane 3 of each is never read.
struct RowBlockSums {
  RowLanes cubic, smooth;  // both kernels over the 4 x 4 block, 22 fractional bits
  RowLanes low, high;      // each channel's least and largest of the 2 x 2 neighbours
  RowLanes bilinear;       // the rounded bilinear colour of the 2 x 2 neighbours
};

// The detail boost, the clamp to the 2 x 2 neighbours, and the choice of the sharpened or the
// bilinear colour.
[[gnu::always_inline]] inline cv::Vec3b rowFinishedPixel(const RowSource& s, const RowBlockSums& b,
                                                         const RowPosition& p) {
  const float fx = p.fx, fy = p.fy;
  const RowLanes cubic = b.cubic, smooth = b.smooth, low = b.low, high = b.high;
  const RowLanes spread = high - low;
  const int range = std::max(std::max(spread[0], spread[1]), spread[2]);
  RowFloatLanes value = __builtin_convertvector(cubic, RowFloatLanes) * kRowValueScale;
  const bool boosted = s.detailBoost && (fx > 0.0001f || fy > 0.0001f);
  const float d = (0.587f * static_cast<float>(cubic[1] - smooth[1]) +
                   0.114f * static_cast<float>(cubic[0] - smooth[0]) +
                   0.299f * static_cast<float>(cubic[2] - smooth[2])) *
                  kRowValueScale;
  // maxss, not std::max: a compare and branch there mispredicts as often as the choice below.
  const float excess = _mm_cvtss_f32(_mm_max_ss(_mm_set_ss(std::abs(d) - 1), _mm_setzero_ps()));
  const float boost = std::copysign(std::min(excess * 0.35f, 5.0f), d);
  value += boosted ? boost : 0.0f;
  const RowFloatLanes lowF = __builtin_convertvector(low, RowFloatLanes);
  const RowFloatLanes highF = __builtin_convertvector(high, RowFloatLanes);
  value = value < lowF ? lowF : value;
  value = value > highF ? highF : value;
  // Clamped into 0..255, so adding a half and truncating rounds.
  const RowLanes sharpened = __builtin_convertvector(value + 0.5f, RowLanes);
  const bool cubicUsed = (range >= 12) & p.blockUsable;
  // Chosen by a lane mask: as a conditional the compiler branches around the sharpened value.
  const RowLanes use = RowLanes{0, 0, 0, 0} - static_cast<int32_t>(cubicUsed);
  const RowLanes chosen = (sharpened & use) | (b.bilinear & ~use);
  return cv::Vec3b(static_cast<uint8_t>(chosen[0]), static_cast<uint8_t>(chosen[1]),
                   static_cast<uint8_t>(chosen[2]));
}

// Both kernels and the bilinear sample are always worked out, the choice made by selection: in
// print the choice flips from pixel to pixel, and a branch on it mispredicts about as often.
[[gnu::always_inline]] inline cv::Vec3b rowInteriorPixel(const RowSource& s, const RowPosition& p) {
  const float fx = p.fx, fy = p.fy;
  const int x0 = p.x0, y0 = p.y0;
  const int qx = rowFractionIndex(fx), qy = rowFractionIndex(fy);
  const size_t step = s.source.step[0];
  const uint8_t* origin = s.source.ptr<uint8_t>(y0 - 1) + 3 * (x0 - 1);
  const RowTapPairs& kx = s.tapPairs[qx];
  const RowKernelPair& ky = s.pairs[qy];
  RowLanes centre[2][2];
  RowLanePair sum = {0, 0, 0, 0, 0, 0, 0, 0};
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) {
    const uint8_t* row = origin + i * step;
    // Words b0 g0 r0 b1 / b1 g1 r1 b2 / b2 g2 r2 b3 / b3 g3 r3 (the last read from one byte
    // early so as not to pass the row), interleaved into pixel pairs b0 b1 g0 g1 r0 r1 ...
    const __m128i w0 = rowWords(row), w1 = rowWords(row + 3), w2 = rowWords(row + 6),
                  w3 = _mm_srli_si128(rowWords(row + 8), 2);
    if (i == 1 || i == 2) {
      centre[i - 1][0] = reinterpret_cast<RowLanes>(_mm_unpacklo_epi16(w1, _mm_setzero_si128()));
      centre[i - 1][1] = reinterpret_cast<RowLanes>(_mm_unpacklo_epi16(w2, _mm_setzero_si128()));
    }
    const __m128i first = _mm_unpacklo_epi16(w0, w1), second = _mm_unpacklo_epi16(w2, w3);
    const RowLanes cubic = reinterpret_cast<RowLanes>(
        _mm_add_epi32(_mm_madd_epi16(first, kx.pair[0]), _mm_madd_epi16(second, kx.pair[1])));
    const RowLanes smooth = reinterpret_cast<RowLanes>(
        _mm_add_epi32(_mm_madd_epi16(first, kx.pair[2]), _mm_madd_epi16(second, kx.pair[3])));
    sum += ky.tap[i] * __builtin_shufflevector(cubic, smooth, 0, 1, 2, 3, 4, 5, 6, 7);
  }
  const RowLanes low =
      rowLaneMin(rowLaneMin(centre[0][0], centre[0][1]), rowLaneMin(centre[1][0], centre[1][1]));
  const RowLanes high =
      rowLaneMax(rowLaneMax(centre[0][0], centre[0][1]), rowLaneMax(centre[1][0], centre[1][1]));
  const int32_t bx1 = s.bilinear[qx][1], bx2 = s.bilinear[qx][2];
  const int32_t by1 = s.bilinear[qy][1], by2 = s.bilinear[qy][2];
  const RowLanes bilinear =
      (by1 * (bx1 * centre[0][0] + bx2 * centre[0][1]) +
       by2 * (bx1 * centre[1][0] + bx2 * centre[1][1]) + (1 << (kRowValueShift - 1))) >>
      kRowValueShift;

  const RowLanes cubic = {sum[0], sum[1], sum[2], sum[3]};
  const RowLanes smooth = {sum[4], sum[5], sum[6], sum[7]};
  return rowFinishedPixel(s, {cubic, smooth, low, high, bilinear}, p);
}

// The same sums with two block rows to a 256-bit vector, each row's words picked out of one
// 16-byte read by byte shuffles. The read passes the block by four bytes: only where
// x0 + 5 <= the photo's width.
__attribute__((target("avx2"), always_inline)) inline RowBlockSums rowBlockSumsAvx2(
    const RowSource& s, const RowPosition& p) {
  const float fx = p.fx, fy = p.fy;
  const int x0 = p.x0, y0 = p.y0;
  const int qx = rowFractionIndex(fx), qy = rowFractionIndex(fy);
  const size_t step = s.source.step[0];
  const uint8_t* origin = s.source.ptr<uint8_t>(y0 - 1) + 3 * (x0 - 1);
  const auto* row0 = reinterpret_cast<const __m128i*>(origin);
  const auto* row1 = reinterpret_cast<const __m128i*>(origin + step);
  const auto* row2 = reinterpret_cast<const __m128i*>(origin + 2 * step);
  const auto* row3 = reinterpret_cast<const __m128i*>(origin + 3 * step);
  const __m256i upper = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(row0)),
                                                _mm_loadu_si128(row1), 1);
  const __m256i lower = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(row2)),
                                                _mm_loadu_si128(row3), 1);
  // Pixel pairs as words: taps 0 and 1 (b0 b1 g0 g1 r0 r1), taps 2 and 3, and the centre taps
  // 1 and 2; the fourth pair zero.
  const __m256i first = _mm256_setr_epi8(0, -1, 3, -1, 1, -1, 4, -1, 2, -1, 5, -1, -1, -1, -1, -1,
                                         0, -1, 3, -1, 1, -1, 4, -1, 2, -1, 5, -1, -1, -1, -1, -1);
  const __m256i second =
      _mm256_setr_epi8(6, -1, 9, -1, 7, -1, 10, -1, 8, -1, 11, -1, -1, -1, -1, -1, 6, -1, 9, -1, 7,
                       -1, 10, -1, 8, -1, 11, -1, -1, -1, -1, -1);
  const __m256i middle = _mm256_setr_epi8(3, -1, 6, -1, 4, -1, 7, -1, 5, -1, 8, -1, -1, -1, -1, -1,
                                          3, -1, 6, -1, 4, -1, 7, -1, 5, -1, 8, -1, -1, -1, -1, -1);
  const RowTapPairs& kx = s.tapPairs[qx];
  const __m256i cubicFirst = _mm256_broadcastsi128_si256(kx.pair[0]);
  const __m256i cubicSecond = _mm256_broadcastsi128_si256(kx.pair[1]);
  const __m256i smoothFirst = _mm256_broadcastsi128_si256(kx.pair[2]);
  const __m256i smoothSecond = _mm256_broadcastsi128_si256(kx.pair[3]);
  const __m256i upperFirst = _mm256_shuffle_epi8(upper, first);
  const __m256i upperSecond = _mm256_shuffle_epi8(upper, second);
  const __m256i lowerFirst = _mm256_shuffle_epi8(lower, first);
  const __m256i lowerSecond = _mm256_shuffle_epi8(lower, second);
  const __m256i cubicUpper = _mm256_add_epi32(_mm256_madd_epi16(upperFirst, cubicFirst),
                                              _mm256_madd_epi16(upperSecond, cubicSecond));
  const __m256i cubicLower = _mm256_add_epi32(_mm256_madd_epi16(lowerFirst, cubicFirst),
                                              _mm256_madd_epi16(lowerSecond, cubicSecond));
  const __m256i smoothUpper = _mm256_add_epi32(_mm256_madd_epi16(upperFirst, smoothFirst),
                                               _mm256_madd_epi16(upperSecond, smoothSecond));
  const __m256i smoothLower = _mm256_add_epi32(_mm256_madd_epi16(lowerFirst, smoothFirst),
                                               _mm256_madd_epi16(lowerSecond, smoothSecond));
  // The vertical taps of rows 0 and 1, and of rows 2 and 3, one to each half. Integer sums, so
  // the same totals in any order.
  const __m256i evenTaps = _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1);
  const __m256i oddTaps = _mm256_setr_epi32(2, 2, 2, 2, 3, 3, 3, 3);
  const __m256i cubicY = _mm256_castsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.cubicY[qy].data())));
  const __m256i smoothY = _mm256_castsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.smoothY[qy].data())));
  const __m256i cubicRows = _mm256_add_epi32(
      _mm256_mullo_epi32(cubicUpper, _mm256_permutevar8x32_epi32(cubicY, evenTaps)),
      _mm256_mullo_epi32(cubicLower, _mm256_permutevar8x32_epi32(cubicY, oddTaps)));
  const __m256i smoothRows = _mm256_add_epi32(
      _mm256_mullo_epi32(smoothUpper, _mm256_permutevar8x32_epi32(smoothY, evenTaps)),
      _mm256_mullo_epi32(smoothLower, _mm256_permutevar8x32_epi32(smoothY, oddTaps)));
  const __m128i cubic =
      _mm_add_epi32(_mm256_castsi256_si128(cubicRows), _mm256_extracti128_si256(cubicRows, 1));
  const __m128i smooth =
      _mm_add_epi32(_mm256_castsi256_si128(smoothRows), _mm256_extracti128_si256(smoothRows, 1));

  // The 2 x 2 neighbours: the centre pairs of block rows 1 and 2.
  const __m128i top = _mm256_extracti128_si256(_mm256_shuffle_epi8(upper, middle), 1);
  const __m128i bottom = _mm256_castsi256_si128(_mm256_shuffle_epi8(lower, middle));
  const __m128i least = _mm_min_epi16(top, bottom), most = _mm_max_epi16(top, bottom);
  // Each pair's other word shifted in as zero: the least is then the whole lane, the largest
  // keeps its high word.
  const __m128i low = _mm_min_epi16(least, _mm_srli_epi32(least, 16));
  const __m128i high =
      _mm_and_si128(_mm_max_epi16(most, _mm_srli_epi32(most, 16)), _mm_set1_epi32(0xFFFF));
  const int32_t bx1 = s.bilinear[qx][1], bx2 = s.bilinear[qx][2];
  const __m128i bx = _mm_set1_epi32(
      static_cast<int32_t>((static_cast<uint32_t>(bx2) << 16) | static_cast<uint32_t>(bx1)));
  const __m128i by1 = _mm_set1_epi32(s.bilinear[qy][1]), by2 = _mm_set1_epi32(s.bilinear[qy][2]);
  const __m128i bilinear =
      _mm_srai_epi32(_mm_add_epi32(_mm_add_epi32(_mm_mullo_epi32(by1, _mm_madd_epi16(top, bx)),
                                                 _mm_mullo_epi32(by2, _mm_madd_epi16(bottom, bx))),
                                   _mm_set1_epi32(1 << (kRowValueShift - 1))),
                     kRowValueShift);
  return {reinterpret_cast<RowLanes>(cubic), reinterpret_cast<RowLanes>(smooth),
          reinterpret_cast<RowLanes>(low), reinterpret_cast<RowLanes>(high),
          reinterpret_cast<RowLanes>(bilinear)};
}

#define ROW_AVX2 __attribute__((target("avx2"), always_inline)) inline

ROW_AVX2 __m256i rowPairLanes(RowLanes first, RowLanes second) {
  return _mm256_set_m128i(reinterpret_cast<__m128i>(second), reinterpret_cast<__m128i>(first));
}

// rowFinishedPixel of two pixels, one to each half of the vectors, step for step.
ROW_AVX2 void rowFinishedPairAvx2(const RowSource& s, const RowBlockSums& a, const RowBlockSums& b,
                                  const RowPosition& p, const RowPosition& q, cv::Vec3b* out) {
  const __m256i cubic = rowPairLanes(a.cubic, b.cubic), smooth = rowPairLanes(a.smooth, b.smooth);
  const __m256i low = rowPairLanes(a.low, b.low), high = rowPairLanes(a.high, b.high);
  const __m256 scale = _mm256_set1_ps(kRowValueScale);
  __m256 value = _mm256_mul_ps(_mm256_cvtepi32_ps(cubic), scale);
  // (0.587 g + 0.114 b) + 0.299 r of the kernels' difference, in lane 0 of each half.
  const __m256 weighted =
      _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_sub_epi32(cubic, smooth)),
                    _mm256_setr_ps(0.114f, 0.587f, 0.299f, 0, 0.114f, 0.587f, 0.299f, 0));
  const __m256 luma =
      _mm256_add_ps(_mm256_add_ps(_mm256_permute_ps(weighted, _MM_SHUFFLE(1, 1, 1, 1)),
                                  _mm256_permute_ps(weighted, _MM_SHUFFLE(0, 0, 0, 0))),
                    _mm256_permute_ps(weighted, _MM_SHUFFLE(2, 2, 2, 2)));
  const __m256 d = _mm256_mul_ps(luma, scale);
  const __m256 sign = _mm256_and_ps(d, _mm256_set1_ps(-0.0f));
  const __m256 excess =
      _mm256_max_ps(_mm256_sub_ps(_mm256_andnot_ps(_mm256_set1_ps(-0.0f), d), _mm256_set1_ps(1)),
                    _mm256_setzero_ps());
  const __m256 size =
      _mm256_min_ps(_mm256_mul_ps(excess, _mm256_set1_ps(0.35f)), _mm256_set1_ps(5.0f));
  const auto boosted = [&s](const RowPosition& r) {
    return s.detailBoost && (r.fx > 0.0001f || r.fy > 0.0001f) ? -1 : 0;
  };
  const int boostFirst = boosted(p), boostSecond = boosted(q);
  const __m256 boostLanes =
      _mm256_castsi256_ps(_mm256_setr_epi32(boostFirst, boostFirst, boostFirst, boostFirst,
                                            boostSecond, boostSecond, boostSecond, boostSecond));
  value = _mm256_add_ps(value, _mm256_and_ps(_mm256_or_ps(size, sign), boostLanes));
  const __m256 lowF = _mm256_cvtepi32_ps(low), highF = _mm256_cvtepi32_ps(high);
  value = _mm256_blendv_ps(value, lowF, _mm256_cmp_ps(value, lowF, _CMP_LT_OQ));
  value = _mm256_blendv_ps(value, highF, _mm256_cmp_ps(value, highF, _CMP_GT_OQ));
  const __m256i sharpened = _mm256_cvttps_epi32(_mm256_add_ps(value, _mm256_set1_ps(0.5f)));
  // The largest channel spread of each pixel, in lane 0 of its half, then spread over the half.
  const __m256i spread = _mm256_sub_epi32(high, low);
  const __m256i widest = _mm256_max_epi32(
      _mm256_max_epi32(spread, _mm256_shuffle_epi32(spread, _MM_SHUFFLE(1, 1, 1, 1))),
      _mm256_shuffle_epi32(spread, _MM_SHUFFLE(2, 2, 2, 2)));
  const __m256i wideEnough = _mm256_shuffle_epi32(_mm256_cmpgt_epi32(widest, _mm256_set1_epi32(11)),
                                                  _MM_SHUFFLE(0, 0, 0, 0));
  const int usableFirst = -static_cast<int32_t>(p.blockUsable);
  const int usableSecond = -static_cast<int32_t>(q.blockUsable);
  const __m256i use = _mm256_and_si256(
      wideEnough, _mm256_setr_epi32(usableFirst, usableFirst, usableFirst, usableFirst,
                                    usableSecond, usableSecond, usableSecond, usableSecond));
  const __m256i chosen = _mm256_blendv_epi8(rowPairLanes(a.bilinear, b.bilinear), sharpened, use);
  // Each half's three channel bytes to its first three bytes.
  const __m256i bytes = _mm256_shuffle_epi8(
      chosen, _mm256_setr_epi8(0, 4, 8, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 4, 8,
                               -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1));
  const uint64_t first = static_cast<uint32_t>(_mm256_extract_epi32(bytes, 0));
  const uint64_t second = static_cast<uint32_t>(_mm256_extract_epi32(bytes, 4));
  const uint64_t both = first | (second << 24);
  std::memcpy(reinterpret_cast<uint8_t*>(out), &both, 6);
}

[[gnu::always_inline]] inline bool rowIntegerPosition(const RowSource& s, float x, float y,
                                                      RowPosition& p) {
  if (!s.integerPath || !(x >= 1 && y >= 1 && x < static_cast<float>(s.source.cols - 2) &&
                          y < static_cast<float>(s.source.rows - 2)))
    return false;
  p.x0 = static_cast<int>(x), p.y0 = static_cast<int>(y);
  p.fx = x - static_cast<float>(p.x0), p.fy = y - static_cast<float>(p.y0);
  // The mask of the whole block, four bytes a row (x0 - 1 .. x0 + 2 lie inside here): the 2 x 2
  // taps are bytes 1 and 2 of its rows 1 and 2.
  bool tapsAllowed = true;
  p.blockUsable = true;
  if (s.useMask) {
    uint32_t rows[4];
    for (int i = 0; i < 4; ++i)
      std::memcpy(&rows[i], s.mask.ptr<uint8_t>(p.y0 - 1 + i) + p.x0 - 1, sizeof rows[i]);
    tapsAllowed = ((rows[1] & 0xFF00u) != 0) & ((rows[1] & 0xFF0000u) != 0) &
                  ((rows[2] & 0xFF00u) != 0) & ((rows[2] & 0xFF0000u) != 0);
    p.blockUsable = !(rowHasZeroByte(rows[0]) | rowHasZeroByte(rows[1]) | rowHasZeroByte(rows[2]) |
                      rowHasZeroByte(rows[3]));
  }
  // The weight exactly as the masked bilinear sample sums it.
  const float fx = p.fx, fy = p.fy;
  p.total = std::min((1 - fx) * (1 - fy) + fx * (1 - fy) + (1 - fx) * fy + fx * fy, 1.0f);
  return tapsAllowed && p.total >= 0.999999f;
}

// Any other position, by the per-pixel sampler; counts a weak weight.
[[gnu::always_inline]] inline void rowPixelSampled(const RowSource& s, float x, float y,
                                                   cv::Vec3b& pixel, float& weight, int& weak) {
  const std::array<float, 4> sample = sampleSourcePixel(s.source, s.mask, x, y, s.detailBoost);
  weight = sample[3];
  if (sample[3] < 0.999f) ++weak;
  pixel = cv::Vec3b(cv::saturate_cast<uint8_t>(sample[0]), cv::saturate_cast<uint8_t>(sample[1]),
                    cv::saturate_cast<uint8_t>(sample[2]));
}

// The whole row on the baseline instruction set.
int sampleSourceRowBaseline(const RowSource& s, const float* xs, const float* ys, int count,
                            cv::Vec3b* pixels, float* weights) {
  int weak = 0;
  RowPosition p;
  for (int c = 0; c < count; ++c) {
    if (rowIntegerPosition(s, xs[c], ys[c], p)) {
      pixels[c] = rowInteriorPixel(s, p);
      weights[c] = p.total;
    } else {
      rowPixelSampled(s, xs[c], ys[c], pixels[c], weights[c], weak);
    }
  }
  return weak;
}

// The whole row with AVX2, the same bytes.
__attribute__((target("avx2"))) int sampleSourceRowAvx2(const RowSource& s, const float* xs,
                                                        const float* ys, int count,
                                                        cv::Vec3b* pixels, float* weights) {
  const int lastWide = s.source.cols - 5;
  int weak = 0;
  RowPosition p, q;
  for (int c = 0; c < count; ++c) {
    if (!rowIntegerPosition(s, xs[c], ys[c], p)) {
      rowPixelSampled(s, xs[c], ys[c], pixels[c], weights[c], weak);
    } else if (p.x0 > lastWide) {
      pixels[c] = rowInteriorPixel(s, p);
      weights[c] = p.total;
    } else if (c + 1 < count && rowIntegerPosition(s, xs[c + 1], ys[c + 1], q) &&
               q.x0 <= lastWide) {
      // Two wide pixels finished together.
      rowFinishedPairAvx2(s, rowBlockSumsAvx2(s, p), rowBlockSumsAvx2(s, q), p, q, pixels + c);
      weights[c] = p.total;
      weights[c + 1] = q.total;
      ++c;
    } else {
      pixels[c] = rowFinishedPixel(s, rowBlockSumsAvx2(s, p), p);
      weights[c] = p.total;
    }
  }
  return weak;
}

}  // namespace

SourceRowSampler::SourceRowSampler(const cv::Mat& source, const cv::Mat& mask, bool detailBoost)
    : source_(source),
      mask_(mask),
      useMask_(!mask.empty()),
      maskMatches_(mask.type() == CV_8UC1 && mask.size() == source.size()),
      detailBoost_(detailBoost) {}

int SourceRowSampler::sampleRow(const float* xs, const float* ys, int count, cv::Vec3b* pixels,
                                float* weights) const {
  const RowSource s{source_, mask_, useMask_,
                    source_.type() == CV_8UC3 && (!useMask_ || maskMatches_), detailBoost_};
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2 ? sampleSourceRowAvx2(s, xs, ys, count, pixels, weights)
              : sampleSourceRowBaseline(s, xs, ys, count, pixels, weights);
}

}  // namespace quendal::bookscan
