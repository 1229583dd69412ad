/*
 * Evaluates the four cubic basis functions that can be nonzero at u by raising the degree from 0
 * to 3 in place, then shifts weight between the two end functions when u lies outside [0, 1].
 */
#include "bookscan/native/documents/ClampedCubicBasis.h"

#include <algorithm>

namespace quendal::bookscan::native_spread {

CubicBasis clampedCubicBasis(const std::vector<double>& knots, int count, double u) {
  const double t = std::clamp(u, 0.0, 1.0);
  // At t = 1 upper_bound runs past the last knot; the limit brings f back to the last nonempty
  // interval.
  const int f = std::min(
      count, static_cast<int>(std::upper_bound(knots.begin(), knots.end(), t) - knots.begin()));
  CubicBasis basis;
  basis.first = f - 4;
  std::array<double, 4>& n = basis.values;
  n[0] = 1.0;
  for (int q = 1; q <= 3; ++q) {
    double saved = 0.0;
    for (int r = 0; r < q; ++r) {
      const double hi = knots[f + r];
      const double lo = knots[f + r - q];
      const double w = n[r] / (hi - lo);
      n[r] = saved + (hi - t) * w;
      saved = (t - lo) * w;
    }
    n[q] = saved;
  }
  if (u < 0.0) {
    // Taken from one value and given to the other, so the four still sum to 1.
    const double e = 3.0 * u / knots[4];
    n[0] -= e;
    n[1] += e;
  } else if (u > 1.0) {
    const double e = 3.0 * (u - 1.0) / (1.0 - knots[count - 1]);
    n[2] -= e;
    n[3] += e;
  }
  return basis;
}

}  // namespace quendal::bookscan::native_spread
