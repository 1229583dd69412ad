#pragma once

// Where a camera map (CV_32FC2, output pixel to source position) takes a point, and the output
// position it takes to a source point: the tests carry true source points onto the output this way.

#include <algorithm>
#include <cmath>
#include <opencv2/core.hpp>

namespace quendal::bookscan::testing {

// The map at output position `p`, bilinear between its nodes, clamped to the last cell.
inline cv::Point2d mapAt(const cv::Mat& map, cv::Point2d p) {
  const int x0 = std::clamp(static_cast<int>(std::floor(p.x)), 0, map.cols - 2);
  const int y0 = std::clamp(static_cast<int>(std::floor(p.y)), 0, map.rows - 2);
  const double fx = p.x - x0, fy = p.y - y0;
  const auto cell = [&](int y, int x) {
    const cv::Vec2f v = map.at<cv::Vec2f>(y, x);
    return cv::Point2d(v[0], v[1]);
  };
  return (1 - fy) * ((1 - fx) * cell(y0, x0) + fx * cell(y0, x0 + 1)) +
         fy * ((1 - fx) * cell(y0 + 1, x0) + fx * cell(y0 + 1, x0 + 1));
}

// The output position the map takes to `source`: the nearest node of a coarse lattice, then
// Newton steps on the bilinear map until the image is within 1e-4 pixels.
inline cv::Point2d outputPosition(const cv::Mat& map, cv::Point2d source) {
  cv::Point2d p;
  double best = 1e300;
  for (int y = 0; y < map.rows; y += 8)
    for (int x = 0; x < map.cols; x += 8) {
      const double d = cv::norm(mapAt(map, {double(x), double(y)}) - source);
      if (d < best) best = d, p = {double(x), double(y)};
    }
  for (int step = 0; step < 30; ++step) {
    const cv::Point2d error = mapAt(map, p) - source;
    if (cv::norm(error) < 1e-4) break;
    const cv::Point2d dx =
        mapAt(map, p + cv::Point2d(0.5, 0)) - mapAt(map, p - cv::Point2d(0.5, 0));
    const cv::Point2d dy =
        mapAt(map, p + cv::Point2d(0, 0.5)) - mapAt(map, p - cv::Point2d(0, 0.5));
    const double det = dx.x * dy.y - dx.y * dy.x;
    p -= cv::Point2d((error.x * dy.y - error.y * dy.x) / det,
                     (dx.x * error.y - dx.y * error.x) / det);
  }
  return p;
}

}  // namespace quendal::bookscan::testing
