#include "core/Proximity.h"

#include "core/LineIntersection.h"

Proximity::Proximity(const QPointF& a, const QPointF& b) {
  const double dx = a.x() - b.x();
  const double dy = a.y() - b.y();
  m_sqDist = dx * dx + dy * dy;
}

Proximity Proximity::pointAndLineSegment(const QPointF& point, const QLineF& segment,
                                         QPointF* nearestPoint) {
  const QPointF a = segment.p1();
  const QPointF b = segment.p2();
  if (a == b) {
    if (nearestPoint) *nearestPoint = a;
    return Proximity(point, a);
  }

  const QLineF perpendicular(point, point + (segment.normalVector().p2() - a));
  double s = 0;
  lineIntersectionParam(segment, perpendicular.p1(), perpendicular.p2(), s);
  const QPointF foot = segment.pointAt(s);

  const double xProduct = (a.x() - foot.x()) * (b.x() - foot.x());
  const double yProduct = (b.y() - foot.y()) * (a.y() - foot.y());
  if (xProduct >= 0 && yProduct >= 0 && !(xProduct == 0 && yProduct == 0)) {
    const Proximity toA(point, a);
    const Proximity toB(point, b);
    const bool nearerA = toA <= toB;
    if (nearestPoint) *nearestPoint = nearerA ? a : b;
    return nearerA ? toA : toB;
  }
  if (nearestPoint) *nearestPoint = foot;
  return Proximity(foot, point);
}
