#pragma once

// The fixed-point BT.601 rule of the YUYV conversion (limited range, 20-bit fractions: the rule
// OpenCV's YUYV conversion uses) and its vector steps with AVX2 and AVX-512, shared by the
// conversion's copies. Callers are functions of the same instruction set (chosen at run time).

#include <immintrin.h>

#include <cstdint>

#include "v4l2/PixelVectors.h"

namespace tavisk::platform::yuyv {

// BT.601 limited range in 20-bit fixed point.
inline constexpr int kShift = 20;
inline constexpr int kHalf = 1 << (kShift - 1);
inline constexpr int kCy = 1220542;
inline constexpr int kCub = 2116026;
inline constexpr int kCug = -409993;
inline constexpr int kCvg = -852492;
inline constexpr int kCvr = 1673527;

// Makes the compiler forget the values of the constants, so that it keeps them in registers (or
// on the stack, read as operands) instead of building each again from an immediate at every use,
// two operations each, which it did where the quarter turn's blocks leave few registers free.
// Written in each vector width's constructor, whose instruction set the operands need (clang
// checks them against the enclosing function's).
#define TAVISK_HIDE_YUYV_CONSTANTS()                                                          \
  asm(""                                                                                      \
      : "+v"(lumaFloor), "+v"(lowByte), "+v"(cy), "+v"(cub), "+v"(cug), "+v"(cvg), "+v"(cvr), \
        "+v"(blue), "+v"(green), "+v"(red), "+v"(opaque), "+v"(interleave))

// The constants of the vector conversion, loaded once per call. It works on YUYV pairs held one
// per 32-bit lane (Y0 | U << 8 | Y1 << 16 | V << 24), the chroma offsets of 128 folded into the
// constant terms, so the lane bytes need no unpacking shuffles.
struct PairVectors {
  __m256i lumaFloor, lowByte, cy, cub, cug, cvg, cvr, blue, green, red, opaque, interleave;

  __attribute__((target("avx2"))) PairVectors()
      : lumaFloor(_mm256_set1_epi32(0x00100010)),  // 16 off both lumas, saturating at 0
        lowByte(_mm256_set1_epi32(0xFF)),
        cy(_mm256_set1_epi32(kCy)),
        cub(_mm256_set1_epi32(kCub)),
        cug(_mm256_set1_epi32(kCug)),
        cvg(_mm256_set1_epi32(kCvg)),
        cvr(_mm256_set1_epi32(kCvr)),
        blue(_mm256_set1_epi32(kHalf - 128 * kCub)),
        green(_mm256_set1_epi32(kHalf - 128 * (kCug + kCvg))),
        red(_mm256_set1_epi32(kHalf - 128 * kCvr)),
        opaque(_mm256_set1_epi32(255)),
        // Per 128-bit lane: four blues, greens, reds and alphas into four pixels.
        interleave(_mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8,
                                    12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15)) {
    TAVISK_HIDE_YUYV_CONSTANTS();
  }
};

// One pixel per lane from its luma term and the chroma terms of its pair; the two packs clamp.
__attribute__((target("avx2"))) inline __m256i pixelsOf(const PairVectors& k, __m256i luma,
                                                        __m256i blue, __m256i green, __m256i red) {
  const __m256i b = _mm256_srai_epi32(_mm256_add_epi32(luma, blue), kShift);
  const __m256i g = _mm256_srai_epi32(_mm256_add_epi32(luma, green), kShift);
  const __m256i r = _mm256_srai_epi32(_mm256_add_epi32(luma, red), kShift);
  const __m256i planes =
      _mm256_packus_epi16(_mm256_packs_epi32(b, g), _mm256_packs_epi32(r, k.opaque));
  return _mm256_shuffle_epi8(planes, k.interleave);
}

// Eight pairs, one per lane: the first pixels of the pairs in `first`, the second in `second`,
// in the order of the lanes.
__attribute__((target("avx2"))) inline void convertPairLanes(const PairVectors& k, __m256i pairs,
                                                             __m256i& first, __m256i& second) {
  const __m256i s = _mm256_subs_epu8(pairs, k.lumaFloor);
  const __m256i y0 = _mm256_mullo_epi32(_mm256_and_si256(s, k.lowByte), k.cy);
  const __m256i y1 =
      _mm256_mullo_epi32(_mm256_and_si256(_mm256_srli_epi32(s, 16), k.lowByte), k.cy);
  const __m256i u = _mm256_and_si256(_mm256_srli_epi32(s, 8), k.lowByte);
  const __m256i v = _mm256_srli_epi32(s, 24);
  const __m256i blue = _mm256_add_epi32(_mm256_mullo_epi32(u, k.cub), k.blue);
  const __m256i red = _mm256_add_epi32(_mm256_mullo_epi32(v, k.cvr), k.red);
  const __m256i green = _mm256_add_epi32(
      _mm256_add_epi32(_mm256_mullo_epi32(u, k.cug), _mm256_mullo_epi32(v, k.cvg)), k.green);
  first = pixelsOf(k, y0, blue, green, red);
  second = pixelsOf(k, y1, blue, green, red);
}

