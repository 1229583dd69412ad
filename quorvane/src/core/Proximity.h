#pragma once

#include <QLineF>
#include <QPointF>
#include <compare>

// How close two things are, as a squared distance: smaller is closer.
class Proximity {
 public:
  Proximity() = default;
  Proximity(const QPointF& a, const QPointF& b);

  // To the nearest point of the segment, which goes to nearestPoint when given.
  static Proximity pointAndLineSegment(const QPointF& point, const QLineF& segment,
                                       QPointF* nearestPoint = nullptr);

  double sqDist() const { return m_sqDist; }
  auto operator<=>(const Proximity& other) const = default;

 private:
  explicit Proximity(double sqDist) : m_sqDist(sqDist) {}

  double m_sqDist = 0;
};
