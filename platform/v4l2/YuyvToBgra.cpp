#include "v4l2/YuyvToBgra.h"

#include <immintrin.h>

#include <algorithm>

namespace tavisk::platform {
namespace {

// BT.601 limited range in 20-bit fixed point.
constexpr int kShift = 20;
constexpr int kHalf = 1 << (kShift - 1);
constexpr int kCy = 1220542;
constexpr int kCub = 2116026;
constexpr int kCug = -409993;
constexpr int kCvg = -852492;
constexpr int kCvr = 1673527;

inline uint32_t channel(int value) {
  value >>= kShift;
  return static_cast<uint32_t>(std::clamp(value, 0, 255));
}

void convertPairs(const uint8_t* yuyv, uint32_t* bgra, uint32_t pairs) {
  for (uint32_t i = 0; i < pairs; ++i) {
    const uint8_t* pair = yuyv + 4 * i;
    const int y0 = std::max(0, pair[0] - 16) * kCy;
    const int u = pair[1] - 128;
    const int y1 = std::max(0, pair[2] - 16) * kCy;
    const int v = pair[3] - 128;
    const int r = kHalf + kCvr * v;
    const int g = kHalf + kCvg * v + kCug * u;
    const int b = kHalf + kCub * u;
    bgra[2 * i] = channel(y0 + b) | channel(y0 + g) << 8 | channel(y0 + r) << 16 | 0xFF000000u;
    bgra[2 * i + 1] = channel(y1 + b) | channel(y1 + g) << 8 | channel(y1 + r) << 16 | 0xFF000000u;
  }
}

// One colour plane of 16 pixels as saturated 16-bit values: the luma terms of pixels 0-3, 8-11
// (`yLo`) and 4-7, 12-15 (`yHi`) plus the chroma term of their pair.
__attribute__((target("avx2"))) inline __m256i planeOf(__m256i yLo, __m256i yHi, __m256i chroma) {
  const __m256i lo =
      _mm256_srai_epi32(_mm256_add_epi32(yLo, _mm256_unpacklo_epi32(chroma, chroma)), kShift);
  const __m256i hi =
      _mm256_srai_epi32(_mm256_add_epi32(yHi, _mm256_unpackhi_epi32(chroma, chroma)), kShift);
  return _mm256_packs_epi32(lo, hi);
}

__attribute__((target("avx2"))) void convertPairsAvx2(const uint8_t* yuyv, uint32_t* bgra,
                                                      uint32_t pairs) {
  const __m256i lowBytes = _mm256_set1_epi16(0xFF);
  const __m256i sixteen = _mm256_set1_epi16(16);
  const __m256i lowWords = _mm256_set1_epi32(0xFFFF);
  const __m256i center = _mm256_set1_epi32(128);
  const __m256i half = _mm256_set1_epi32(kHalf);
  const __m256i cy = _mm256_set1_epi32(kCy);
  const __m256i cub = _mm256_set1_epi32(kCub);
  const __m256i cug = _mm256_set1_epi32(kCug);
  const __m256i cvg = _mm256_set1_epi32(kCvg);
  const __m256i cvr = _mm256_set1_epi32(kCvr);
  const __m256i opaque = _mm256_set1_epi16(255);
  const __m256i zero = _mm256_setzero_si256();
  // Interleaves the two 8-byte halves of each 128-bit lane: x0 y0 x1 y1 ...
  const __m256i interleave = _mm256_setr_epi8(0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15,
                                              0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15);
  uint32_t i = 0;
  for (; i + 8 <= pairs; i += 8) {
    const __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(yuyv + 4 * i));
    const __m256i luma = _mm256_subs_epu16(_mm256_and_si256(in, lowBytes), sixteen);
    const __m256i chroma = _mm256_srli_epi16(in, 8);  // U | V << 16 for each pair
    const __m256i u = _mm256_sub_epi32(_mm256_and_si256(chroma, lowWords), center);
    const __m256i v = _mm256_sub_epi32(_mm256_srli_epi32(chroma, 16), center);
    const __m256i ruv = _mm256_add_epi32(half, _mm256_mullo_epi32(cvr, v));
    const __m256i guv = _mm256_add_epi32(
        half, _mm256_add_epi32(_mm256_mullo_epi32(cvg, v), _mm256_mullo_epi32(cug, u)));
    const __m256i buv = _mm256_add_epi32(half, _mm256_mullo_epi32(cub, u));
    const __m256i yLo = _mm256_mullo_epi32(_mm256_unpacklo_epi16(luma, zero), cy);
    const __m256i yHi = _mm256_mullo_epi32(_mm256_unpackhi_epi16(luma, zero), cy);
    const __m256i bg = _mm256_shuffle_epi8(
        _mm256_packus_epi16(planeOf(yLo, yHi, buv), planeOf(yLo, yHi, guv)), interleave);
    const __m256i ra =
        _mm256_shuffle_epi8(_mm256_packus_epi16(planeOf(yLo, yHi, ruv), opaque), interleave);
    const __m256i low = _mm256_unpacklo_epi16(bg, ra);   // pixels 0-3 and 8-11
    const __m256i high = _mm256_unpackhi_epi16(bg, ra);  // pixels 4-7 and 12-15
    auto* out = reinterpret_cast<__m256i*>(bgra + 2 * i);
    _mm256_storeu_si256(out, _mm256_permute2x128_si256(low, high, 0x20));
    _mm256_storeu_si256(out + 1, _mm256_permute2x128_si256(low, high, 0x31));
  }
  convertPairs(yuyv + 4 * i, bgra + 2 * i, pairs - i);
}

}  // namespace

void convertYuyvRowToBgra(const uint8_t* yuyv, uint8_t* bgra, uint32_t width) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  auto* pixels = reinterpret_cast<uint32_t*>(bgra);
  if (avx2) {
    convertPairsAvx2(yuyv, pixels, width / 2);
  } else {
    convertPairs(yuyv, pixels, width / 2);
  }
}

}  // namespace tavisk::platform
