/*
 * Moves a weight in equal steps, worked out anew from the current value whenever the target or the
 * iteration count is set.
 */
#include "math/spfit/WeightRamp.h"

#include <cmath>

namespace spfit {

void WeightRamp::setTarget(double target) {
  m_target = target;
  m_step = m_iterationsLeft > 0 ? (m_target - m_current) / m_iterationsLeft : 0.0;
}

void WeightRamp::setIterationsToTarget(int count) {
  m_iterationsLeft = count;
  // From 1 to a target of 0 in 4 iterations the step is -0.25. A count of 0 stops the movement
  // where it is.
  m_step = count > 0 ? (m_target - m_current) / count : 0.0;
}

void WeightRamp::nextIteration() {
  if (m_iterationsLeft > 0) {
    --m_iterationsLeft;
    m_current += m_step;
  }
}

double WeightRamp::internalForceWeight(double internalForce, double externalForce) const {
  // With current 0.5, internal 2 and external 10 the weight is 2.5, as 2.5 * 2 = 0.5 * 10. A
  // nearly zero internal force gets weight 0 instead of a huge quotient.
  return std::fabs(internalForce) > 1e-6 ? externalForce * m_current / internalForce : 0.0;
}

}  // namespace spfit
