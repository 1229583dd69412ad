/*
 * Finds, for each of three candidate positions of a node, the cheapest state of the previous node
 * to come from. A total is the candidate's own energy, the energy accumulated up to that state and
 * a penalty for uneven spacing. slideAlongTangents calls choose node by node and later backtracks
 * through the predecessors it returns.
 */
#include "dewarping/SnakeSpacingSteps.h"

#include <immintrin.h>

#include <cfloat>
#include <cmath>

#include "dewarping/SnakeBendSteps.h"
#include "dewarping/SnakeStepLengths.h"
#include "math/FloatHypot.h"

namespace dewarping {

namespace {

// The first cheapest of the totals, without a branch on which one wins.
SnakeSpacingSteps::Choice snakeSpacingCheapest(const float* totals, int count) {
  SnakeSpacingSteps::Choice choice{FLT_MAX, -1};
  for (int s = 0; s < count; ++s) {
    // Strictly less keeps the first of equals: totals 2, 1, 1 choose state 1.
    const bool cheaper = totals[s] < choice.energy;
    choice.energy = cheaper ? totals[s] : choice.energy;
    choice.predecessor = cheaper ? s : choice.predecessor;
  }
  return choice;
}

// The three states in lanes 0 .. 2; every step is the scalar path's, operation for operation,
// without fused multiply-adds (AVX2 alone does not enable them).
__attribute__((target("avx2"))) void snakeSpacingStepsAvx2(const SnakeSpacingSteps::From& from,
                                                           const QPointF to[3], const float own[3],
                                                           float mean,
                                                           SnakeSpacingSteps::Choice out[3]) {
  // The fourth lane is padding; its total is stored but never compared.
  const __m256d fromX = _mm256_setr_pd(from.pos[0].x(), from.pos[1].x(), from.pos[2].x(), 0.0);
  const __m256d fromY = _mm256_setr_pd(from.pos[0].y(), from.pos[1].y(), from.pos[2].y(), 0.0);
  const __m128 energies = _mm_setr_ps(from.energy[0], from.energy[1], from.energy[2], 0.0f);
  const __m128 means = _mm_set1_ps(mean);
  const __m128 absolute = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
  float totalOf[3][4];
  bool finite = true;
  for (int j = 0; j < 3; ++j) {
    const __m256d ux = _mm256_sub_pd(_mm256_set1_pd(to[j].x()), fromX);
    const __m256d uy = _mm256_sub_pd(_mm256_set1_pd(to[j].y()), fromY);
    const __m128 q = snakeStepLengthsAvx2(ux, uy, finite);
    const __m128 strayed = _mm_mul_ps(_mm_div_ps(_mm_and_ps(_mm_sub_ps(means, q), absolute), means),
                                      _mm_set1_ps(0.2f));
    // The compare is false for NaN, just as the scalar q < 1 test is.
    const __m128 cost =
        _mm_blendv_ps(strayed, _mm_set1_ps(1000.0f), _mm_cmplt_ps(q, _mm_set1_ps(1.0f)));
    _mm_storeu_ps(totalOf[j], _mm_add_ps(_mm_add_ps(_mm_set1_ps(own[j]), energies), cost));
  }
  // Nothing has been written to out yet, so the plain path can redo all three candidates from the
  // start.
  if (!finite) {
    SnakeSpacingSteps::plain(from, to, own, mean, out);
    return;
  }
  for (int j = 0; j < 3; ++j) {
    out[j] = snakeSpacingCheapest(totalOf[j], 3);
  }
}

}  // namespace

// A step under one pixel costs a flat 1000, which keeps nodes from piling up. Otherwise the cost
// is a fifth of the relative deviation from the mean: with mean 20, a step of 25 costs 5 / 20 *
// 0.2 = 0.05. The slide also calls this directly for the closing step to the fixed last node.
float SnakeSpacingSteps::cost(const QPointF& a, const QPointF& b, float mean) {
  const QPointF d = a - b;
  const float q = floatHypot(float(d.x()), float(d.y()));
  return q < 1.0f ? 1000.0f : std::fabs(mean - q) / mean * 0.2f;
}

void SnakeSpacingSteps::choose(const From& from, const QPointF to[3], const float own[3],
                               float mean, Choice out[3]) {
  // The node after the fixed first one has a single predecessor, so it takes the plain path.
  if (from.count == 3 && SnakeBendSteps::vectorAvailable()) {
    snakeSpacingStepsAvx2(from, to, own, mean, out);
  } else {
    plain(from, to, own, mean, out);
  }
}

void SnakeSpacingSteps::plain(const From& from, const QPointF to[3], const float own[3], float mean,
                              Choice out[3]) {
  for (int j = 0; j < 3; ++j) {
    // Room for three totals, so from.count must not exceed 3.
    float totals[3];
    for (int s = 0; s < from.count; ++s) {
      totals[s] = own[j] + from.energy[s] + cost(to[j], from.pos[s], mean);
    }
    out[j] = snakeSpacingCheapest(totals, from.count);
  }
}

// Reads all three previous states whatever from.count says, so it needs a full layer as well as
// AVX2.
void SnakeSpacingSteps::vector(const From& from, const QPointF to[3], const float own[3],
                               float mean, Choice out[3]) {
  snakeSpacingStepsAvx2(from, to, own, mean, out);
}

}  // namespace dewarping
