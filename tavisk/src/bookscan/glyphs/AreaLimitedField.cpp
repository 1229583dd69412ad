/*
 * Weakens a displacement field wherever full strength would fold or squash the sampling grid built
 * from it. Each pass builds the grid from the current weights, looks for bad cells and lowers the
 * weights around them, until a grid has none or the passes run out. Only an accepted grid is
 * returned, together with its weights and statistics.
 */
#include "bookscan/glyphs/AreaLimitedField.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan {

namespace {

constexpr int kLimiterMaxPasses = 18;
constexpr double kLimiterMinCellArea = 0.08;
constexpr double kLimiterKernelPixels = 24.0;

// Turns a reach in page pixels into grid nodes: 129 nodes over 1025 pixels give 128 * 24 / 1024 =
// 3. The clamp keeps coarse grids at 2 or more.
int fieldLimiterRadius(int nodes, int pixels) {
  const double radius = std::nearbyint((nodes - 1) * kLimiterKernelPixels / (pixels - 1));
  return std::clamp(static_cast<int>(radius), 2, 48);
}

cv::Mat limitedGrid(const cv::Mat& field, const cv::Mat& weights, cv::Size pageSize) {
  cv::Mat grid(field.size(), CV_32FC2);
  const int rows = field.rows, cols = field.cols;
  for (int i = 0; i < rows; ++i) {
    if (i % 32 == 0) throwIfStopped();
    const auto* d = field.ptr<cv::Vec2f>(i);
    const auto* w = weights.ptr<float>(i);
    auto* g = grid.ptr<cv::Vec2f>(i);
    for (int j = 0; j < cols; ++j) {
      // The outermost nodes never move, so the grid's border stays on the page's border whatever
      // the field says.
      const bool border = i == 0 || i == rows - 1 || j == 0 || j == cols - 1;
      const double t = border ? 0.0 : w[j];
      // Coordinates run from -1 to 1, hence the factor 2: a shift of 5 pixels at full weight on a
      // page 1001 wide adds 0.01.
      g[j] = {
          static_cast<float>(2.0 * j / (cols - 1) - 1.0 + t * 2.0 * d[j][0] / (pageSize.width - 1)),
          static_cast<float>(2.0 * i / (rows - 1) - 1.0 +
                             t * 2.0 * d[j][1] / (pageSize.height - 1))};
    }
  }
  return grid;
}

double limiterCross(const cv::Vec2f& a, const cv::Vec2f& b) {
  return static_cast<double>(a[0]) * b[1] - static_cast<double>(a[1]) * b[0];
}

// Marks the corners of every collapsed or folded cell; returns the smallest relative area.
double markBadCells(const cv::Mat& grid, double nominalArea, cv::Mat& mask, bool& anyBad) {
  // Each cell is tested at its four corners, since one corner can fold while the cell as a whole
  // still has positive area. A ratio of 1 is an undistorted corner, 0 a collapsed one, and a
  // negative value a fold.
  mask.setTo(0);
  anyBad = false;
  double minimum = 1e30;
  for (int i = 0; i + 1 < grid.rows; ++i) {
    if (i % 32 == 0) throwIfStopped();
    const auto* top = grid.ptr<cv::Vec2f>(i);
    const auto* bottom = grid.ptr<cv::Vec2f>(i + 1);
    for (int j = 0; j + 1 < grid.cols; ++j) {
      const cv::Vec2f p00 = top[j], p01 = top[j + 1], p10 = bottom[j], p11 = bottom[j + 1];
      const double ratios[4] = {limiterCross(p01 - p00, p10 - p00) / nominalArea,
                                limiterCross(p11 - p10, p11 - p01) / nominalArea,
                                limiterCross(p01 - p00, p11 - p01) / nominalArea,
                                limiterCross(p11 - p10, p10 - p00) / nominalArea};
      bool bad = false;
      for (const double r : ratios) {
        minimum = std::min(minimum, r);
        // A NaN leaves the running minimum untouched, so it needs its own test to mark the cell.
        if (!std::isfinite(r) || r <= kLimiterMinCellArea) bad = true;
      }
      if (!bad) continue;
      anyBad = true;
      mask.at<std::uint8_t>(i, j) = mask.at<std::uint8_t>(i, j + 1) = 1;
      mask.at<std::uint8_t>(i + 1, j) = mask.at<std::uint8_t>(i + 1, j + 1) = 1;
    }
  }
  return minimum;
}

void limiterStatistics(const cv::Mat& field, const cv::Mat& weights, AreaLimitedField& out) {
  std::vector<float> values(weights.begin<float>(), weights.end<float>());
  const size_t n = values.size();
  out.strengthMin = *std::min_element(values.begin(), values.end());
  // With an even count this picks the upper of the two middle values.
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n / 2),
                   values.end());
  out.strengthMedian = values[n / 2];
  out.limitedNodes = static_cast<int>(std::count_if(weights.begin<float>(), weights.end<float>(),
                                                    [](float w) { return w < 0.999f; }));
  out.limitedFraction = static_cast<double>(out.limitedNodes) / static_cast<double>(n);
  double maximum = 0.0;
  // Border nodes are left out because limitedGrid pins them, whatever displacement the field holds
  // there.
  for (int i = 1; i + 1 < field.rows; ++i) {
    const auto* d = field.ptr<cv::Vec2f>(i);
    const auto* w = weights.ptr<float>(i);
    for (int j = 1; j + 1 < field.cols; ++j)
      maximum = std::max(
          maximum, std::hypot(static_cast<double>(d[j][0]), static_cast<double>(d[j][1])) * w[j]);
  }
  out.maxDisplacement = maximum;
}

}  // namespace

