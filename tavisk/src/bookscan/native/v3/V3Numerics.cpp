/*
 * Supplies the linear algebra, robust statistics and map sampling that the row fit and the output
 * frame build on. Parameters in [0, 1] become a spline design matrix over one fixed knot vector,
 * and v3RowSmoother combines that matrix with the roughness penalty into a reusable fit. Its solve
 * goes through solveFinite, so a failed fit ends in an exception and not in NaN coefficients.
 */
#include "bookscan/native/v3/V3Numerics.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "bookscan/native/documents/ClampedCubicBasis.h"
#include "bookscan/native/documents/IndexSort.h"

namespace quendal::bookscan::native_spread {

// The 17 knots are the 13 functions plus degree 3 plus 1, so changing their number means changing
// kV3BasisCount too. The fourfold end knots clamp the curve to its first and last coefficient.
const std::vector<double> kV3SurfaceKnots = {0,   0,    0,   0,    0.03, 0.06, 0.12, 0.22, 0.4,
                                             0.6, 0.78, 0.9, 0.96, 1,    1,    1,    1};

cv::Mat cubicBasisMatrix(const std::vector<double>& parameters) {
  cv::Mat basis = cv::Mat::zeros(static_cast<int>(parameters.size()), kV3BasisCount, CV_64F);
  for (int i = 0; i < basis.rows; ++i) {
    const CubicBasis b = clampedCubicBasis(kV3SurfaceKnots, kV3BasisCount, parameters[i]);
    double* row = basis.ptr<double>(i);
    for (int k = 0; k < 4; ++k) row[b.first + k] = b.values[k];
  }
  return basis;
}

cv::Mat secondDifferencePenalty() {
  cv::Mat d = cv::Mat::zeros(kV3BasisCount - 2, kV3BasisCount, CV_64F);
  for (int r = 0; r < d.rows; ++r) {
    d.at<double>(r, r) = 1;
    d.at<double>(r, r + 1) = -2;
    d.at<double>(r, r + 2) = 1;
  }
  // Coefficients in an even progression cost nothing: 1, 2, 3 gives 1 - 4 + 3 = 0, while 1, 2, 4
  // gives 1.
  return d.t() * d;
}

cv::Mat v3RowSmoother() {
  std::vector<double> grid(kV3SampleCount);
  for (int j = 0; j < kV3SampleCount; ++j) grid[j] = j / 192.0;
  const cv::Mat b = cubicBasisMatrix(grid);
  const cv::Mat bt = b.t();
  // Using B^T as the right-hand side yields the fit as a matrix, so fitting a row later is one
  // multiplication by its 193 samples.
  return solveFinite(bt * b + 0.001 * secondDifferencePenalty(), bt, cv::DECOMP_CHOLESKY);
}

cv::Mat solveFinite(const cv::Mat& a, const cv::Mat& b, int method) {
  cv::Mat x;
  // The range check is needed besides the return value, because cv::solve with DECOMP_SVD does not
  // report a singular system.
  if (!cv::solve(a, b, x, method) || !cv::checkRange(x))
    throw std::runtime_error("Unable to fit a finite row model");
  return x;
}

cv::Mat polynomialDesign(const std::vector<double>& values, int degree) {
  cv::Mat design(static_cast<int>(values.size()), degree + 1, CV_64F);
  for (int i = 0; i < design.rows; ++i) {
    double power = 1;
    for (int p = 0; p <= degree; ++p, power *= values[i]) design.at<double>(i, p) = power;
  }
  return design;
}

std::vector<int> orderByValue(const std::vector<double>& values) {
  const std::vector<int32_t> sorted = sortedIndicesByValue(values);
  return {sorted.begin(), sorted.end()};
}

double medianOf(std::vector<double> values) {
  if (values.empty()) throw std::runtime_error("Missing row statistics");
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 == 1) return *middle;
  // After the selection everything before middle is no larger than it, so the lower middle value
  // is the maximum of that part: 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5.
  return 0.5 * (*std::max_element(values.begin(), middle) + *middle);
}

double robustSigma(const std::vector<double>& values) {
  const double median = medianOf(values);
  std::vector<double> deviations(values.size());
  for (size_t i = 0; i < values.size(); ++i) deviations[i] = std::abs(values[i] - median);
  // The factor makes the result comparable to a standard deviation for normally distributed data,
  // while single outliers barely move it.
  return 1.4826 * medianOf(std::move(deviations));
}

namespace {

// The cell's first index: floor(v) limited to [0, last] before it becomes an int, so that a
// NaN or a huge coordinate never reads outside the map.
int limitedCell(double v, int last) {
  const double cell = std::min(std::floor(v), static_cast<double>(last));
  // A NaN passes through std::min and fails this comparison, so it lands in cell 0.
  return cell >= 0 ? static_cast<int>(cell) : 0;
}

}  // namespace

cv::Mat sampleChartMap(const cv::Mat& map, const std::vector<double>& xs,
                       const std::vector<double>& ys) {
  CV_Assert(map.type() == CV_32FC2 && map.cols >= 2 && map.rows >= 2 && xs.size() == ys.size());
  cv::Mat samples(static_cast<int>(xs.size()), 2, CV_64F);
  for (int i = 0; i < samples.rows; ++i) {
    const int j = limitedCell(xs[i], map.cols - 2);
    const int k = limitedCell(ys[i], map.rows - 2);
    // The fractions use the unlimited coordinate, which is what extrapolates: x = -0.5 gives j = 0
    // and fx = -0.5, hence 1.5 times the first column minus 0.5 times the second.
    const double fx = xs[i] - j, fy = ys[i] - k;
    const cv::Vec2f* upper = map.ptr<cv::Vec2f>(k) + j;
    const cv::Vec2f* lower = map.ptr<cv::Vec2f>(k + 1) + j;
    for (int c = 0; c < 2; ++c) {
      const double top = (1 - fx) * upper[0][c] + fx * upper[1][c];
      const double bottom = (1 - fx) * lower[0][c] + fx * lower[1][c];
      samples.at<double>(i, c) = top * (1 - fy) + bottom * fy;
    }
  }
  return samples;
}

cv::Mat sampleChartRow(const cv::Mat& map, const std::vector<double>& xs, double y) {
  return sampleChartMap(map, xs, std::vector<double>(xs.size(), y));
}

void appendControlLine(V3ControlLines& lines, double y, double h, const cv::Mat& curve,
                       const cv::Mat& slope) {
  lines.y.push_back(y + h);
  lines.curves.push_back(curve + h * slope);
  // Copies of a cv::Mat share their data, so the clone keeps the stored slope independent of the
  // caller's matrix.
  lines.slopes.push_back(slope.clone());
}

}  // namespace quendal::bookscan::native_spread
