/*
 * Reads positions from sampling grids and runs them backwards, by Newton steps for a single point
 * and by bisection down a column for each sample of a row. invertGridPoint takes both its values
 * and its slopes from sampleGridPoint, while mapRowThroughGrid interpolates the y channel itself
 * and leaves x alone.
 */
#include "bookscan/textrows/TextRowGrids.h"

#include <algorithm>
#include <cmath>

#include "bookscan/surface/SurfaceGridChecks.h"

namespace quendal::bookscan {

cv::Point2f sampleGrid(const cv::Mat& grid, double u, double v) {
  if (grid.empty()) return {static_cast<float>(2.0 * u - 1.0), static_cast<float>(2.0 * v - 1.0)};
  return sampleGridBilinear(grid, static_cast<float>(u), static_cast<float>(v));
}

cv::Point2d sampleGridPoint(const cv::Mat& grid, cv::Point2d uv) {
  const double fx = std::clamp(uv.x, 0.0, 1.0) * (grid.cols - 1);
  const double fy = std::clamp(uv.y, 0.0, 1.0) * (grid.rows - 1);
  // Capping the cell keeps ix + 1 inside the grid. At u = 1 with 65 columns, ix is 63 and ax is 1,
  // which reads the last node exactly.
  const int ix = std::min(static_cast<int>(fx), grid.cols - 2);
  const int iy = std::min(static_cast<int>(fy), grid.rows - 2);
  const double ax = fx - ix, ay = fy - iy;
  const auto node = [&](int y, int x) {
    const cv::Vec2f value = grid.at<cv::Vec2f>(y, x);
    return cv::Point2d(value[0], value[1]);
  };
  const cv::Point2d top = node(iy, ix) * (1 - ax) + node(iy, ix + 1) * ax;
  const cv::Point2d bottom = node(iy + 1, ix) * (1 - ax) + node(iy + 1, ix + 1) * ax;
  return top * (1 - ay) + bottom * ay;
}

bool invertGridPoint(const cv::Mat& grid, cv::Point2d target, cv::Point2d& uv) {
  constexpr double kStep = 1e-4;
  const auto derivative = [&](cv::Point2d direction) {
    const cv::Point2d lo(std::clamp(uv.x - direction.x, 0.0, 1.0),
                         std::clamp(uv.y - direction.y, 0.0, 1.0));
    const cv::Point2d hi(std::clamp(uv.x + direction.x, 0.0, 1.0),
                         std::clamp(uv.y + direction.y, 0.0, 1.0));
    // At an edge one of the two points is clamped and the span halves, so dividing by the real
    // distance gives a correct one-sided slope.
    const double span = direction.x > 0 ? hi.x - lo.x : hi.y - lo.y;
    return (sampleGridPoint(grid, hi) - sampleGridPoint(grid, lo)) / span;
  };
  for (int step = 0; step < 16; ++step) {
    const cv::Point2d miss = sampleGridPoint(grid, uv) - target;
    if (std::hypot(miss.x, miss.y) < 1e-6) return true;
    const cv::Point2d du = derivative({kStep, 0}), dv = derivative({0, kStep});
    const double det = du.x * dv.y - dv.x * du.y;
    // The identity grid has a determinant of 2 * 2 = 4. Zero means a collapsed cell and a negative
    // value a mirrored one, where a step would lead astray.
    if (!std::isfinite(det) || det <= 1e-10) return false;
    // Both updates use the miss and slopes taken before the step, so changing uv.x first does not
    // disturb uv.y.
    uv.x = std::clamp(uv.x - (dv.y * miss.x - dv.x * miss.y) / det, 0.0, 1.0);
    uv.y = std::clamp(uv.y - (du.x * miss.y - du.y * miss.x) / det, 0.0, 1.0);
  }
  // The last step has not been checked yet, and here a looser tolerance is enough.
  const cv::Point2d miss = sampleGridPoint(grid, uv) - target;
  return std::hypot(miss.x, miss.y) < 1e-5;
}

TextRow mapRowThroughGrid(const TextRow& row, const cv::Mat& grid, cv::Size size) {
  if (grid.empty()) return row;
  const double width = size.width, height = size.height;
  TextRow mapped;
  mapped.reserve(row.size());
  for (const cv::Point2d& p : row) {
    const double cx = std::clamp(p.x / (width - 1) * (grid.cols - 1), 0.0, grid.cols - 1.0);
    const int ix = static_cast<int>(cx), ix1 = std::min(ix + 1, grid.cols - 1);
    const double ax = cx - ix;
    const auto sourceRow = [&](double r) {
      const double ry = r / (height - 1) * (grid.rows - 1);
      const int iy = std::clamp(static_cast<int>(ry), 0, grid.rows - 1);
      const int iy1 = std::min(iy + 1, grid.rows - 1);
      const double ay = ry - iy;
      const double g =
          (grid.at<cv::Vec2f>(iy, ix)[1] * (1 - ax) + grid.at<cv::Vec2f>(iy, ix1)[1] * ax) *
              (1 - ay) +
          (grid.at<cv::Vec2f>(iy1, ix)[1] * (1 - ax) + grid.at<cv::Vec2f>(iy1, ix1)[1] * ax) * ay;
      return (g + 1.0) * 0.5 * (height - 1);
    };
    // Thirty halvings narrow 2500 rows to about 0.000002 px. A y beyond the column's range settles
    // on the first or last row.
    double lo = 0, hi = height - 1;
    for (int i = 0; i < 30; ++i) {
      const double mid = 0.5 * (lo + hi);
      (p.y > sourceRow(mid) ? lo : hi) = mid;
    }
    mapped.emplace_back(p.x, 0.5 * (lo + hi));
  }
  return mapped;
}

}  // namespace quendal::bookscan
