#include "math/spfit/PolylineModelShape.h"

#include <QLineF>
#include <cfloat>
#include <stdexcept>

#include "math/LineProjector.h"

namespace spfit {

PolylineModelShape::PolylineModelShape(const std::vector<QPointF>& polyline) {
  if (polyline.size() < 2) {
    throw std::invalid_argument("PolylineModelShape: polyline must have at least 2 vertices");
  }
  XSpline spline;
  for (const QPointF& p : polyline) {
    spline.appendControlPoint(p, -1);
  }
  const size_t count = polyline.size();
  m_vertices.reserve(count);
  m_curvatures.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    m_vertices.push_back(spline.pointAndDerivativesAt(double(i) / double(count - 1)));
    m_curvatures.push_back(m_vertices.back().signedCurvature());
  }
  m_segments.reserve(count - 1);
  for (size_t i = 0; i + 1 < count; ++i) {
    m_segments.emplace_back(QLineF(m_vertices[i].point, m_vertices[i + 1].point));
  }
}

DistanceQuadratic PolylineModelShape::distanceTermAt(
    const QPointF& p, FittableSpline::SampleFlags sampleFlags) const {
  auto distance2 = [&p](const QPointF& q) {
    const QPointF d = p - q;
    return QPointF::dotProduct(d, d);
  };
  const int count = int(m_vertices.size());
  double best = DBL_MAX;
  int segment = -1;
  int vertex = -1;
  QPointF foot;
  double along = 0.0;
  for (int s = 0; s + 1 < count; ++s) {
    const LineProjector& projector = m_segments[size_t(s)];
    const double u = projector.projectionScalar(p);
    if (u > 0 && u < 1) {
      const QPointF f = projector.projectionPoint(p);
      const double d2 = distance2(f);
      if (d2 < best) {
        best = d2;
        segment = s;
        foot = f;
        along = u;
      }
    }
  }
  for (int v = 0; v < count; ++v) {
    const double d2 = distance2(m_vertices[v].point);
    if (d2 < best) {
      best = d2;
      vertex = v;
    }
  }
  if (vertex >= 0) {
    const XSpline::PointWithDerivatives& pd = m_vertices[vertex];
    const int featureFlags =
        (vertex == 0 ? FIRST_VERTEX : 0) | (vertex == count - 1 ? LAST_VERTEX : 0);
    return distanceTermFor(p, sampleFlags, featureFlags, LocalFrame(pd.point, pd.firstDeriv),
                           m_curvatures[size_t(vertex)]);
  }
  const XSpline::PointWithDerivatives& a = m_vertices[segment];
  const XSpline::PointWithDerivatives& b = m_vertices[segment + 1];
  const double ka = m_curvatures[size_t(segment)];
  const double curvature = ka + (m_curvatures[size_t(segment) + 1] - ka) * along;
  return distanceTermFor(p, sampleFlags, DEFAULT_FEATURE, LocalFrame(foot, b.point - a.point),
                         curvature);
}

DistanceQuadratic PolylineModelShape::distanceTermFor(const QPointF& p,
                                                      FittableSpline::SampleFlags sampleFlags, int,
                                                      const LocalFrame& frame,
                                                      double curvature) const {
  if (sampleFlags & (FittableSpline::SAMPLE_HEAD | FittableSpline::SAMPLE_TAIL)) {
    return DistanceQuadratic::pointDistance(frame.origin);
  }
  return DistanceQuadratic::curvatureWeighted(frame, curvature, p);
}

}  // namespace spfit
