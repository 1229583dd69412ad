#pragma once

namespace spfit {

// Moves the weight of the smoothing term towards a target over a number of iterations.
class WeightRamp {
 public:
  explicit WeightRamp(double value) : m_current(value), m_target(value) {}

  void setTarget(double target);
  void setIterationsToTarget(int count);
  void nextIteration();
  double current() const { return m_current; }
  // The smoothing weight that makes the internal force `current` times the external one.
  double internalForceWeight(double internalForce, double externalForce) const;

 private:
  double m_current;
  double m_target;
  double m_step = 0.0;
  int m_iterationsLeft = 0;
};

}  // namespace spfit
