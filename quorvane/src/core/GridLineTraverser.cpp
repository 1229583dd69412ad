#include "core/GridLineTraverser.h"

#include <cstdlib>

#include "core/LineIntersection.h"

GridLineTraverser::GridLineTraverser(const QLineF& line) {
  const QPoint p1 = line.p1().toPoint();
  const QPoint p2 = line.p2().toPoint();
  const int dx = std::abs(p1.x() - p2.x());
  const int dy = std::abs(p1.y() - p2.y());
  double start = 0;
  double end = 0;
  int steps = 0;
  if (dy < dx) {
    lineIntersectionParam(line, QPointF(p1.x(), 0), QPointF(p1.x(), 1), start);
    lineIntersectionParam(line, QPointF(p2.x(), 0), QPointF(p2.x(), 1), end);
    steps = dx;
  } else {
    lineIntersectionParam(line, QPointF(0, p1.y()), QPointF(1, p1.y()), start);
    lineIntersectionParam(line, QPointF(0, p2.y()), QPointF(1, p2.y()), end);
    steps = dy;
  }
  m_line = QLineF(line.pointAt(start), line.pointAt(end));
  m_dt = steps == 0 ? 0.0 : 1.0 / steps;
  m_totalPoints = steps + 1;
}

QPoint GridLineTraverser::next() {
  const QPoint point = m_line.pointAt(m_nextPointIdx * m_dt).toPoint();
  ++m_nextPointIdx;
  return point;
}
