#pragma once

#include <cstddef>

#include "math/spfit/DistanceQuadratic.h"
#include "math/spfit/FittableSpline.h"
#include "math/spfit/QuadraticEnergy.h"

namespace spfit {

// The attraction forces of a fitting step's samples, each a distance term spread over the
// control points that make its curve point, translated to the points' positions and summed
// into a force over all control points. Translating one sample is one long chain of
// additions, so a few samples in a row on the same control points are held and translated side
// by side; every sample's terms come out as translating it alone gives them, and reach
// the sum in sample order.
class SampleForceBatch {
 public:
  static constexpr size_t kLanes = 4;

  // `total` is over the x and y of every control point of `spline`, x of point k at 2k.
  SampleForceBatch(const FittableSpline& spline, QuadraticEnergy& total);

  void add(const DistanceQuadratic& term, const SampleWeights& weights);
  // Sums the samples held; due before `total` is read.
  void flush();

 private:
  static constexpr size_t kMaxVars = 8;

  bool sameControlPoints(const SampleWeights& weights) const;

  const FittableSpline* m_spline;
  QuadraticEnergy* m_total;
  size_t m_vars = 0;
  size_t m_count = 0;
  // Lane-major: variable i of sample s at i * kLanes + s, matrix element (i, j) at
  // (i + j * m_vars) * kLanes + s; lanes past m_count are zero.
  alignas(32) double m_a[kMaxVars * kMaxVars * kLanes];
  alignas(32) double m_b[kMaxVars * kLanes];
  alignas(32) double m_c[kLanes];
  alignas(32) double m_v[kMaxVars * kLanes];
  // The variables of the batch's control points, shared by its samples.
  int m_indices[kMaxVars];
};

}  // namespace spfit
