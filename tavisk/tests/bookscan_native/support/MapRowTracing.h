#pragma once

// Where source points show in the output page of a camera map: the map carries output pixels to
// source positions, so a source row is found again by searching each output column.

#include <algorithm>
#include <opencv2/core.hpp>
#include <vector>

namespace quendal::bookscan::native_spread::scenes {

// The output height at column x whose map sample lies at source height `sourceY`, linear between
// rows (the map's vertical positions rise down each column); -1 when no row reaches it.
inline double outputHeightOf(const cv::Mat& map, int x, double sourceY) {
  for (int y = 0; y + 1 < map.rows; ++y) {
    const double a = map.at<cv::Point2f>(y, x).y, b = map.at<cv::Point2f>(y + 1, x).y;
    if (a <= sourceY && sourceY <= b) return b > a ? y + (sourceY - a) / (b - a) : y;
  }
  return -1;
}

// The output heights of source points, each in the column of its own x.
inline std::vector<double> outputHeightsOf(const cv::Mat& map,
                                           const std::vector<cv::Point2d>& points) {
  std::vector<double> heights;
  for (const cv::Point2d& p : points)
    heights.push_back(outputHeightOf(map, static_cast<int>(std::lround(p.x)), p.y));
  return heights;
}

// How far source points of one row still spread in height through `map`, in output pixels.
inline double spreadThroughMap(const cv::Mat& map, const std::vector<cv::Point2d>& points) {
  const std::vector<double> heights = outputHeightsOf(map, points);
  const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
  return *high - *low;
}

// How far source points of one row bow through `map`: the range of their output heights about
// the least-squares straight line through them, so that a row that is only tilted counts as
// straight.
inline double bowThroughMap(const cv::Mat& map, const std::vector<cv::Point2d>& points) {
  const std::vector<double> heights = outputHeightsOf(map, points);
  const double n = static_cast<double>(points.size());
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    sx += points[i].x;
    sy += heights[i];
    sxx += points[i].x * points[i].x;
    sxy += points[i].x * heights[i];
  }
  const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx), offset = (sy - slope * sx) / n;
  double low = 1e18, high = -1e18;
  for (size_t i = 0; i < points.size(); ++i) {
    const double r = heights[i] - (offset + slope * points[i].x);
    low = std::min(low, r);
    high = std::max(high, r);
  }
  return high - low;
}

}  // namespace quendal::bookscan::native_spread::scenes
