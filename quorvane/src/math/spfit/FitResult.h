#pragma once

#include <algorithm>
#include <cfloat>

namespace spfit {

// The weighted force before and after one fitting step, never negative.
class FitResult {
 public:
  FitResult(double before, double after)
      : m_forceBefore(std::max(before, 0.0)), m_forceAfter(std::max(after, 0.0)) {}

  double forceBefore() const { return m_forceBefore; }
  double forceAfter() const { return m_forceAfter; }
  double improvementPercent() const {
    return (m_forceBefore - m_forceAfter) / (m_forceBefore + DBL_EPSILON) * 100;
  }

 private:
  double m_forceBefore;
  double m_forceAfter;
};

}  // namespace spfit
