/*
 * Picks, for each of a node's three candidate positions, the cheapest of the previous node's
 * states to come from. A total is the candidate's own energy, the state's energy and a bending
 * cost, the squared difference between the new and the incoming unit direction. choose sends three
 * states to the vector path and other counts to plain, which also takes over when the vector path
 * meets lengths it cannot use. Both hand their totals to the same selection, so ties fall alike.
 */
#include "dewarping/SnakeBendSteps.h"

#include <immintrin.h>

#include <cfloat>
#include <cmath>

#include "dewarping/DewarpVectorRows.h"
#include "dewarping/SnakeStepLengths.h"
#include "math/FloatHypot.h"

namespace dewarping {

namespace {

// The first cheapest of the totals, as the states are met; no branch on which one wins, as
// that is as good as random and a wrong guess costs more than the arithmetic.
SnakeBendSteps::Choice snakeBendCheapest(const float* totals, const float* lengths,
                                         const double* unitX, const double* unitY, int count) {
  // The strict comparison gives a tie to the lower index and never lets NaN win. If no total is
  // below FLT_MAX, or count is 0, index stays -1 and must not reach the arrays.
  float best = FLT_MAX;
  int index = -1;
  for (int s = 0; s < count; ++s) {
    const bool cheaper = totals[s] < best;
    best = cheaper ? totals[s] : best;
    index = cheaper ? s : index;
  }
  if (index < 0) {
    return SnakeBendSteps::Choice{FLT_MAX, -1, 0.0f, QPointF()};
  }
  return SnakeBendSteps::Choice{best, index, lengths[index], QPointF(unitX[index], unitY[index])};
}

// The three states in lanes 0 .. 2 of doubles, the three steps one after the other so that
// their chains of square roots and divisions overlap; every step is the scalar path's,
// operation for operation, without fused multiply-adds (AVX2 alone does not enable them).
__attribute__((target("avx2"))) void snakeBendStepsAvx2(const SnakeBendSteps::From& from,
                                                        const QPointF to[3], const float own[3],
                                                        SnakeBendSteps::Choice out[3]) {
  // The fourth lane is padding: its results are computed and stored, but the selection reads only
  // the first three.
  const __m256d fromX = _mm256_setr_pd(from.pos[0].x(), from.pos[1].x(), from.pos[2].x(), 0.0);
  const __m256d fromY = _mm256_setr_pd(from.pos[0].y(), from.pos[1].y(), from.pos[2].y(), 0.0);
  const __m256d incomingX =
      _mm256_setr_pd(from.incoming[0].x(), from.incoming[1].x(), from.incoming[2].x(), 0.0);
  const __m256d incomingY =
      _mm256_setr_pd(from.incoming[0].y(), from.incoming[1].y(), from.incoming[2].y(), 0.0);
  const __m128 incomingLong =
      _mm_castsi128_ps(_mm_setr_epi32(from.incomingLong[0] ? -1 : 0, from.incomingLong[1] ? -1 : 0,
                                      from.incomingLong[2] ? -1 : 0, 0));
  const __m128 energies = _mm_setr_ps(from.energy[0], from.energy[1], from.energy[2], 0.0f);
  float totalOf[3][4];
  float lengthOf[3][4];
  double unitXOf[3][4];
  double unitYOf[3][4];
  bool finite = true;
  for (int j = 0; j < 3; ++j) {
    const __m256d ux = _mm256_sub_pd(_mm256_set1_pd(to[j].x()), fromX);
    const __m256d uy = _mm256_sub_pd(_mm256_set1_pd(to[j].y()), fromY);
    const __m128 length = snakeStepLengthsAvx2(ux, uy, finite);
    // The length is rounded to float first and then widened for the division, as in the scalar
    // path; dividing by a double length could change the last bits.
    const __m256d lengthD = _mm256_cvtps_pd(length);
    const __m256d unitX = _mm256_div_pd(ux, lengthD);
    const __m256d unitY = _mm256_div_pd(uy, lengthD);
    const __m256d diffX = _mm256_sub_pd(unitX, incomingX);
    const __m256d diffY = _mm256_sub_pd(unitY, incomingY);
    const __m128 bend = _mm_mul_ps(
        _mm_set1_ps(1.8f),
        _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(diffX, diffX), _mm256_mul_pd(diffY, diffY))));
    // The mask is all ones where both directions are long enough to compare, and the blend takes
    // the bend there and 1000 elsewhere. A NaN length fails the comparison.
    const __m128 bent = _mm_and_ps(_mm_cmpge_ps(length, _mm_set1_ps(1.0f)), incomingLong);
    const __m128 bending = _mm_blendv_ps(_mm_set1_ps(1000.0f), bend, bent);
    _mm_storeu_ps(totalOf[j], _mm_add_ps(_mm_add_ps(_mm_set1_ps(own[j]), energies), bending));
    _mm_storeu_ps(lengthOf[j], length);
    _mm256_storeu_pd(unitXOf[j], unitX);
    _mm256_storeu_pd(unitYOf[j], unitY);
  }
  // One failed step discards all three, and the scalar path fills the whole of out again.
  if (!finite) {
    SnakeBendSteps::plain(from, to, own, out);
    return;
  }
  for (int j = 0; j < 3; ++j) {
    out[j] = snakeBendCheapest(totalOf[j], lengthOf[j], unitXOf[j], unitYOf[j], 3);
  }
}

}  // namespace

bool SnakeBendSteps::vectorAvailable() { return DewarpVectorRows::available(); }

void SnakeBendSteps::choose(const From& from, const QPointF to[3], const float own[3],
                            Choice out[3]) {
  if (from.count == 3 && vectorAvailable()) {
    snakeBendStepsAvx2(from, to, own, out);
  } else {
    plain(from, to, own, out);
  }
}

void SnakeBendSteps::plain(const From& from, const QPointF to[3], const float own[3],
                           Choice out[3]) {
  for (int j = 0; j < 3; ++j) {
    // Room for the nine states From can hold, so count must not exceed 9.
    float totals[9];
    float lengths[9];
    double unitX[9];
    double unitY[9];
    for (int s = 0; s < from.count; ++s) {
      const QPointF u = to[j] - from.pos[s];
      const float lu = floatHypot(float(u.x()), float(u.y()));
      const QPointF unit = u / lu;
      // The flat cost for a step or an incoming direction too short to have a dependable angle. It
      // is far above a real bend: with incoming (1, 0) and a step of (0, 5), the unit is (0, 1),
      // the squared difference 2 and the cost 3.6; a full reversal costs 7.2.
      float bending = 1000.0f;
      if (lu >= 1.0f && from.incomingLong[s]) {
        const QPointF diff = unit - from.incoming[s];
        bending = 1.8f * float(QPointF::dotProduct(diff, diff));
      }
      // The order of the additions matches the vector path; regrouping them could round
      // differently and change which state wins.
      totals[s] = own[j] + from.energy[s] + bending;
      lengths[s] = lu;
      unitX[s] = unit.x();
      unitY[s] = unit.y();
    }
    out[j] = snakeBendCheapest(totals, lengths, unitX, unitY, from.count);
  }
}

// Checks neither the processor nor the count: the caller must have had true from vectorAvailable
// and have filled three states.
void SnakeBendSteps::vector(const From& from, const QPointF to[3], const float own[3],
                            Choice out[3]) {
  snakeBendStepsAvx2(from, to, own, out);
}

}  // namespace dewarping
