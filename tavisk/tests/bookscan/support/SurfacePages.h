#pragma once

// Pages with straight explicit edges, the common ground of the surface and boundary tests.

#include <array>
#include <opencv2/core.hpp>

#include "PageShapes.h"
#include "bookscan/pipeline/BookPipelineRecords.h"

namespace quendal::bookscan::testing {

// Corners clockwise from the top-left; every edge explicit.
inline PageGeometry explicitPage(const std::array<cv::Point2f, 4>& c, int points = 65) {
  PageGeometry geometry;
  geometry.quad = c;
  for (int i = 0; i < 4; ++i) geometry.boundaries[i] = straightEdge(c[i], c[(i + 1) % 4], points);
  return geometry;
}

}  // namespace quendal::bookscan::testing
