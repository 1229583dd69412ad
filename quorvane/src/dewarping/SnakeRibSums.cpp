/*
 * Adds up a snake's external energy for eight pairs of end ribs in one walk over the nodes. The
 * AVX2 path gives each pair a lane and the plain path loops over the pairs at each node; sum
 * chooses between them through vectorAvailable. Both round after the same operations in the same
 * order, so the pair that adjustRibs finds cheapest doesn't depend on the processor.
 */
#include "dewarping/SnakeRibSums.h"

#include <immintrin.h>

#include <cstdint>

#include "dewarping/DewarpVectorRows.h"

namespace dewarping {

namespace {

// Eight samples at once, each the scalar sampler's to the bit: the same float steps in the
// same order, no fused multiply-adds (AVX2 alone does not enable them). Lanes outside the
// bounds read nothing and give 0.
__attribute__((target("avx2"), always_inline)) inline __m256 snakeSampleAvx2(
    const SnakeGridView& grid, __m256 x, __m256 y) {
  const __m256 zero = _mm256_setzero_ps();
  // Ordered compares are false for NaN, so a NaN coordinate counts as outside too.
  const __m256 inside = _mm256_and_ps(
      _mm256_and_ps(_mm256_cmp_ps(x, zero, _CMP_GE_OQ), _mm256_cmp_ps(y, zero, _CMP_GE_OQ)),
      _mm256_and_ps(_mm256_cmp_ps(x, _mm256_set1_ps(grid.xLimit), _CMP_LT_OQ),
                    _mm256_cmp_ps(y, _mm256_set1_ps(grid.yLimit), _CMP_LT_OQ)));
  // Truncation equals rounding down here because lanes inside have no negative coordinate. Lanes
  // outside may get a meaningless index, which the masked gathers never read.
  const __m256i x0 = _mm256_cvttps_epi32(x);
  const __m256i y0 = _mm256_cvttps_epi32(y);
  const __m256 ax = _mm256_sub_ps(x, _mm256_cvtepi32_ps(x0));
  const __m256 ay = _mm256_sub_ps(y, _mm256_cvtepi32_ps(y0));
  const __m256i stride = _mm256_set1_epi32(int32_t(grid.stride));
  const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(y0, stride), x0);
  const __m256i right = _mm256_set1_epi32(1);
  const __m256i below = _mm256_add_epi32(at, stride);
  const __m256 topLeft = _mm256_mask_i32gather_ps(zero, grid.data, at, inside, 4);
  const __m256 topRight =
      _mm256_mask_i32gather_ps(zero, grid.data, _mm256_add_epi32(at, right), inside, 4);
  const __m256 bottomLeft = _mm256_mask_i32gather_ps(zero, grid.data, below, inside, 4);
  const __m256 bottomRight =
      _mm256_mask_i32gather_ps(zero, grid.data, _mm256_add_epi32(below, right), inside, 4);
  const __m256 one = _mm256_set1_ps(1.0f);
  const __m256 restX = _mm256_sub_ps(one, ax);
  const __m256 top = _mm256_add_ps(_mm256_mul_ps(topLeft, restX), _mm256_mul_ps(topRight, ax));
  const __m256 bottom =
      _mm256_add_ps(_mm256_mul_ps(bottomLeft, restX), _mm256_mul_ps(bottomRight, ax));
  const __m256 value =
      _mm256_add_ps(_mm256_mul_ps(top, _mm256_sub_ps(one, ay)), _mm256_mul_ps(bottom, ay));
  // Gathered zeros alone don't make an outside lane 0: with an infinite coordinate the weights are
  // infinite or NaN, and so is the product. The mask clears such lanes.
  return _mm256_and_ps(value, inside);
}

__attribute__((target("avx2"))) void snakeRibSumsAvx2(const SnakeGridView& grid,
                                                      const SnakeRibSums::Nodes& nodes,
                                                      const float* first, const float* last,
                                                      float* sums) {
  const __m256 zero = _mm256_setzero_ps();
  const __m256 start = _mm256_loadu_ps(first);
  const __m256 span = _mm256_sub_ps(_mm256_loadu_ps(last), start);
  const __m256 reciprocal = _mm256_set1_ps(nodes.reciprocal);
  __m256 total = zero;
  for (size_t k = 0; k < nodes.count; ++k) {
    // The product is taken as (span * arc) * reciprocal, as in plain; another grouping could round
    // differently. Ribs 4.0 and 4.5 at the ends give 4.0 + 0.5 * 30 / 60 = 4.25 at arc 30 of 60.
    const __m256 rib = _mm256_add_ps(
        start, _mm256_mul_ps(_mm256_mul_ps(span, _mm256_set1_ps(nodes.arcs[k])), reciprocal));
    const __m256 ux = _mm256_mul_ps(_mm256_set1_ps(nodes.normalX[k]), rib);
    const __m256 uy = _mm256_mul_ps(_mm256_set1_ps(nodes.normalY[k]), rib);
    const __m256 x = _mm256_set1_ps(nodes.vertices[k].x);
    const __m256 y = _mm256_set1_ps(nodes.vertices[k].y);
    // The normal points towards the bottom of the text, so subtracting it reaches the upper rib
    // end. Only a negative sample there and a positive one at the lower end reduce the energy: -3
    // and 2 add -5, while 3 and -2 add 0.
    const __m256 above = snakeSampleAvx2(grid, _mm256_sub_ps(x, ux), _mm256_sub_ps(y, uy));
    const __m256 below = snakeSampleAvx2(grid, _mm256_add_ps(x, ux), _mm256_add_ps(y, uy));
    // vminps (a, b) is a < b ? a : b: (0, above) is std::min (above, 0), NaN included.
    total =
        _mm256_add_ps(total, _mm256_sub_ps(_mm256_min_ps(zero, above), _mm256_max_ps(zero, below)));
  }
  _mm256_storeu_ps(sums, total);
}

}  // namespace

