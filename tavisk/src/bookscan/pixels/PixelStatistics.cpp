/*
 * Reduces pixels, value lists and coverage maps to single figures, and keeps no state between
 * calls. Empty input gives 0 from the percentile and the coverage share, and false from the
 * sampler.
 */
#include "bookscan/pixels/PixelStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace quendal::bookscan {

double bgrLuminance(const uint8_t* bgr) { return 0.587 * bgr[1] + 0.114 * bgr[0] + 0.299 * bgr[2]; }
double bgrLuminance(const cv::Vec3d& bgr) { return 0.587 * bgr[1] + 0.114 * bgr[0] + 0.299 * bgr[2]; }

double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  const size_t n = values.size();
  // A fraction outside 0 .. 1 would index past the list.
  const double pos = std::clamp(fraction, 0.0, 1.0) * static_cast<double>(n - 1);
  // With four values and fraction 0.5, pos is 1.5 and i is 1, so the result lies midway between
  // the second and third smallest.
  const size_t i = std::min(n - 1, static_cast<size_t>(pos));
  // Only the two order statistics around the position are needed, not the whole order.
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(i);
  std::nth_element(values.begin(), at, values.end());
  const double lower = *at;
  // nth_element leaves nothing smaller than *at behind it, so the least of that tail is the next
  // value in sorted order. At the last index there is no tail and lower stands in.
  const double upper = i + 1 < n ? *std::min_element(at + 1, values.end()) : lower;
  return lower + (pos - static_cast<double>(i)) * (upper - lower);
}

double weakCoverageFraction(const cv::Mat& coverage) {
  if (coverage.empty()) return 0;
  long weak = 0;
  for (int y = 0; y < coverage.rows; ++y) {
    const float* c = coverage.ptr<float>(y);
    for (int x = 0; x < coverage.cols; ++x) weak += c[x] < 0.999f;
  }
  return static_cast<double>(weak) / static_cast<double>(coverage.total());
}

bool sampleBgrBilinear(const cv::Mat& image, cv::Point2f position, uint8_t* result) {
  if (image.empty() || image.type() != CV_8UC3) return false;
  const float x = position.x, y = position.y;
  if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || y < 0) return false;
  // The bounds are strict because the blend also reads column x0 + 1 and row y0 + 1. An image one
  // pixel wide or high therefore never yields a sample.
  if (x >= static_cast<float>(image.cols - 1) || y >= static_cast<float>(image.rows - 1))
    return false;
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const cv::Vec3b* top = image.ptr<cv::Vec3b>(y0) + x0;
  const cv::Vec3b* bottom = image.ptr<cv::Vec3b>(y0 + 1) + x0;
  for (int c = 0; c < 3; ++c) {
    const float v = (bottom[1][c] * fx + bottom[0][c] * (1 - fx)) * fy +
                    (top[1][c] * fx + top[0][c] * (1 - fx)) * (1 - fy);
    result[c] = cv::saturate_cast<uint8_t>(std::nearbyint(v));
  }
  return true;
}

}  // namespace quendal::bookscan
