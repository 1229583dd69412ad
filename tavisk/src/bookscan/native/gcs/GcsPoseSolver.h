#pragma once

// The pose solve of the page camera model: half the sum of squared residuals minimised within
// box bounds by a Levenberg-Marquardt iteration with column scaling, a trust radius, an
// active-bound rule and every trial point clipped to the box.

#include <array>
#include <functional>
#include <opencv2/core.hpp>

#include "bookscan/native/gcs/GcsRecords.h"

namespace quendal::bookscan::native_gcs {

// Fills `out` with the residual values (one column) or, with the flag, their Jacobian (eight
// columns) at `theta`.
using GcsResidualFunction = std::function<void(cv::Mat& out, const cv::Mat& theta, bool jacobian)>;

// The work of one or more solves: residual value evaluations (the ones the limit counts) and
// Jacobian evaluations. A caller's own residual evaluations outside a solve count as values.
struct GcsSolveWork {
  int solves = 0;
  int valueEvaluations = 0;
  int jacobianEvaluations = 0;

  GcsSolveWork& operator+=(const GcsSolveWork& other) {
    solves += other.solves;
    valueEvaluations += other.valueEvaluations;
    jacobianEvaluations += other.jacobianEvaluations;
    return *this;
  }
};

// Bounds for coarse mode (theta[7] fixed at its start) or refinement mode (half fields of view
// of 15 to 37 degrees across the larger image side); the start is clamped into them. `theta`
// holds the last accepted point on return, and the result is the solve's work. Never throws on
// numerical trouble: it stops.
GcsSolveWork solvePose(GcsProblem& problem, cv::Mat& theta, bool coarse);

// The iteration itself; `maxEvaluations` counts residual value evaluations.
GcsSolveWork solveBoundedLeastSquares(const GcsResidualFunction& residuals, cv::Mat& theta,
                                      const std::array<double, 8>& lo,
                                      const std::array<double, 8>& hi, int maxEvaluations);

}  // namespace quendal::bookscan::native_gcs
