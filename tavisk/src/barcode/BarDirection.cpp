/*
 * Sums the Sobel gradients of a narrow band along a segment into a structure tensor and takes its
 * main axis as the direction across the bars. When the clipped area is too small or shows no
 * gradient, the segment's own unit direction is returned.
 */
#include "barcode/BarDirection.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

namespace tavisk {
namespace {

// Pixels on either side of the segment whose gradients tell the bars' direction.
constexpr int kBarGradientBand = 2;

}  // namespace

cv::Point2d acrossTheBars(const cv::Mat& gray, cv::Point2d a, cv::Point2d b) {
  const cv::Point2d along = b - a;
  const double length = std::hypot(along.x, along.y);
  // The endpoints must be distinct, since their distance is the divisor.
  const cv::Point2d unit = along * (1.0 / length);
  const cv::Rect area =
      cv::Rect(cv::Point(static_cast<int>(std::floor(std::min(a.x, b.x))) - kBarGradientBand - 1,
                         static_cast<int>(std::floor(std::min(a.y, b.y))) - kBarGradientBand - 1),
               cv::Point(static_cast<int>(std::ceil(std::max(a.x, b.x))) + kBarGradientBand + 2,
                         static_cast<int>(std::ceil(std::max(a.y, b.y))) + kBarGradientBand + 2)) &
      cv::Rect(0, 0, gray.cols, gray.rows);
  if (area.width < 3 || area.height < 3) return unit;
  cv::Mat gx, gy;
  cv::Sobel(gray(area), gx, CV_32F, 1, 0);
  cv::Sobel(gray(area), gy, CV_32F, 0, 1);
  double xx = 0, yy = 0, xy = 0;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const cv::Point2d p(area.x + x - a.x, area.y + y - a.y);
      const double t = p.x * unit.x + p.y * unit.y;
      const double off = std::abs(p.x * unit.y - p.y * unit.x);
      if (t < 0 || t > length || off > kBarGradientBand) continue;
      const double dx = gx.at<float>(y, x), dy = gy.at<float>(y, x);
      xx += dx * dx;
      yy += dy * dy;
      xy += dx * dy;
    }
  }
  if (xx + yy <= 0) return unit;
  // The doubled angle lets dark-to-light and light-to-dark edges reinforce each other instead of
  // cancelling. Purely vertical gradients give atan2(0, negative), 180 degrees, halved to 90.
  const double angle = 0.5 * std::atan2(2 * xy, xx - yy);
  cv::Point2d across(std::cos(angle), std::sin(angle));
  // A tensor axis has no sign, so it is flipped to point from a towards b.
  if (across.dot(unit) < 0) across = -across;
  return across;
}

}  // namespace tavisk
