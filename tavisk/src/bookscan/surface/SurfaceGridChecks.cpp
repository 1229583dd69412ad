/*
 * Decides whether a lattice of source positions can be used to sample a page, and moves such
 * lattices between source pixels and a frame's -1 to +1 coordinates. checkSurfaceGrid holds the
 * geometric rules; checkNormalizedPageGrid carries its nodes through mapFramePoint into source
 * pixels and then applies those same rules. normalizeSourceGrid goes the opposite way, through the
 * inverse matrix. The checks report failure as false plus an optional text, while the mapping and
 * sampling functions throw. No state is kept between calls.
 */
#include "bookscan/surface/SurfaceGridChecks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan {

namespace {

constexpr const char* kSingularSurfaceTransform = "Singular page surface transform";

bool failGridCheck(std::string* reason, const char* text) {
  if (reason) *reason = text;
  return false;
}

// Twice the signed area of the triangle spanned by a and b, widened to double before multiplying.
// With y pointing down, right (1, 0) crossed with down (0, 1) gives +1, so a mirrored or folded
// corner comes out negative.
double gridCross(cv::Point2f a, cv::Point2f b) {
  return static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
}

}  // namespace

bool checkSurfaceGrid(const cv::Mat& grid, cv::Size visible, double* areaRatio,
                      std::string* reason) {
  if (grid.type() != CV_32FC2 || grid.rows < 2 || grid.cols < 2)
    return failGridCheck(reason, "Invalid surface grid schema");
  // The 0.01 pixel slack absorbs float rounding at the edges: a visible width of 100 admits x from
  // -0.01 to 99.01.
  const float maxX = static_cast<float>(visible.width - 1) + 0.01f;
  const float maxY = static_cast<float>(visible.height - 1) + 0.01f;
  for (int r = 0; r < grid.rows; ++r) {
    if (r % 32 == 0) throwIfStopped();
    const cv::Point2f* row = grid.ptr<cv::Point2f>(r);
    for (int c = 0; c < grid.cols; ++c) {
      const cv::Point2f p = row[c];
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < -0.01f || p.y < -0.01f ||
          p.x > maxX || p.y > maxY)
        return failGridCheck(reason, "Surface grid leaves the photographed visible page");
    }
  }
  double minimum = std::numeric_limits<double>::infinity(), maximum = 0, sum = 0;
  for (int r = 0; r + 1 < grid.rows; ++r) {
    const cv::Point2f* upper = grid.ptr<cv::Point2f>(r);
    const cv::Point2f* lower = grid.ptr<cv::Point2f>(r + 1);
    for (int c = 0; c + 1 < grid.cols; ++c) {
      // One cross product per corner of the cell, because a quad can be folded at one corner while
      // its total area is still positive. A 10 x 10 square cell gives 100 four times.
      const cv::Point2f p00 = upper[c], p01 = upper[c + 1], p10 = lower[c], p11 = lower[c + 1];
      const double corners[4] = {gridCross(p01 - p00, p10 - p00), gridCross(p01 - p00, p11 - p01),
                                 gridCross(p11 - p10, p11 - p01), gridCross(p11 - p10, p10 - p00)};
      for (double value : corners) {
        // Written as a negated comparison so that a NaN would fail too. Passing it also keeps the
        // mean above zero for the division below.
        if (!(value > 1e-5)) return failGridCheck(reason, "Surface grid folds or collapses");
        minimum = std::min(minimum, value);
        maximum = std::max(maximum, value);
        sum += value;
      }
    }
  }
  const double mean = sum / (4.0 * (grid.rows - 1) * (grid.cols - 1));
  if (areaRatio) *areaRatio = minimum / mean;
  // Both limits are relative to the mean, so the grid's resolution does not matter: with a mean of
  // 100, corners must lie between 1.5 and 2500.
  if (minimum >= 0.015 * mean && maximum <= 25 * mean) return true;
  return failGridCheck(reason, "Surface grid local area scale is unsafe");
}

cv::Point2f mapFramePoint(const cv::Matx33d& h, cv::Point2f framePoint) {
  const double x = framePoint.x, y = framePoint.y;
  // The projective divisor. Near zero the point goes off towards infinity, so it is refused before
  // the division.
  const double d = h(2, 0) * x + h(2, 1) * y + h(2, 2);
  if (!std::isfinite(d) || std::abs(d) < 1e-10) throw std::runtime_error(kSingularSurfaceTransform);
  return cv::Point2f(static_cast<float>((h(0, 0) * x + h(0, 1) * y + h(0, 2)) / d),
                     static_cast<float>((h(1, 0) * x + h(1, 1) * y + h(1, 2)) / d));
}

