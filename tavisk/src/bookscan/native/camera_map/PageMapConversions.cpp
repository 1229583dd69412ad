/*
 * Converts normalised grids to camera maps in source pixels and back, and outlines to masks.
 * physicalSurfaceMap sends its composed grid through pixelCameraMap, which scales before resizing;
 * normalizeToSource applies the inverse scaling without resizing. sourceOutlineMask works
 * independently and throws on malformed data.
 */
#include "bookscan/native/camera_map/PageMapConversions.h"

#include <cmath>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <vector>

#include "bookscan/native/camera_map/MixedPageGeometry.h"
#include "bookscan/surface/BoundarySurfaceComposition.h"

namespace quendal::bookscan::native_spread {
namespace {

constexpr size_t kSourceOutlinePoints = 964;
constexpr double kOutlineCoordinateLimit = 100000;

int outlineCoordinate(const cv::FileNode& value) {
  if (!value.isInt() && !value.isReal()) throw std::runtime_error("Invalid source outline");
  const double v = static_cast<double>(value);
  if (!std::isfinite(v) || std::abs(v) > kOutlineCoordinateLimit)
    throw std::runtime_error("Invalid source outline");
  // The magnitude check above keeps this cast within int range. In the default rounding mode 2.5
  // becomes 2 and 3.5 becomes 4.
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace

cv::Mat pixelCameraMap(const cv::Mat& grid, cv::Size source, cv::Size output) {
  // A cv::Mat copy shares its pixels, so without the clone the caller's grid would be overwritten.
  cv::Mat pixels = grid.clone();
  const float width = static_cast<float>(source.width - 1);
  const float height = static_cast<float>(source.height - 1);
  for (int y = 0; y < pixels.rows; ++y) {
    auto* row = pixels.ptr<cv::Point2f>(y);
    for (int x = 0; x < pixels.cols; ++x) {
      // For a source 1001 pixels wide, -1 gives 0, 0 gives 500 and +1 gives 1000.
      row[x].x = (row[x].x + 1.0f) * 0.5f * width;
      row[x].y = (row[x].y + 1.0f) * 0.5f * height;
    }
  }
  return resizeCameraMap(pixels, output);
}

void normalizeToSource(cv::Mat& grid, cv::Size source) {
  CV_Assert(grid.type() == CV_32FC2);
  // Both sides must exceed one pixel, since these values are divisors.
  const float columns = static_cast<float>(source.width - 1);
  const float rows = static_cast<float>(source.height - 1);
  for (int y = 0; y < grid.rows; ++y) {
    cv::Vec2f* row = grid.ptr<cv::Vec2f>(y);
    for (int x = 0; x < grid.cols; ++x)
      row[x] = {2 * row[x][0] / columns - 1, 2 * row[x][1] / rows - 1};
  }
}

cv::Mat physicalSurfaceMap(const BookPageSurface& surface, cv::Size source, cv::Size output) {
  const BoundarySurfaceMap composed =
      composeBoundarySurface(cv::Mat(), cv::Matx33d::eye(), source, surface, false);
  return pixelCameraMap(composed.map, source, output);
}

cv::Mat sourceOutlineMask(const cv::FileNode& outline, const cv::Mat& support) {
  std::vector<cv::Point> points;
  if (outline.isSeq()) {
    for (const cv::FileNode pair : outline) {
      if (!pair.isSeq() || pair.size() < 2) throw std::runtime_error("Invalid source outline");
      const int x = outlineCoordinate(pair[0]);
      const int y = outlineCoordinate(pair[1]);
      points.emplace_back(x, y);
    }
  }
  // An outline that is not a sequence leaves points empty and is rejected here too.
  if (points.size() != kSourceOutlinePoints) throw std::runtime_error("Incomplete source outline");
  cv::Mat mask = cv::Mat::zeros(support.size(), CV_8U);
  cv::fillPoly(mask, std::vector<std::vector<cv::Point>>{points}, cv::Scalar(255), cv::LINE_8);
  mask &= support;
  return mask;
}

}  // namespace quendal::bookscan::native_spread
