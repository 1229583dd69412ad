/*
 * Turns four-corner regions into a filled mask: each corner is rounded to a pixel, the rounded
 * shape is checked for folds and size, and then it is painted over the earlier ones. Regions are
 * checked one at a time, so when a bad one throws, the caller's mask already holds those before
 * it.
 */
#include "bookscan/tone/PictureRegionMask.h"

#include <array>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

namespace quendal::bookscan {
namespace {

cv::Point roundedCorner(const cv::Point2f& corner, cv::Size size) {
  // The far limit is the last pixel, size - 1, so rounding cannot push an accepted corner out of
  // the image.
  const bool inside = std::isfinite(corner.x) && std::isfinite(corner.y) && corner.x >= 0.0f &&
                      corner.y >= 0.0f && corner.x <= static_cast<float>(size.width - 1) &&
                      corner.y <= static_cast<float>(size.height - 1);
  if (!inside) throw std::invalid_argument("Picture region is outside the source image");
  // nearbyint under the default rounding mode: halves go to even.
  return {static_cast<int>(std::nearbyint(corner.x)), static_cast<int>(std::nearbyint(corner.y))};
}

// Convex when every turn goes the same way. A straight turn (a corner on the line of its
// neighbours, or two corners on one pixel) leaves fewer than four corners: not a region.
bool isConvex(const std::array<cv::Point, 4>& corners) {
  bool left = false;
  bool right = false;
  for (size_t i = 0; i < 4; ++i) {
    const cv::Point a = corners[i];
    const cv::Point b = corners[(i + 1) % 4];
    const cv::Point c = corners[(i + 2) % 4];
    // The sign tells which way the path turns at b; a bow tie mixes both signs. The factors are
    // widened to 64 bits so that large coordinates do not overflow.
    const int64_t cross = static_cast<int64_t>(b.x - a.x) * (c.y - b.y) -
                          static_cast<int64_t>(b.y - a.y) * (c.x - b.x);
    if (cross == 0) return false;
    left = left || cross > 0;
    right = right || cross < 0;
  }
  return !(left && right);
}

double absoluteArea(const std::array<cv::Point, 4>& corners) {
  // Shoelace sum, whose sign depends on the corner order. The square (0,0), (4,0), (4,4), (0,4)
  // sums to 32, an area of 16, which is just large enough.
  int64_t twice = 0;
  for (size_t i = 0; i < 4; ++i) {
    const cv::Point a = corners[i];
    const cv::Point b = corners[(i + 1) % 4];
    twice += static_cast<int64_t>(a.x) * b.y - static_cast<int64_t>(b.x) * a.y;
  }
  return std::abs(static_cast<double>(twice)) / 2.0;
}

}  // namespace

cv::Mat pictureRegionMask(cv::Size sourceSize, const PictureRegions& regions) {
  cv::Mat mask;
  pictureRegionMask(sourceSize, regions, mask);
  return mask;
}

void pictureRegionMask(cv::Size sourceSize, const PictureRegions& regions, cv::Mat& mask) {
  if (sourceSize.width < 2 || sourceSize.height < 2 || regions.size() > kMaxPictureRegions)
    throw std::invalid_argument("Invalid picture region dimensions or count");
  mask.create(sourceSize, CV_8UC1);
  // A reused mask still holds its old pixels after create.
  mask.setTo(0);
  for (const PictureRegion& region : regions) {
    if (region.size() != 4) throw std::invalid_argument("Picture region requires four corners");
    std::array<cv::Point, 4> corners;
    for (size_t i = 0; i < 4; ++i) corners[i] = roundedCorner(region[i], sourceSize);
    if (!isConvex(corners) || absoluteArea(corners) < 16.0)
      throw std::invalid_argument("Picture region is folded or too small");
    cv::fillConvexPoly(mask, corners.data(), 4, cv::Scalar(255), cv::LINE_8, 0);
  }
}

}  // namespace quendal::bookscan
