#pragma once

#include <QPointF>
#include <cfloat>
#include <vector>

#include "core/VirtualFunction.h"

namespace spfit {

// One control point's share of a curve point.
struct ControlPointWeight {
  double weight = 0.0;
  int index = -1;
};

// A curve point's weights as `controlPointWeightsAt` gives them: at most four control points.
struct SampleWeights {
  ControlPointWeight weights[4];
  int count = 0;
};

// DBL_MAX in either field means no limit.
struct SamplingParams {
  // Largest distance between the curve and the chord of two samples, at the parameter midpoint.
  double tolerance = DBL_MAX;
  double maxSampleDistance = DBL_MAX;
};

// What the spline fitter needs of a curve: control points it can move, the linear weights of
// a curve point, and adaptive sampling.
class FittableSpline {
 public:
  enum SampleFlags { SAMPLE_ORDINARY = 0, SAMPLE_HEAD = 1, SAMPLE_TAIL = 2, SAMPLE_KNOT = 4 };

  using SampleSink =
      VirtualFunction<void, const QPointF&, double, SampleFlags, const SampleWeights&>;

  virtual ~FittableSpline() = default;
  virtual int numControlPoints() const = 0;
  virtual QPointF controlPointPosition(int index) const = 0;
  virtual void moveControlPoint(int index, const QPointF& position) = 0;
  // The curve point at t is the weighted sum of the listed control points.
  virtual void controlPointWeightsAt(double t, std::vector<ControlPointWeight>& out) const = 0;
  // Emits samples in increasing t, every knot inside the range among them, each with its
  // weights: the sampler has them already, and a fitter needs them for every sample.
  virtual void sample(const SampleSink& sink, const SamplingParams& params, double fromT,
                      double toT) const = 0;
};

}  // namespace spfit
