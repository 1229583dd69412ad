#pragma once

#include <QPointF>

#include "math/spfit/DistanceQuadratic.h"
#include "math/spfit/FittableSpline.h"
#include "math/spfit/LocalFrame.h"

namespace spfit {

// A target shape for the fitter.
class ModelShape {
 public:
  enum FeatureFlags { DEFAULT_FEATURE = 0, FIRST_VERTEX = 1, LAST_VERTEX = 2 };

  virtual ~ModelShape() = default;
  // The distance term for the feature of the shape nearest to p.
  virtual DistanceQuadratic distanceTermAt(const QPointF& p,
                                           FittableSpline::SampleFlags sampleFlags) const = 0;
  virtual DistanceQuadratic distanceTermFor(const QPointF& p,
                                            FittableSpline::SampleFlags sampleFlags,
                                            int featureFlags, const LocalFrame& frame,
                                            double curvature) const = 0;
};

}  // namespace spfit
