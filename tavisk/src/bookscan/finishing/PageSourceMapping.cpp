/*
 * Carries a pixel of a flattened page back to its position in the source photo. The page
 * coordinate is scaled to the grid, the grid's value is interpolated between four nodes, and a 3 x
 * 3 matrix chosen once in the constructor turns that value into source pixels. A separate helper
 * returns one side of the page outline as a polyline.
 */
#include "bookscan/finishing/PageSourceMapping.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

namespace quendal::bookscan {
namespace {

// Grid coordinate of a page coordinate: direct when image and grid agree in size.
float pageToGridCoordinate(float p, int pixels, int nodes) {
  // For 1001 pixels and 101 nodes, pixel 500 lands on node 50.
  if (pixels == nodes) return p;
  if (pixels <= 1) return 0;
  return p / static_cast<float>(pixels - 1) * static_cast<float>(nodes - 1);
}

}  // namespace

// Keeps only a pointer to the page, so the page must outlive the mapping, and map() reads its
// current image size and grid.
PageSourceMapping::PageSourceMapping(const UVDocResult& page, const PageGeometry& geometry,
                                     cv::Size source)
    : page(&page) {
  if (page.grid.type() != CV_32FC2 || page.grid.rows < 2 || page.grid.cols < 2)
    throw std::invalid_argument("page source mapping needs a CV_32FC2 grid of at least 2 x 2");
  if (page.usedModel) {
    const cv::Point2f frame[4] = {{-0.92f, -0.92f}, {0.92f, -0.92f}, {0.92f, 0.92f}, {-0.92f, 0.92f}};
    matrix = cv::Matx33d(cv::getPerspectiveTransform(frame, geometry.quad.data()));
  } else {
    // Takes -1 to 0 and 1 to the last pixel: at width 101, 0.5 becomes 50 * 0.5 + 50 = 75.
    const double hx = (source.width - 1) / 2.0, hy = (source.height - 1) / 2.0;
    matrix = cv::Matx33d(hx, 0, hx, 0, hy, hy, 0, 0, 1);
  }
}

cv::Point2f PageSourceMapping::map(float x, float y) const {
  const cv::Mat& grid = page->grid;
  const float gx = pageToGridCoordinate(x, page->image.cols, grid.cols);
  const float gy = pageToGridCoordinate(y, page->image.rows, grid.rows);
  // NaN or huge positions land on a border cell rather than past the grid.
  const int ix = std::isfinite(gx) ? static_cast<int>(std::clamp(gx, 0.0f, float(grid.cols - 2))) : 0;
  const int iy = std::isfinite(gy) ? static_cast<int>(std::clamp(gy, 0.0f, float(grid.rows - 2))) : 0;
  // Not clamped: the last node gives a fraction of 1 in the last cell, and positions past the
  // border extend that cell linearly.
  const float fx = gx - static_cast<float>(ix), fy = gy - static_cast<float>(iy);
  const cv::Vec2f a = grid.at<cv::Vec2f>(iy, ix), b = grid.at<cv::Vec2f>(iy, ix + 1);
  const cv::Vec2f c = grid.at<cv::Vec2f>(iy + 1, ix), d = grid.at<cv::Vec2f>(iy + 1, ix + 1);
  const cv::Vec2f uv = a * ((1 - fx) * (1 - fy)) + b * (fx * (1 - fy)) + c * ((1 - fx) * fy) +
                       d * (fx * fy);
  const cv::Vec3d p = matrix * cv::Vec3d(uv[0], uv[1], 1.0);
  // A NaN from the grid also reaches p[2] and ends here as an exception.
  if (!std::isfinite(p[2]) || std::abs(p[2]) < 1e-9)
    throw std::runtime_error("singular bottom-margin source mapping");
  return {static_cast<float>(p[0] / p[2]), static_cast<float>(p[1] / p[2])};
}

Polyline pageBoundaryCurve(const PageGeometry& geometry, int side) {
  Polyline curve = geometry.boundaries.at(static_cast<size_t>(side));
  if (curve.empty())
    curve = {geometry.quad[static_cast<size_t>(side)], geometry.quad[static_cast<size_t>((side + 1) % 4)]};
  // Side 3 runs from corner 3 back to corner 0; reversed, it starts at corner 0 as side 0 does.
  // The curve is a copy, so the geometry keeps its own order.
  if (side == 3) std::reverse(curve.begin(), curve.end());
  return curve;
}

}  // namespace quendal::bookscan
