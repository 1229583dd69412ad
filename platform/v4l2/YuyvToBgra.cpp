#include "v4l2/YuyvToBgra.h"

#include <immintrin.h>

#include <algorithm>
#include <cstddef>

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

// Pixel k of the row goes to first[k * step]: step 1 in order, -1 mirrored.
void convertPairs(const uint8_t* yuyv, uint32_t* first, ptrdiff_t step, uint32_t pairs) {
  for (uint32_t i = 0; i < pairs; ++i) {
    const uint8_t* pair = yuyv + 4 * i;
    const int y0 = std::max(0, pair[0] - 16) * kCy;
    const int u = pair[1] - 128;
    const int y1 = std::max(0, pair[2] - 16) * kCy;
    const int v = pair[3] - 128;
    const int r = kHalf + kCvr * v;
    const int g = kHalf + kCvg * v + kCug * u;
    const int b = kHalf + kCub * u;
    first[2 * i * step] =
        channel(y0 + b) | channel(y0 + g) << 8 | channel(y0 + r) << 16 | 0xFF000000u;
    first[(2 * i + 1) * step] =
        channel(y1 + b) | channel(y1 + g) << 8 | channel(y1 + r) << 16 | 0xFF000000u;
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

// Streaming stores write whole lines past the caches without reading them first.
template <bool kStream>
__attribute__((target("avx2"))) inline void store8(uint32_t* at, __m256i v) {
  if constexpr (kStream) {
    _mm256_stream_si256(reinterpret_cast<__m256i*>(at), v);
  } else {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), v);
  }
}

template <bool kMirror, bool kStream>
__attribute__((target("avx2"))) void convertAvx2(const uint8_t* yuyvRows, size_t yuyvStride,
                                                 const BgraRows& target, uint32_t width,
                                                 uint32_t rows) {
  const uint32_t pairs = width / 2;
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
  const __m256i reverse = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
  for (uint32_t row = 0; row < rows; ++row) {
    const uint8_t* yuyv = yuyvRows + row * yuyvStride;
    auto* bgra =
        reinterpret_cast<uint32_t*>(target.first + static_cast<ptrdiff_t>(row) * target.stride);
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
      const __m256i low = _mm256_unpacklo_epi16(bg, ra);                 // pixels 0-3 and 8-11
      const __m256i high = _mm256_unpackhi_epi16(bg, ra);                // pixels 4-7 and 12-15
      const __m256i first = _mm256_permute2x128_si256(low, high, 0x20);  // pixels 0-7
      const __m256i second = _mm256_permute2x128_si256(low, high, 0x31);
      if constexpr (kMirror) {
        uint32_t* out = bgra + width - 2 * i - 16;
        store8<kStream>(out, _mm256_permutevar8x32_epi32(second, reverse));
        store8<kStream>(out + 8, _mm256_permutevar8x32_epi32(first, reverse));
      } else {
        store8<kStream>(bgra + 2 * i, first);
        store8<kStream>(bgra + 2 * i + 8, second);
      }
    }
    if constexpr (kMirror) {
      convertPairs(yuyv + 4 * i, bgra + width - 1 - 2 * i, -1, pairs - i);
    } else {
      convertPairs(yuyv + 4 * i, bgra + 2 * i, 1, pairs - i);
    }
  }
  if constexpr (kStream) _mm_sfence();  // streamed lines are seen by whoever reads them next
}

}  // namespace

void convertYuyvToBgra(const uint8_t* yuyv, size_t yuyvStride, const BgraRows& target,
                       uint32_t width, uint32_t rows) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (!avx2) {
    for (uint32_t row = 0; row < rows; ++row) {
      auto* bgra =
          reinterpret_cast<uint32_t*>(target.first + static_cast<ptrdiff_t>(row) * target.stride);
      if (target.mirrored) {
        convertPairs(yuyv + row * yuyvStride, bgra + width - 1, -1, width / 2);
      } else {
        convertPairs(yuyv + row * yuyvStride, bgra, 1, width / 2);
      }
    }
    return;
  }
  // Streaming needs every run of eight pixels on a 32-byte boundary.
  const bool stream = target.streamed && reinterpret_cast<uintptr_t>(target.first) % 32 == 0 &&
                      target.stride % 32 == 0 && width % 8 == 0;
  if (target.mirrored) {
    stream ? convertAvx2<true, true>(yuyv, yuyvStride, target, width, rows)
           : convertAvx2<true, false>(yuyv, yuyvStride, target, width, rows);
  } else {
    stream ? convertAvx2<false, true>(yuyv, yuyvStride, target, width, rows)
           : convertAvx2<false, false>(yuyv, yuyvStride, target, width, rows);
  }
}

}  // namespace tavisk::platform
