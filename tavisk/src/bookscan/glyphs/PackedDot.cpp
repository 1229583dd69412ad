#include "bookscan/glyphs/PackedDot.h"

#include "core/CpuClones.h"

namespace quendal::bookscan {

// Each loop runs first over a whole number of 32-element blocks: with a trip count known to be a
// multiple of the vector length, -O2's vectoriser turns it into multiply-add steps (it leaves a
// loop needing a tail alone); the tail follows one element at a time. Integer sums are exact, so
// the order does not change the result.

TAVISK_AVX2_CLONES int packedDot(const std::int16_t* a, const std::int16_t* b, int length) {
  const int whole = length & ~31;
  std::int32_t sum = 0;
  for (int i = 0; i < whole; ++i) sum += static_cast<std::int32_t>(a[i]) * b[i];
  for (int i = whole; i < length; ++i) sum += static_cast<std::int32_t>(a[i]) * b[i];
  return sum;
}

TAVISK_AVX512_CLONES void packedDots4(const std::int16_t* const queries[4], const std::int16_t* b,
                                      int length, int out[4]) {
  const std::int16_t* q0 = queries[0];
  const std::int16_t* q1 = queries[1];
  const std::int16_t* q2 = queries[2];
  const std::int16_t* q3 = queries[3];
  const int whole = length & ~31;
  std::int32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  const auto step = [&](int i) {
    const std::int32_t v = b[i];
    s0 += q0[i] * v;
    s1 += q1[i] * v;
    s2 += q2[i] * v;
    s3 += q3[i] * v;
  };
  for (int i = 0; i < whole; ++i) step(i);
  for (int i = whole; i < length; ++i) step(i);
  out[0] = s0;
  out[1] = s1;
  out[2] = s2;
  out[3] = s3;
}

}  // namespace quendal::bookscan