bool SnakeRibSums::vectorAvailable(const SnakeGridView& grid) {
  // The gathers index the grid's floats in 32 bits.
  return DewarpVectorRows::available() && grid.rows * grid.stride <= size_t(INT32_MAX);
}

// The three arrays hold kPairs floats each and need no special alignment, since the vector path
// loads and stores them unaligned.
void SnakeRibSums::sum(const SnakeGridView& grid, const Nodes& nodes, const float first[kPairs],
                       const float last[kPairs], float sums[kPairs]) {
  if (vectorAvailable(grid)) {
    snakeRibSumsAvx2(grid, nodes, first, last, sums);
  } else {
    plain(grid, nodes, first, last, sums);
  }
}

void SnakeRibSums::plain(const SnakeGridView& grid, const Nodes& nodes, const float first[kPairs],
                         const float last[kPairs], float sums[kPairs]) {
  float span[kPairs];
  // Sums are cleared first, so a snake without nodes gives eight zeros.
  for (int c = 0; c < kPairs; ++c) {
    span[c] = last[c] - first[c];
    sums[c] = 0.0f;
  }
  for (size_t k = 0; k < nodes.count; ++k) {
    const SnakeVertex& v = nodes.vertices[k];
    for (int c = 0; c < kPairs; ++c) {
      // A reciprocal of 0, which calcArcLengths sets for a snake of almost no length, gives every
      // node the first rib.
      const float rib = first[c] + span[c] * nodes.arcs[k] * nodes.reciprocal;
      sums[c] += grid.externalEnergy(v.x, v.y, rib, nodes.normalX[k], nodes.normalY[k]);
    }
  }
}

// Skips the check that sum makes, so call it only where vectorAvailable returned true for this
// grid.
void SnakeRibSums::vector(const SnakeGridView& grid, const Nodes& nodes, const float first[kPairs],
                          const float last[kPairs], float sums[kPairs]) {
  snakeRibSumsAvx2(grid, nodes, first, last, sums);
}

}  // namespace dewarping
