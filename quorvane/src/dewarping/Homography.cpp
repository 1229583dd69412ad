/*
 * Finds and applies projective maps of the plane by solving small linear systems. fromUnitSquare()
 * solves for eight coefficients from four point pairs, inverted() solves against the identity, and
 * the call operator maps a point. All three must agree on the column-major layout of the nine
 * values.
 */
#include "dewarping/Homography.h"

#include <algorithm>

#include "math/mcalc/Matrix.h"
#include "math/mcalc/StaticPoolAllocator.h"

namespace dewarping {

Homography::Homography(const double* h) { std::copy(h, h + 9, m_h); }

Homography Homography::fromUnitSquare(const QPointF& p00, const QPointF& p10, const QPointF& p01,
                                      const QPointF& p11) {
  const QPointF from[4] = {QPointF(0, 0), QPointF(1, 0), QPointF(0, 1), QPointF(1, 1)};
  const QPointF to[4] = {p00, p10, p01, p11};
  double a[64] = {};
  double b[8];
  auto at = [&a](int row, int col) -> double& { return a[row + col * 8]; };
  // Each point pair gives two equations, from u * (h7 * x + h8 * y + 1) = h1 * x + h2 * y + h3 and
  // the same for v. For (1,0) going to (3,4) they are h1 + h3 - 3 * h7 = 3 and h4 + h6 - 4 * h7 =
  // 4.
  for (int i = 0; i < 4; ++i) {
    const double x = from[i].x();
    const double y = from[i].y();
    const double u = to[i].x();
    const double v = to[i].y();
    const int r = 2 * i;
    at(r, 0) = x;
    at(r, 1) = y;
    at(r, 2) = 1;
    at(r, 6) = -u * x;
    at(r, 7) = -u * y;
    b[r] = u;
    at(r + 1, 3) = x;
    at(r + 1, 4) = y;
    at(r + 1, 5) = 1;
    at(r + 1, 6) = -v * x;
    at(r + 1, 7) = -v * y;
    b[r + 1] = v;
  }
  mcalc::StaticPoolAllocator<double, 128, 9> pool;
  const mcalc::Matrix h = mcalc::Matrix(&pool, a, 8, 8).solve(mcalc::Matrix(&pool, b, 8, 1));
  // Rows (h1 h2 h3), (h4 h5 h6), (h7 h8 1) into column-major order.
  const double m[9] = {h(0, 0), h(3, 0), h(6, 0), h(1, 0), h(4, 0), h(7, 0), h(2, 0), h(5, 0), 1};
  return Homography(m);
}

Homography Homography::inverted() const {
  double a[9];
  std::copy(m_h, m_h + 9, a);
  double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  mcalc::StaticPoolAllocator<double, 36, 3> pool;
  const mcalc::Matrix x = mcalc::Matrix(&pool, a, 3, 3).solve(mcalc::Matrix(&pool, identity, 3, 3));
  // The last element is not scaled back to 1; the call operator divides by w, so a common factor
  // cancels.
  return Homography(x.data());
}

QPointF Homography::operator()(const QPointF& p) const {
  const double x = m_h[0] * p.x() + m_h[3] * p.y() + m_h[6];
  const double y = m_h[1] * p.x() + m_h[4] * p.y() + m_h[7];
  const double w = m_h[2] * p.x() + m_h[5] * p.y() + m_h[8];
  // Points where w is 0 have no finite image.
  return QPointF(x / w, y / w);
}

}  // namespace dewarping
