/*
 * Two read-only checks on a camera map. One compares neighbouring samples to find cells that turn
 * over; the other draws the map's border as a polygon over a reduced support mask and counts the
 * support pixels inside.
 */
#include "bookscan/native/camera_map/CameraMapChecks.h"

#include <algorithm>
#include <cfloat>
#include <limits>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <vector>

#include "bookscan/native/camera_map/FoldedCameraMap.h"

namespace quendal::bookscan::native_spread {

double checkCameraMap(const cv::Mat& map) {
  // This has to come first: a NaN would also fail the determinant test below and be reported as a
  // fold, which callers catch by type.
  if (!cv::checkRange(map, true, nullptr, -DBL_MAX, DBL_MAX))
    throw std::runtime_error("Invalid camera map");
  double smallest = std::numeric_limits<double>::infinity();
  for (int i = 0; i + 1 < map.rows; ++i) {
    const auto* row = map.ptr<cv::Point2f>(i);
    const auto* below = map.ptr<cv::Point2f>(i + 1);
    for (int j = 1; j < map.cols; ++j) {
      const cv::Point2d p = row[j - 1], r = row[j], d = below[j - 1];
      // The signed area spanned by the steps right and down: 1 for an identity map, 4 where both
      // steps are two source pixels, negative where the cell is mirrored.
      const double det = (r.x - p.x) * (d.y - p.y) - (d.x - p.x) * (r.y - p.y);
      if (!(det > 0)) throw FoldedCameraMap();
      smallest = std::min(smallest, det);
    }
  }
  return smallest;
}

bool mapCoversSupport(const cv::Mat& map, const cv::Mat& support) {
  if (support.empty() || map.empty()) return false;
  const double s = std::min(1.0, 768.0 / std::max(support.rows, support.cols));
  cv::Mat reduced, eroded;
  cv::resize(support, reduced, cv::Size(), s, s, cv::INTER_NEAREST);
  // Erosion drops the support's one-pixel rim, where rounding the outline could otherwise decide
  // the result.
  cv::erode(reduced, eroded, cv::getStructuringElement(cv::MORPH_RECT, {3, 3}));
  const int area = cv::countNonZero(eroded);
  if (area == 0) return false;

  std::vector<cv::Point> outline;
  const auto add = [&](int i, int j) {
    const cv::Point2f p = map.at<cv::Point2f>(i, j);
    outline.emplace_back(cvRound(p.x * s), cvRound(p.y * s));
  };
  // The walk goes along the top, down the right side, back along the bottom and up the left,
  // adding each border sample once so that the polygon closes without repeated corners.
  const int last = map.cols - 1, bottom = map.rows - 1;
  for (int j = 0; j <= last; ++j) add(0, j);
  for (int i = 1; i <= bottom; ++i) add(i, last);
  for (int j = last - 1; j >= 0; --j) add(bottom, j);
  for (int i = bottom - 1; i >= 1; --i) add(i, 0);

  cv::Mat inside = cv::Mat::zeros(reduced.size(), CV_8U);
  cv::fillPoly(inside, std::vector<std::vector<cv::Point>>{outline}, cv::Scalar(255), cv::LINE_8);
  const int covered = cv::countNonZero(inside & eroded);
  return covered >= 0.995 * area;
}

}  // namespace quendal::bookscan::native_spread
