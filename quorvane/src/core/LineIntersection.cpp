/*
 * Solves the crossing of two lines with cross products, after ruling out a determinant too small
 * to divide by.
 */
#include "core/LineIntersection.h"

#include <cmath>
#include <limits>

namespace {

// A line whose two points coincide gives 0 and so counts as parallel too.
bool isParallel(double determinant) {
  return std::abs(determinant) < std::numeric_limits<double>::epsilon();
}

}  // namespace

bool lineIntersectionParams(const QLineF& line1, const QLineF& line2, double& s, double& t) {
  const QPointF a = line1.p1();
  const QPointF b = line1.p2();
  const QPointF c = line2.p1();
  const QPointF d = line2.p2();
  const double determinant = (d.x() - c.x()) * (b.y() - a.y()) - (d.y() - c.y()) * (b.x() - a.x());
  if (isParallel(determinant)) return false;
  // For (0,0)-(10,0) and (5,-5)-(5,5) the determinant is -100 and both parameters are -50 / -100 =
  // 0.5. Values outside 0..1 lie beyond the end points.
  s = ((d.x() - c.x()) * (c.y() - a.y()) - (d.y() - c.y()) * (c.x() - a.x())) / determinant;
  t = ((b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x())) / determinant;
  return true;
}

bool lineIntersectionParam(const QLineF& line, const QPointF& c, const QPointF& d, double& s) {
  const QPointF a = line.p1();
  const QPointF b = line.p2();
  const double determinant = (b.y() - a.y()) * (d.x() - c.x()) - (b.x() - a.x()) * (d.y() - c.y());
  if (isParallel(determinant)) return false;
  s = ((c.y() - a.y()) * (d.x() - c.x()) - (c.x() - a.x()) * (d.y() - c.y())) / determinant;
  return true;
}
