/*
 * Finds the segment whose ends lie on opposite sides of the line, then intersects the two. The
 * hinted segment and its neighbours are tried first; a bisection over the whole polyline follows
 * when they fail.
 */
#include "math/PolylineCrossingFinder.h"

#include <cmath>
#include <utility>

#include "math/LineProjector.h"

PolylineCrossingFinder::PolylineCrossingFinder(std::vector<QPointF> polyline)
    : m_polyline(std::move(polyline)), m_numSegments(int(m_polyline.size()) - 1) {}

QPointF PolylineCrossingFinder::crossing(const QLineF& line, SearchHint& hint) const {
  const QPointF d = line.p2() - line.p1();
  const QPointF normal(-d.y(), d.x());
  auto offset = [&](int i) { return QPointF::dotProduct(m_polyline[i] - line.p1(), normal); };
  // A vertex lying on the line gives 0 and counts as crossed.
  auto crosses = [&](int i) {
    return i >= 0 && i < m_numSegments && offset(i) * offset(i + 1) <= 0.0;
  };

  if (m_polyline.empty()) {
    return line.p1();
  }
  int segment = -1;
  if (crosses(hint.segment)) {
    segment = hint.segment;
  } else if (crosses(hint.segment + hint.direction)) {
    segment = hint.segment + hint.direction;
    hint.moveTo(segment);
  } else if (crosses(hint.segment - hint.direction)) {
    segment = hint.segment - hint.direction;
    hint.moveTo(segment);
  } else {
    const double first = offset(0);
    const double last = offset(int(m_polyline.size()) - 1);
    if (m_numSegments < 1 || first * last > 0.0) {
      // Nothing crossed: the foot of the nearer end stands in.
      const bool lastIsFarther = std::fabs(last) > std::fabs(first);
      // The hint is parked one step outside the polyline at the nearer end, so the next call's
      // neighbour tests reach the end segment whichever way the direction points.
      hint.moveTo(lastIsFarther ? -1 : m_numSegments);
      return LineProjector(line).projectionPoint(lastIsFarther ? m_polyline.front()
                                                               : m_polyline.back());
    }
    int lo = 0;
    int hi = m_numSegments;
    while (hi - lo > 1) {
      const int mid = (lo + hi) / 2;
      // Vertices lo and hi stay on opposite sides of the line, or on it, so a crossing lies
      // between them.
      if (first * offset(mid) <= 0.0) {
        hi = mid;
      } else {
        lo = mid;
      }
    }
    segment = lo;
    hint.moveTo(segment);
  }

  const QLineF crossed(m_polyline[segment], m_polyline[segment + 1]);
  QPointF point;
  // A segment parallel to the line passes the side test when it lies on it; its midpoint then
  // serves as the crossing.
  if (line.intersects(crossed, &point) == QLineF::NoIntersection) {
    return (crossed.p1() + crossed.p2()) / 2.0;
  }
  return point;
}