// Sixteen pixels from 32 bytes of YUYV: pixels 0-7 in `first`, 8-15 in `second`.
__attribute__((target("avx2"))) inline void convertSixteen(const PairVectors& k,
                                                           const uint8_t* yuyv, __m256i& first,
                                                           __m256i& second) {
  __m256i even, odd;  // pixels 0, 2, .. 14 and 1, 3, .. 15
  convertPairLanes(k, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(yuyv)), even, odd);
  const __m256i low = _mm256_unpacklo_epi32(even, odd);   // pixels 0-3 and 8-11
  const __m256i high = _mm256_unpackhi_epi32(even, odd);  // pixels 4-7 and 12-15
  first = _mm256_permute2x128_si256(low, high, 0x20);
  second = _mm256_permute2x128_si256(low, high, 0x31);
}

// The same conversion on sixteen pairs at a time.
struct WidePairVectors {
  __m512i lumaFloor, lowByte, cy, cub, cug, cvg, cvr, blue, green, red, opaque, interleave;

  TAVISK_AVX512_VECTORS WidePairVectors()
      : lumaFloor(_mm512_set1_epi32(0x00100010)),
        lowByte(_mm512_set1_epi32(0xFF)),
        cy(_mm512_set1_epi32(kCy)),
        cub(_mm512_set1_epi32(kCub)),
        cug(_mm512_set1_epi32(kCug)),
        cvg(_mm512_set1_epi32(kCvg)),
        cvr(_mm512_set1_epi32(kCvr)),
        blue(_mm512_set1_epi32(kHalf - 128 * kCub)),
        green(_mm512_set1_epi32(kHalf - 128 * (kCug + kCvg))),
        red(_mm512_set1_epi32(kHalf - 128 * kCvr)),
        opaque(_mm512_set1_epi32(255)),
        interleave(_mm512_broadcast_i32x4(
            _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15))) {
    TAVISK_HIDE_YUYV_CONSTANTS();
  }
};

TAVISK_AVX512_VECTORS inline __m512i pixelsOf(const WidePairVectors& k, __m512i luma, __m512i blue,
                                              __m512i green, __m512i red) {
  const __m512i b = _mm512_srai_epi32(_mm512_add_epi32(luma, blue), kShift);
  const __m512i g = _mm512_srai_epi32(_mm512_add_epi32(luma, green), kShift);
  const __m512i r = _mm512_srai_epi32(_mm512_add_epi32(luma, red), kShift);
  const __m512i planes =
      _mm512_packus_epi16(_mm512_packs_epi32(b, g), _mm512_packs_epi32(r, k.opaque));
  return _mm512_shuffle_epi8(planes, k.interleave);
}

TAVISK_AVX512_VECTORS inline void convertPairLanes(const WidePairVectors& k, __m512i pairs,
                                                   __m512i& first, __m512i& second) {
  const __m512i s = _mm512_subs_epu8(pairs, k.lumaFloor);
  const __m512i y0 = _mm512_mullo_epi32(_mm512_and_si512(s, k.lowByte), k.cy);
  const __m512i y1 =
      _mm512_mullo_epi32(_mm512_and_si512(_mm512_srli_epi32(s, 16), k.lowByte), k.cy);
  const __m512i u = _mm512_and_si512(_mm512_srli_epi32(s, 8), k.lowByte);
  const __m512i v = _mm512_srli_epi32(s, 24);
  const __m512i blue = _mm512_add_epi32(_mm512_mullo_epi32(u, k.cub), k.blue);
  const __m512i red = _mm512_add_epi32(_mm512_mullo_epi32(v, k.cvr), k.red);
  const __m512i green = _mm512_add_epi32(
      _mm512_add_epi32(_mm512_mullo_epi32(u, k.cug), _mm512_mullo_epi32(v, k.cvg)), k.green);
  first = pixelsOf(k, y0, blue, green, red);
  second = pixelsOf(k, y1, blue, green, red);
}
}  // namespace tavisk::platform::yuyv
