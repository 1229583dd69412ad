#pragma once

#include <immintrin.h>

namespace dewarping {

// floatHypot of four steps (ux, uy) at once, to the bit: the floats' squares summed in double
// and rounded once. floatHypot hands steps that are not finite to the library, so finite is
// cleared where one of lanes 0 .. 2 is not and the caller takes the scalar path.
__attribute__((target("avx2"), always_inline)) inline __m128 snakeStepLengthsAvx2(__m256d ux,
                                                                                  __m256d uy,
                                                                                  bool& finite) {
  const __m128 fx = _mm256_cvtpd_ps(ux);
  const __m128 fy = _mm256_cvtpd_ps(uy);
  const __m128 zero = _mm_setzero_ps();
  const __m128 both =
      _mm_and_ps(_mm_cmpeq_ps(_mm_sub_ps(fx, fx), zero), _mm_cmpeq_ps(_mm_sub_ps(fy, fy), zero));
  finite = finite && (_mm_movemask_ps(both) & 7) == 7;
  const __m256d dx = _mm256_cvtps_pd(fx);
  const __m256d dy = _mm256_cvtps_pd(fy);
  return _mm256_cvtpd_ps(
      _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy))));
}

}  // namespace dewarping
