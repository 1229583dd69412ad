#pragma once

#include <QLineF>
#include <QPointF>
#include <compare>
#include <limits>

// How close two things are, as a squared distance: smaller is closer. A default one is
// infinitely far, so it loses to anything actually measured.
class Proximity {
 public:
  Proximity() = default;
  static Proximity fromSqDist(double sqDist) { return Proximity(sqDist); }
  Proximity(const QPointF& a, const QPointF& b);

  // To the nearest point of the segment, which goes to nearestPoint when given.
  static Proximity pointAndLineSegment(const QPointF& point, const QLineF& segment,
                                       QPointF* nearestPoint = nullptr);

  double sqDist() const { return m_sqDist; }
  auto operator<=>(const Proximity& other) const = default;

 private:
  explicit Proximity(double sqDist) : m_sqDist(sqDist) {}

  double m_sqDist = std::numeric_limits<double>::max();
};
