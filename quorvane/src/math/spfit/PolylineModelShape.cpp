#include "math/spfit/PolylineModelShape.h"

#include <QLineF>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <stdexcept>

#include "math/LineProjector.h"

namespace spfit {

namespace {

// Orders by x with NaN last, so that a damaged vertex cannot break the sort; such a vertex or
// segment is never the nearest anyway.
double polylineShapeSortKey(double x) { return std::isnan(x) ? INFINITY : x; }

}  // namespace

PolylineModelShape::PolylineModelShape(const std::vector<QPointF>& polyline) {
  if (polyline.size() < 2) {
    throw std::invalid_argument("PolylineModelShape: polyline must have at least 2 vertices");
  }
  XSpline spline;
  for (const QPointF& p : polyline) {
    spline.appendControlPoint(p, -1);
  }
  const size_t count = polyline.size();
  std::vector<XSpline::PointWithDerivatives> vertices;
  vertices.reserve(count);
  m_vertexFrames.reserve(count);
  m_curvatures.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    vertices.push_back(spline.pointAndDerivativesAt(double(i) / double(count - 1)));
    m_vertexFrames.emplace_back(vertices.back().point, vertices.back().firstDeriv);
    m_curvatures.push_back(vertices.back().signedCurvature());
  }
  m_segments.reserve(count - 1);
  m_segmentFrames.reserve(count - 1);
  m_spans.reserve(count - 1);
  for (size_t i = 0; i + 1 < count; ++i) {
    const QPointF& a = vertices[i].point;
    const QPointF& b = vertices[i + 1].point;
    m_segments.emplace_back(QLineF(a, b));
    m_segmentFrames.emplace_back(QPointF(), b - a);
    // Far wider than the rounding of a foot: a relative 1e-7 of the coordinates.
    const double margin =
        1e-7 *
        (1.0 + std::max({std::fabs(a.x()), std::fabs(a.y()), std::fabs(b.x()), std::fabs(b.y())}));
    const SegmentSpan span{std::min(a.x(), b.x()) - margin, std::max(a.x(), b.x()) + margin,
                           std::min(a.y(), b.y()) - margin, std::max(a.y(), b.y()) + margin,
                           int(i)};
    m_widestSpan = std::max(m_widestSpan, span.right - span.left);
    m_spans.push_back(span);
  }
  std::sort(m_spans.begin(), m_spans.end(), [](const SegmentSpan& a, const SegmentSpan& b) {
    const double ka = polylineShapeSortKey(a.left);
    const double kb = polylineShapeSortKey(b.left);
    return ka < kb || (ka == kb && a.segment < b.segment);
  });
  m_verticesByX.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const QPointF& point = vertices[i].point;
    m_verticesByX.push_back({polylineShapeSortKey(point.x()), point, int(i)});
  }
  std::sort(m_verticesByX.begin(), m_verticesByX.end(),
            [](const SortedVertex& a, const SortedVertex& b) {
              return a.key < b.key || (a.key == b.key && a.index < b.index);
            });
}

DistanceQuadratic PolylineModelShape::distanceTermAt(
    const QPointF& p, FittableSpline::SampleFlags sampleFlags) const {
  auto distance2 = [&p](const QPointF& q) {
    const QPointF d = p - q;
    return QPointF::dotProduct(d, d);
  };
  const int count = int(m_curvatures.size());
  // The nearest vertex and the nearest foot inside a segment, the first of equals of each, as a
  // pass over all of them in order would find them. Only features that can be as near are
  // looked at: vertices from p's place in x order outwards until the x distance alone is
  // larger (a squared distance is never below its x term), segments whose box, widened beyond
  // any rounding of a foot, lies that near.
  double vertexBest = DBL_MAX;
  int vertex = -1;
  auto tryVertex = [&](const SortedVertex& v) {
    const double d2 = distance2(v.point);
    if (d2 < vertexBest || (d2 == vertexBest && v.index < vertex)) {
      vertexBest = d2;
      vertex = v.index;
    }
  };
  const auto firstRight =
      std::lower_bound(m_verticesByX.begin(), m_verticesByX.end(), p.x(),
                       [](const SortedVertex& v, double x) { return v.key < x; });
  for (auto it = firstRight; it != m_verticesByX.end(); ++it) {
    const double dx = p.x() - it->point.x();
    if (dx * dx > vertexBest) {
      break;
    }
    tryVertex(*it);
  }
  for (auto it = firstRight; it != m_verticesByX.begin();) {
    --it;
    const double dx = p.x() - it->point.x();
    if (dx * dx > vertexBest) {
      break;
    }
    tryVertex(*it);
  }

  double best = DBL_MAX;
  int segment = -1;
  QPointF foot;
  double along = 0.0;
  auto trySegment = [&](const SegmentSpan& span) __attribute__((always_inline)) {
    const double gapX = std::max({span.left - p.x(), p.x() - span.right, 0.0});
    const double gapY = std::max({span.top - p.y(), p.y() - span.bottom, 0.0});
    if (gapX * gapX + gapY * gapY > std::min(best, vertexBest)) {
      return;
    }
    const LineProjector& projector = m_segments[size_t(span.segment)];
    const double u = projector.projectionScalar(p);
    if (u > 0 && u < 1) {
      const QPointF f = projector.projectionPoint(p);
      const double d2 = distance2(f);
      if (d2 < best || (d2 == best && span.segment < segment)) {
        best = d2;
        segment = span.segment;
        foot = f;
        along = u;
      }
    }
  };
  const auto firstBeyond = std::lower_bound(
      m_spans.begin(), m_spans.end(), p.x(),
      [](const SegmentSpan& span, double x) { return polylineShapeSortKey(span.left) < x; });
  for (auto it = firstBeyond; it != m_spans.end(); ++it) {
    const double gap = it->left - p.x();
    if (gap * gap > std::min(best, vertexBest)) {
      break;
    }
    trySegment(*it);
  }
  for (auto it = firstBeyond; it != m_spans.begin();) {
    --it;
    // Boxes starting farther left end at most the widest span later.
    const double gap = (p.x() - it->left) - m_widestSpan;
    if (gap > 0 && gap * gap > std::min(best, vertexBest)) {
      break;
    }
    trySegment(*it);
  }
  // A vertex counts only where it is nearer than every foot.
  if (!(vertexBest < best)) {
    vertex = -1;
  }
  if (vertex >= 0) {
    const int featureFlags =
        (vertex == 0 ? FIRST_VERTEX : 0) | (vertex == count - 1 ? LAST_VERTEX : 0);
    return distanceTermFor(p, sampleFlags, featureFlags, m_vertexFrames[size_t(vertex)],
                           m_curvatures[size_t(vertex)]);
  }
  LocalFrame frame = m_segmentFrames[size_t(segment)];
  frame.origin = foot;
  const double ka = m_curvatures[size_t(segment)];
  const double curvature = ka + (m_curvatures[size_t(segment) + 1] - ka) * along;
  return distanceTermFor(p, sampleFlags, DEFAULT_FEATURE, frame, curvature);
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
