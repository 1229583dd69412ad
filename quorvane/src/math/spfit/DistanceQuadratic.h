#pragma once

#include <QPointF>

#include "math/spfit/LocalFrame.h"

namespace spfit {

// p^T A p + B . p + C, a quadratic stand-in for the squared distance of p to a target; A is
// symmetric, column-major.
class DistanceQuadratic {
 public:
  // wu ((p - o) . u)^2 + wv ((p - o) . v)^2.
  DistanceQuadratic(const QPointF& origin, const QPointF& u, const QPointF& v, double wu,
                    double wv);

  // |p - origin|^2.
  static DistanceQuadratic pointDistance(const QPointF& origin);
  // The normal offset counts in full, the tangential one less the flatter the target
  // (not at all on a straight one), so that the curve may slide along it.
  static DistanceQuadratic curvatureWeighted(const LocalFrame& frame, double curvature,
                                             const QPointF& p);

  double evaluate(const QPointF& p) const;

  double A[4];
  double B[2];
  double C;
};

}  // namespace spfit
