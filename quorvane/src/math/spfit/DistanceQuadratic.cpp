/*
 * Turns weighted squared offsets from an origin along two axes into the coefficients of one
 * quadratic in p. Both factories go through the same constructor and differ only in the axes and
 * weights they pass.
 */
#include "math/spfit/DistanceQuadratic.h"

#include <cfloat>
#include <cmath>

namespace spfit {

DistanceQuadratic::DistanceQuadratic(const QPointF& origin, const QPointF& u, const QPointF& v,
                                     double wu, double wv) {
  // The origin's offsets along both axes, each summed from zero as a matrix product sums it.
  const double cu = -((0.0 + u.x() * origin.x()) + u.y() * origin.y());
  const double cv = -((0.0 + v.x() * origin.x()) + v.y() * origin.y());
  A[0] = wu * u.x() * u.x() + wv * v.x() * v.x();
  A[1] = A[2] = wu * u.x() * u.y() + wv * v.x() * v.y();
  A[3] = wu * u.y() * u.y() + wv * v.y() * v.y();
  // An offset is u . p + cu, so its square adds 2 cu u to the linear part and cu squared to the
  // constant. For pointDistance from (3, 4), B is (-6, -8) and C is 25.
  B[0] = 2 * (wu * cu * u.x() + wv * cv * v.x());
  B[1] = 2 * (wu * cu * u.y() + wv * cv * v.y());
  C = wu * cu * cu + wv * cv * cv;
}

DistanceQuadratic DistanceQuadratic::pointDistance(const QPointF& origin) {
  return DistanceQuadratic(origin, QPointF(1, 0), QPointF(0, 1), 1, 1);
}

DistanceQuadratic DistanceQuadratic::curvatureWeighted(const LocalFrame& frame, double curvature,
                                                       const QPointF& p) {
  const double d = std::fabs(QPointF::dotProduct(p - frame.origin, frame.normal));
  const double k = std::fabs(curvature);
  // With d = 1 and curvature 0.5 the weight is 1 / (1 + 2), a third; the test keeps a zero
  // curvature out of 1 / k.
  const double tangentWeight = k > DBL_EPSILON ? d / (d + 1 / k) : 0.0;
  return DistanceQuadratic(frame.origin, frame.tangent, frame.normal, tangentWeight, 1);
}

double DistanceQuadratic::evaluate(const QPointF& p) const {
  return p.x() * (A[0] * p.x() + A[2] * p.y()) + p.y() * (A[1] * p.x() + A[3] * p.y()) +
         B[0] * p.x() + B[1] * p.y() + C;
}

}  // namespace spfit