cv::Mat normalizeSourceGrid(const cv::Mat& sourceGrid, const cv::Matx33d& h, cv::Size frame) {
  if (sourceGrid.type() != CV_32FC2) throw std::runtime_error("Invalid surface grid schema");
  // A frame of one pixel has no normalised coordinates (a division by zero below).
  if (frame.width <= 1 || frame.height <= 1)
    throw std::runtime_error("Invalid normalized page grid");
  const double det = cv::determinant(h);
  // Left at zero for a singular h, which makes d zero at the first node below and so raises the
  // singular transform error there.
  cv::Matx33d inverse = cv::Matx33d::zeros();
  if (det != 0) {
    // Adjugate over the determinant.
    inverse =
        cv::Matx33d(h(1, 1) * h(2, 2) - h(1, 2) * h(2, 1), h(0, 2) * h(2, 1) - h(0, 1) * h(2, 2),
                    h(0, 1) * h(1, 2) - h(0, 2) * h(1, 1), h(1, 2) * h(2, 0) - h(1, 0) * h(2, 2),
                    h(0, 0) * h(2, 2) - h(0, 2) * h(2, 0), h(0, 2) * h(1, 0) - h(0, 0) * h(1, 2),
                    h(1, 0) * h(2, 1) - h(1, 1) * h(2, 0), h(0, 1) * h(2, 0) - h(0, 0) * h(2, 1),
                    h(0, 0) * h(1, 1) - h(0, 1) * h(1, 0)) *
        (1.0 / det);
  }
  cv::Mat normalized(sourceGrid.size(), CV_32FC2);
  // Maps pixel centres 0 to width - 1 onto -1 to +1: for a width of 101, sx is 0.02, so x = 50
  // becomes 0 and x = 100 becomes 1.
  const double sx = 2.0 / (frame.width - 1), sy = 2.0 / (frame.height - 1);
  for (int r = 0; r < sourceGrid.rows; ++r) {
    const cv::Point2f* in = sourceGrid.ptr<cv::Point2f>(r);
    cv::Point2f* out = normalized.ptr<cv::Point2f>(r);
    for (int c = 0; c < sourceGrid.cols; ++c) {
      const double x = in[c].x, y = in[c].y;
      const double d = inverse(2, 0) * x + inverse(2, 1) * y + inverse(2, 2);
      if (!std::isfinite(d) || std::abs(d) < 1e-10)
        throw std::runtime_error(kSingularSurfaceTransform);
      const float xf =
          static_cast<float>((inverse(0, 0) * x + inverse(0, 1) * y + inverse(0, 2)) / d);
      const float yf =
          static_cast<float>((inverse(1, 0) * x + inverse(1, 1) * y + inverse(1, 2)) / d);
      out[c] = cv::Point2f(static_cast<float>(xf * sx - 1), static_cast<float>(yf * sy - 1));
    }
  }
  return normalized;
}

bool checkNormalizedPageGrid(const cv::Mat& normalizedGrid, const cv::Matx33d& frameToSource,
                             cv::Size frame, cv::Size visible, double* areaRatio,
                             std::string* reason) {
  if (normalizedGrid.type() != CV_32FC2 || frame.width <= 1 || frame.height <= 1)
    return failGridCheck(reason, "Invalid normalized page grid");
  try {
    cv::Mat carried(normalizedGrid.size(), CV_32FC2);
    // Undoes the scaling of normalizeSourceGrid: for a width of 101, halfW is 50, so -1 maps to 0
    // and +1 to 100.
    const float halfW = 0.5f * static_cast<float>(frame.width - 1);
    const float halfH = 0.5f * static_cast<float>(frame.height - 1);
    for (int r = 0; r < normalizedGrid.rows; ++r) {
      const cv::Point2f* in = normalizedGrid.ptr<cv::Point2f>(r);
      cv::Point2f* out = carried.ptr<cv::Point2f>(r);
      for (int c = 0; c < normalizedGrid.cols; ++c)
        out[c] = mapFramePoint(frameToSource, {(in[c].x + 1) * halfW, (in[c].y + 1) * halfH});
    }
    return checkSurfaceGrid(carried, visible, areaRatio, reason);
  } catch (const std::exception& error) {
    // areaRatio stays unwritten on this path, so a caller must not read it after a false result
    // unless it was initialised.
    if (reason) *reason = error.what();
    return false;
  }
}

cv::Point2f sampleGridBilinear(const cv::Mat& grid, float u, float v) {
  if (grid.type() != CV_32FC2 || grid.empty())
    throw std::runtime_error("Invalid surface grid schema");
  u = std::clamp(u, 0.0f, 1.0f);
  v = std::clamp(v, 0.0f, 1.0f);
  const float x = u * static_cast<float>(grid.cols - 1), y = v * static_cast<float>(grid.rows - 1);
  // Truncation equals floor here, since x and y are not negative after the clamp. At u = 1, c0 is
  // already the last column, so c1 is held to it and fx is 0; with 5 columns, u = 0.6 gives x =
  // 2.4, blending columns 2 and 3 by 0.6 and 0.4.
  const int c0 = static_cast<int>(x), r0 = static_cast<int>(y);
  const int c1 = std::min(grid.cols - 1, c0 + 1), r1 = std::min(grid.rows - 1, r0 + 1);
  const float fx = x - static_cast<float>(c0), fy = y - static_cast<float>(r0);
  const cv::Point2f* top = grid.ptr<cv::Point2f>(r0);
  const cv::Point2f* bottom = grid.ptr<cv::Point2f>(r1);
  return (1 - fy) * ((1 - fx) * top[c0] + fx * top[c1]) +
         fy * ((1 - fx) * bottom[c0] + fx * bottom[c1]);
}

bool mapBorderWithin(const cv::Mat& a, const cv::Mat& b, double maxDistance) {
  // Two empty maps agree whatever their types; an empty one against a filled one fails the next
  // test.
  if (a.empty() && b.empty()) return true;
  if (a.type() != CV_32FC2 || b.type() != CV_32FC2 || a.size() != b.size()) return false;
  for (int r = 0; r < a.rows; ++r) {
    const cv::Point2f* pa = a.ptr<cv::Point2f>(r);
    const cv::Point2f* pb = b.ptr<cv::Point2f>(r);
    const bool borderRow = r == 0 || r == a.rows - 1;
    for (int c = 0; c < a.cols; ++c) {
      // Rows between the first and last contribute only their two end nodes; interior differences
      // are ignored.
      if (!borderRow && c != 0 && c != a.cols - 1) continue;
      // The negated form makes a NaN distance count as too far.
      if (!(cv::norm(cv::Point2d(pa[c]) - cv::Point2d(pb[c])) <= maxDistance)) return false;
    }
  }
  return true;
}

}  // namespace quendal::bookscan
