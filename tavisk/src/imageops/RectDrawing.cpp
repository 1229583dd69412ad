#include "imageops/RectDrawing.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

namespace tavisk {
namespace {

// Outlines thicker than this are refused by the line routine; thinner than 1 draw nothing.
constexpr int kMaxThickness = 255;
// Corners far outside any image are clipped here before truncation to integers.
constexpr float kCoordinateLimit = 1.0e7f;

cv::Scalar outlineColour(const tavisk_rect_detect_config& config, int channels) {
  switch (channels) {
    case 4:
      return cv::Scalar(config.color_b, config.color_g, config.color_r, 255);
    case 3:
      return cv::Scalar(config.color_b, config.color_g, config.color_r);
    default:
      // Summed in 64 bits: components far outside 0 to 255 must not overflow.
      return cv::Scalar(
          static_cast<double>((int64_t{config.color_r} + config.color_g + config.color_b) / 3));
  }
}

}  // namespace

cv::Mat drawRects(const cv::Mat& image, const tavisk_detection_result& result,
                  const tavisk_rect_detect_config& config) {
  cv::Mat canvas = image.clone();
  const int thickness = std::clamp(config.thickness, 1, kMaxThickness);
  const cv::Scalar colour = outlineColour(config, image.channels());
  for (int q = 0; q < result.count && result.quads != nullptr; ++q) {
    const tavisk_detected_quad& quad = result.quads[q];
    if (quad.point_count <= 2) continue;
    std::vector<cv::Point> corners;
    for (int i = 0; i < std::min(quad.point_count, 4); ++i) {
      const float x = quad.corners[i].x;
      const float y = quad.corners[i].y;
      if (!std::isfinite(x) || !std::isfinite(y)) break;
      corners.emplace_back(static_cast<int>(std::clamp(x, -kCoordinateLimit, kCoordinateLimit)),
                           static_cast<int>(std::clamp(y, -kCoordinateLimit, kCoordinateLimit)));
    }
    if (corners.size() != static_cast<size_t>(std::min(quad.point_count, 4))) continue;
    cv::polylines(canvas, corners, true, colour, thickness, cv::LINE_8);
  }
  return canvas;
}

}  // namespace tavisk
