#pragma once

// The cubic B-spline basis on an open knot vector (four 0s, increasing interior knots, four 1s),
// continued linearly along the end tangents outside [0, 1].

#include <array>
#include <cstdint>
#include <vector>

namespace quendal::bookscan::native_spread {

struct CubicBasis {
  int32_t first = 0;  // index of the first of the four nonzero functions
  std::array<double, 4> values{};
};

// `count` is the number of basis functions (knots.size() - 4). The knots are not checked.
CubicBasis clampedCubicBasis(const std::vector<double>& knots, int count, double u);

}  // namespace quendal::bookscan::native_spread
