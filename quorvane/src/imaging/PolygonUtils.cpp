/*
 * Snaps outlines to a grid, compares them and builds their convex hulls. The comparison closes
 * both polygons, turns each into a sorted list of edges with a normalised direction, and then
 * matches the lists pair by pair within the tolerance.
 */
#include "imaging/PolygonUtils.h"

#include <algorithm>
#include <cmath>

namespace imageproc::PolygonUtils {

namespace {

// A power of two, so multiples of 1/4096 are stored in a double without rounding error at ordinary
// image coordinates.
constexpr double kGrid = 4096.0;
constexpr double kTolerance = 1.0 / kGrid;

bool fuzzyEqual(double a, double b) { return std::abs(a - b) <= kTolerance; }

bool fuzzyEqual(const QPointF& a, const QPointF& b) {
  return fuzzyEqual(a.x(), b.x()) && fuzzyEqual(a.y(), b.y());
}

// The component of larger magnitude, y when both are equal.
double dominant(const QPointF& d) { return std::abs(d.x()) > std::abs(d.y()) ? d.x() : d.y(); }

// Positive when b lies to the left of the line from origin to a (y up), 0 when the three points
// are collinear.
double cross(const QPointF& origin, const QPointF& a, const QPointF& b) {
  return (a.x() - origin.x()) * (b.y() - origin.y()) - (a.y() - origin.y()) * (b.x() - origin.x());
}

// Needs at least one point; fuzzyCompare turns away shorter polygons first.
QPolygonF closed(QPolygonF polygon) {
  if (polygon.back() != polygon.front()) {
    polygon.push_back(polygon.front());
  }
  return polygon;
}

}  // namespace

QPolygonF round(const QPolygonF& polygon) {
  QPolygonF result;
  result.reserve(polygon.size());
  for (const QPointF& p : polygon) {
    // 0.3 becomes floor(1228.8 + 0.5) / 4096 = 1229 / 4096, about 0.30005.
    result.push_back(
        QPointF(std::floor(p.x() * kGrid + 0.5) / kGrid, std::floor(p.y() * kGrid + 0.5) / kGrid));
  }
  return result;
}

std::vector<Edge> normalizedEdges(const QPolygonF& polygon) {
  std::vector<Edge> edges;
  const int n = polygon.size();
  if (n == 0) {
    return edges;
  }
  auto add = [&edges](const QPointF& previous, const QPointF& current) {
    if (fuzzyEqual(previous, current)) {
      return;
    }
    // Makes the direction of travel irrelevant: (5, 1) to (2, 2) has the dominant difference -3
    // and is stored as (2, 2) to (5, 1), just like its reverse.
    if (dominant(current - previous) >= 0) {
      edges.emplace_back(previous, current);
    } else {
      edges.emplace_back(current, previous);
    }
  };
  for (int i = 1; i < n; ++i) {
    add(polygon[i - 1], polygon[i]);
  }
  // The closing edge; it vanishes in add when the polygon already repeats its first point.
  add(polygon[n - 1], polygon[0]);
  return edges;
}

bool edgeLessThan(const Edge& first, const Edge& second) {
  double d = dominant(first.first - second.first);
  // The dominant difference is 0 only when both coordinates agree, and only then do the end points
  // decide.
  if (d == 0) {
    d = dominant(first.second - second.second);
  }
  return d < 0;
}

bool fuzzyCompare(const QPolygonF& first, const QPolygonF& second) {
  if (first.size() < 2 || second.size() < 2) {
    return first.size() < 2 && second.size() < 2;
  }
  std::vector<Edge> edges1 = normalizedEdges(closed(first));
  std::vector<Edge> edges2 = normalizedEdges(closed(second));
  if (edges1.size() != edges2.size()) {
    return false;
  }
  std::sort(edges1.begin(), edges1.end(), edgeLessThan);
  std::sort(edges2.begin(), edges2.end(), edgeLessThan);
  for (size_t i = 0; i < edges1.size(); ++i) {
    if (!fuzzyEqual(edges1[i].first, edges2[i].first) ||
        !fuzzyEqual(edges1[i].second, edges2[i].second)) {
      return false;
    }
  }
  return true;
}

QPolygonF convexHull(std::vector<QPointF> points) {
  std::sort(points.begin(), points.end(), [](const QPointF& a, const QPointF& b) {
    return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
  });
  const int n = int(points.size());
  // An empty or single-point input comes back as it is, without a repeated point.
  if (n < 2) {
    return QPolygonF(QVector<QPointF>(points.begin(), points.end()));
  }
  QPolygonF hull;
  hull.reserve(2 * n);
  // The lower chain, left to right. Popping on 0 as well removes collinear and duplicate points.
  for (const QPointF& p : points) {
    while (hull.size() >= 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0) {
      hull.pop_back();
    }
    hull.push_back(p);
  }
  // Protects the finished lower chain: with 3 points in it the limit is 4, so nothing is popped
  // until a point of the upper chain lies on top.
  const int lowerSize = hull.size() + 1;
  // The rightmost point is already in the hull, so the way back starts at n - 2; it ends at point
  // 0, which closes the ring.
  for (int i = n - 2; i >= 0; --i) {
    while (hull.size() >= lowerSize && cross(hull[hull.size() - 2], hull.back(), points[i]) <= 0) {
      hull.pop_back();
    }
    hull.push_back(points[i]);
  }
  return hull;
}

}  // namespace imageproc::PolygonUtils
