#pragma once

#include <QLineF>
#include <QPointF>

// Projects points on the infinite line through a QLineF. A line too short to have a direction
// projects every point onto its first point.
class LineProjector {
 public:
  explicit LineProjector(const QLineF& line);

  // 0 at the line's first point, 1 at its second. Inline: the fitters ask for it per sample and
  // segment.
  double projectionScalar(const QPointF& p) const {
    return QPointF::dotProduct(p - m_origin, m_scaledDirection);
  }
  QPointF projectionPoint(const QPointF& p) const {
    return m_origin + m_direction * projectionScalar(p);
  }
  // From p to its foot on the line.
  QPointF projectionVector(const QPointF& p) const;
  double projectionDist(const QPointF& p) const;

 private:
  QPointF m_origin;
  QPointF m_direction;
  QPointF m_scaledDirection;
};