cv::Size fieldLimiterKernel(cv::Size fieldNodes, cv::Size pageSize) {
  return {2 * fieldLimiterRadius(fieldNodes.width, pageSize.width) + 1,
          2 * fieldLimiterRadius(fieldNodes.height, pageSize.height) + 1};
}

AreaLimitedField limitFieldArea(const cv::Mat& field, cv::Size pageSize) {
  AreaLimitedField out;
  if (field.type() != CV_32FC2 || field.rows <= 1 || field.cols <= 1 || pageSize.width <= 1 ||
      pageSize.height <= 1 || !cv::checkRange(field))
    return out;
  cv::Mat weights(field.size(), CV_32F, cv::Scalar::all(1.0));
  // Area of one undistorted cell: the range of 2 on each axis divided by the number of cells along
  // it.
  const double nominalArea = 4.0 / ((field.cols - 1.0) * (field.rows - 1.0));
  const cv::Size kernelSize = fieldLimiterKernel(field.size(), pageSize);
  const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_ELLIPSE, kernelSize);
  cv::Mat mask(field.size(), CV_8U);
  // The last round only measures, so the weights are lowered at most 18 times.
  for (int pass = 0; pass <= kLimiterMaxPasses; ++pass) {
    throwIfStopped();
    cv::Mat grid = limitedGrid(field, weights, pageSize);
    bool anyBad = false;
    out.minimumArea = markBadCells(grid, nominalArea, mask, anyBad);
    if (!anyBad) {
      out.grid = grid;
      out.strength = weights;
      out.limiterPasses = pass;
      limiterStatistics(field, weights, out);
      return out;
    }
    if (pass == kLimiterMaxPasses) break;
    cv::Mat dilated, blurred;
    cv::dilate(mask, dilated, kernel, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT,
               cv::Scalar::all(0));
    dilated.convertTo(blurred, CV_32F);
    cv::GaussianBlur(blurred, blurred, kernelSize, 0.0, 0.0, cv::BORDER_REPLICATE);
    // The blur tapers the cut so that strength does not jump between neighbouring nodes. Where it
    // is 1 the weight halves, where it is 0.4 the weight drops to 0.8 of itself; weights never
    // rise again.
    weights = weights.mul(1.0 - 0.5 * blurred);
  }
  // No grid passed: out.grid stays unset, while the last weights and smallest area are still
  // reported.
  out.strength = weights;
  out.limiterPasses = kLimiterMaxPasses;
  return out;
}

}  // namespace quendal::bookscan
