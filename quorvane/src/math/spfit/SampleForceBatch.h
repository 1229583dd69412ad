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
  // Lane-major: value i of sample s at i * kLanes + s. Each sample's distance term (its
  // constant becomes the local energy's) and the weights of its control points, as added.
  alignas(32) double m_termA[4 * kLanes];
  alignas(32) double m_termB[2 * kLanes];
  alignas(32) double m_c[kLanes];
  alignas(32) double m_weights[kMaxVars / 2 * kLanes];
  // The local energies made from them at a flush, matrix element (i, j) at i + j * m_vars,
  // and the positions they are translated to, the same in every lane.
  alignas(32) double m_a[kMaxVars * kMaxVars * kLanes];
  alignas(32) double m_b[kMaxVars * kLanes];
  alignas(32) double m_v[kMaxVars * kLanes];
  // The batch's control points, shared by its samples: their positions and variables.
  double m_positions[kMaxVars];
  int m_indices[kMaxVars];
};

}  // namespace spfit
