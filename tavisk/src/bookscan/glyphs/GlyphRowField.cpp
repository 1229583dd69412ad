/*
 * Gives a row field its identity column map and padded band, and supplies the clamped
 * piecewise-linear lookup and the fade curve that the field builder uses.
 */
#include "bookscan/glyphs/GlyphRowField.h"

#include <algorithm>
#include <numeric>

namespace quendal::bookscan {

GlyphRowField::GlyphRowField() : targetX(kGlyphFieldColumns) {
  std::iota(targetX.begin(), targetX.end(), 0.0);
}

GlyphRowField::GlyphRowField(int rowTop, int rowBottom) : GlyphRowField() {
  top = rowTop - 4;
  bottom = rowBottom + 4;
}

double interpolateLinear(const std::vector<double>& knots, const std::vector<double>& values,
                         double x) {
  const size_t n = std::min(knots.size(), values.size());
  if (n == 0) return 0.0;
  if (x <= knots[0]) return values[0];
  if (x >= knots[n - 1]) return values[n - 1];
  // The end checks above leave x strictly inside, so hi lies in 1 .. n - 1 and both neighbours
  // exist.
  const size_t hi = static_cast<size_t>(
      std::upper_bound(knots.begin(), knots.begin() + static_cast<std::ptrdiff_t>(n), x) -
      knots.begin());
  const size_t lo = hi - 1;
  const double fraction = (x - knots[lo]) / std::max(knots[hi] - knots[lo], 1e-6);
  return values[lo] + fraction * (values[hi] - values[lo]);
}

double smoothStep01(double t) {
  if (t < 0.0) return 0.0;
  if (t > 1.0) return 1.0;
  // For example t = 0.25 gives 2.5 * 0.0625 = 0.156.
  return (3.0 - 2.0 * t) * t * t;
}

}  // namespace quendal::bookscan
