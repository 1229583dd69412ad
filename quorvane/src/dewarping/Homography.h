#pragma once

#include <QPointF>

namespace dewarping {

// A plane projective map with H33 = 1, stored column-major.
class Homography {
 public:
  // The map of the unit square's corners (0, 0), (1, 0), (0, 1), (1, 1) onto the four points;
  // a degenerate quadrilateral makes the solve throw.
  static Homography fromUnitSquare(const QPointF& p00, const QPointF& p10, const QPointF& p01,
                                   const QPointF& p11);

  Homography inverted() const;
  QPointF operator()(const QPointF& p) const;

 private:
  explicit Homography(const double* h);

  double m_h[9];
};

}  // namespace dewarping
