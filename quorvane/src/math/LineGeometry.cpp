/*
 * Clips an infinite line to a rectangle by intersecting it with the four edges, and compares the
 * sides of two points through a normal.
 */
#include "math/LineGeometry.h"

#include <algorithm>
#include <limits>

#include "core/LineIntersection.h"

bool stretchLineToRect(QLineF& line, const QRectF& rect) {
  const QLineF edges[] = {
      QLineF(rect.topLeft(), rect.topRight()), QLineF(rect.bottomLeft(), rect.bottomRight()),
      QLineF(rect.topLeft(), rect.bottomLeft()), QLineF(rect.topRight(), rect.bottomRight())};
  double tmin = std::numeric_limits<double>::max();
  double tmax = std::numeric_limits<double>::lowest();
  for (const QLineF& edge : edges) {
    double s = 0.0;
    double t = 0.0;
    if (lineIntersectionParams(line, edge, s, t) && t >= 0.0 && t <= 1.0) {
      tmin = std::min(tmin, s);
      tmax = std::max(tmax, s);
    }
  }
  // No hit leaves tmin above tmax, and a touch at one corner makes them equal; both fail here.
  if (!(tmax > tmin)) {
    return false;
  }
  line = QLineF(line.pointAt(tmin), line.pointAt(tmax));
  return true;
}

double sideProduct(const QLineF& line, const QPointF& a, const QPointF& b) {
  const QPointF d = line.p2() - line.p1();
  // The normal is not of unit length, so the product's size depends on the line's length.
  const QPointF normal(-d.y(), d.x());
  return QPointF::dotProduct(a - line.p1(), normal) * QPointF::dotProduct(b - line.p1(), normal);
}
