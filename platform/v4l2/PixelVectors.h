#pragma once

// AVX2 steps on eight BGRA pixels at a time and AVX-512 ones on sixteen, shared by the frame
// conversions and turns. Callers are functions of the same instruction set (chosen at run time).

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

// The AVX-512 parts of the x86-64-v4 level that the 512-bit steps use.
#define TAVISK_AVX512_VECTORS __attribute__((target("avx512f,avx512bw,avx512dq,avx512vl")))

namespace tavisk::platform {

__attribute__((target("avx2"))) inline __m256i reversedPixels(__m256i v) {
  return _mm256_permutevar8x32_epi32(v, _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0));
}

// Streaming stores write whole lines past the caches without reading them first: a frame is far
// larger than the caches and is read by someone else next.
template <bool kStream>
__attribute__((target("avx2"))) inline void storePixels(uint32_t* at, __m256i v) {
  if constexpr (kStream) {
    _mm256_stream_si256(reinterpret_cast<__m256i*>(at), v);
  } else {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), v);
  }
}

// Stores eight pixels that go to consecutive places, forwards or backwards from `at`.
template <bool kStream>
__attribute__((target("avx2"))) inline void storePixelRun(uint32_t* at, ptrdiff_t step, __m256i v) {
  if (step > 0) {
    storePixels<kStream>(at, v);
  } else {
    storePixels<kStream>(at - 7, reversedPixels(v));
  }
}

// Turns eight rows of eight pixels (or any 32-bit lanes) into their eight columns, in place;
// unrolled, so that the rows stay in registers.
__attribute__((target("avx2"))) inline void transposePixels(__m256i rows[8]) {
  __m256i t[8];
#pragma GCC unroll 8
  for (int k = 0; k < 8; k += 2) {
    t[k] = _mm256_unpacklo_epi32(rows[k], rows[k + 1]);
    t[k + 1] = _mm256_unpackhi_epi32(rows[k], rows[k + 1]);
  }
  __m256i u[8];
#pragma GCC unroll 8
  for (int k = 0; k < 8; k += 4) {
    u[k] = _mm256_unpacklo_epi64(t[k], t[k + 2]);
    u[k + 1] = _mm256_unpackhi_epi64(t[k], t[k + 2]);
    u[k + 2] = _mm256_unpacklo_epi64(t[k + 1], t[k + 3]);
    u[k + 3] = _mm256_unpackhi_epi64(t[k + 1], t[k + 3]);
  }
#pragma GCC unroll 8
  for (int c = 0; c < 4; ++c) {
    rows[c] = _mm256_permute2x128_si256(u[c], u[c + 4], 0x20);
    rows[c + 4] = _mm256_permute2x128_si256(u[c], u[c + 4], 0x31);
  }
}

// Turns eight 32-bit lanes of each of sixteen rows (`rows[r] + offset`) into their eight columns,
// each column one register of the sixteen rows in order. The rows are paired into registers so
// that the last step of the in-lane transposes leaves them in order.
[[gnu::always_inline]] TAVISK_AVX512_VECTORS inline void transposeSixteenRows(
    const uint8_t* const rows[16], size_t offset, __m512i columns[8]) {
  __m512i v[8];
#pragma GCC unroll 8
  for (int k = 0; k < 8; ++k) {
    const int top = k < 4 ? k : k + 4;  // rows k and k + 4, then k + 4 and k + 8
    v[k] = _mm512_inserti64x4(
        _mm512_castsi256_si512(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[top] + offset))),
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[top + 4] + offset)), 1);
  }
  __m512i t[8];
#pragma GCC unroll 8
  for (int k = 0; k < 8; k += 2) {
    t[k] = _mm512_unpacklo_epi32(v[k], v[k + 1]);
    t[k + 1] = _mm512_unpackhi_epi32(v[k], v[k + 1]);
  }
  __m512i u[8];
#pragma GCC unroll 8
  for (int k = 0; k < 8; k += 4) {
    u[k] = _mm512_unpacklo_epi64(t[k], t[k + 2]);
    u[k + 1] = _mm512_unpackhi_epi64(t[k], t[k + 2]);
    u[k + 2] = _mm512_unpacklo_epi64(t[k + 1], t[k + 3]);
    u[k + 3] = _mm512_unpackhi_epi64(t[k + 1], t[k + 3]);
  }
  // u[c] holds lane c of rows 0-3 (then lane c + 4, then both of rows 4-7) per 128-bit part,
  // u[c + 4] the same of rows 8-15.
#pragma GCC unroll 8
  for (int c = 0; c < 4; ++c) {
    columns[c] = _mm512_shuffle_i64x2(u[c], u[c + 4], 0x88);
    columns[c + 4] = _mm512_shuffle_i64x2(u[c], u[c + 4], 0xDD);
  }
}

}  // namespace tavisk::platform
