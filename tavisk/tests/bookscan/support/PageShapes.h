#pragma once

// Small shapes that the page geometry tests build their inputs from and measure with.

#include <opencv2/core.hpp>

#include "bookscan/pipeline/BookPipelineRecords.h"

namespace quendal::bookscan::testing {

inline cv::Point2f quadCentre(const PageGeometry& page) {
  return (page.quad[0] + page.quad[1] + page.quad[2] + page.quad[3]) * 0.25f;
}

// Evenly spaced points from a to b, both ends included.
inline Polyline straightEdge(cv::Point2f a, cv::Point2f b, int points = 65) {
  Polyline edge;
  for (int i = 0; i < points; ++i)
    edge.push_back(a + (b - a) * (static_cast<float>(i) / (points - 1)));
  return edge;
}

}  // namespace quendal::bookscan::testing
