#pragma once

// The camera map of a full-page text surface given as spline controls in its surface document:
// along a row a clamped cubic B-spline in u = (column - left) / span, along a column each
// control point a piecewise cubic in the output row.

#include <opencv2/core.hpp>

namespace quendal::bookscan::native_spread {

// Reads "width", "height", "left", "span", "knots", "rows", "coefficients" and, when present,
// the margin controls "margin_em" and "margin_pitch". std::runtime_error "Invalid surface
// controls", "Expected open cubic knots", "Invalid margin controls" or "Invalid camera map";
// readNumericArray's errors pass.
cv::Mat surfaceControlsMap(const cv::FileStorage& document);

// Replaces the columns beyond boundary column `a` in direction `b` (-1 left, +1 right) by the
// boundary's step continued outwards, fading over about marginEm columns from the row's own step
// to that step smoothed over marginPitch rows. Nothing changes when a or a + b is off the map or
// a is an edge column.
void extendMarginColumns(cv::Mat& map, int a, int b, double marginEm, double marginPitch);

}  // namespace quendal::bookscan::native_spread
