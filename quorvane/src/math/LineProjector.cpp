/*
 * Dividing the direction by its squared length once makes each projection scalar a single dot
 * product.
 */
#include "math/LineProjector.h"

#include <cfloat>
#include <cmath>

LineProjector::LineProjector(const QLineF& line)
    : m_origin(line.p1()), m_direction(line.p2() - line.p1()) {
  const double lengthSquared = QPointF::dotProduct(m_direction, m_direction);
  // Below this the scaled direction stays zero, so every scalar is 0.
  if (lengthSquared > DBL_EPSILON) {
    m_scaledDirection = m_direction / lengthSquared;
  }
}

QPointF LineProjector::projectionVector(const QPointF& p) const { return projectionPoint(p) - p; }

double LineProjector::projectionDist(const QPointF& p) const {
  const QPointF v = projectionVector(p);
  return std::hypot(v.x(), v.y());
}
