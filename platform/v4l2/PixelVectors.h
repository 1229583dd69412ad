#pragma once

// AVX2 steps on eight BGRA pixels at a time, shared by the frame conversions and turns. Callers
// are AVX2 functions themselves (chosen at run time).

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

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

}  // namespace tavisk::platform
