/*
 * Fits low-order polynomials to text rows and derives their bend and level from them. Both row
 * fits turn samples into abscissas t and a column of y and end in one weighted least-squares
 * solve; the robust one repeats it, with weights from the previous pass's residuals. The two
 * measures see the y values only through the fitted cubic, so scatter about it does not count as
 * shape.
 */
#include "bookscan/textrows/RowPolynomials.h"

#include <algorithm>
#include <cmath>

#include "bookscan/pixels/PixelStatistics.h"

namespace quendal::bookscan {
namespace {

std::vector<double> rowAbscissas(const TextRow& row, double width) {
  std::vector<double> t;
  t.reserve(row.size());
  for (const cv::Point2d& p : row) t.push_back(2.0 * p.x / width - 1.0);
  return t;
}

cv::Mat rowOrdinates(const TextRow& row) {
  cv::Mat y(static_cast<int>(row.size()), 1, CV_64F);
  for (size_t i = 0; i < row.size(); ++i) y.at<double>(static_cast<int>(i)) = row[i].y;
  return y;
}

double polynomialCoefficient(const cv::Mat& coefficients, int k) {
  return k < coefficients.rows ? coefficients.at<double>(k, 0) : 0.0;
}

}  // namespace

cv::Mat fitWeightedPolynomial(const std::vector<double>& t, const cv::Mat& y, int degree,
                              const std::vector<double>& weights) {
  const int n = static_cast<int>(t.size());
  if (n == 0 || degree < 0 || y.rows != n || (!weights.empty() && weights.size() != t.size()))
    return {};
  cv::Mat a(n, degree + 1, CV_64F), b(n, 1, CV_64F);
  for (int i = 0; i < n; ++i) {
    const double w = weights.empty() ? 1.0 : weights[size_t(i)];
    double power = 1.0;
    for (int k = 0; k <= degree; ++k) {
      a.at<double>(i, k) = w * power;
      power *= t[size_t(i)];
    }
    b.at<double>(i) = y.at<double>(i) * w;
  }
  cv::Mat coefficients;
  if (!cv::solve(a, b, coefficients, cv::DECOMP_SVD)) return {};
  return coefficients;
}

cv::Mat fitRowPolynomial(const TextRow& row, double width, int degree) {
  return fitWeightedPolynomial(rowAbscissas(row, width), rowOrdinates(row), degree, {});
}

cv::Mat fitRowPolynomialRobust(const TextRow& row, double width, int degree) {
  const std::vector<double> t = rowAbscissas(row, width);
  const cv::Mat y = rowOrdinates(row);
  std::vector<double> weights(t.size(), 1.0), residuals(t.size());
  cv::Mat coefficients;
  for (int pass = 0; pass < 5; ++pass) {
    coefficients = fitWeightedPolynomial(t, y, degree, weights);
    for (size_t i = 0; i < t.size(); ++i)
      residuals[i] =
          std::abs(y.at<double>(static_cast<int>(i)) - evaluatePolynomial(coefficients, t[i]));
    // 1.4826 times the median absolute residual estimates the standard deviation of normal noise;
    // the 0.6 px floor keeps a nearly exact fit from discounting ordinary samples.
    const double sigma = std::max(1.4826 * percentile(residuals, 0.5), 0.6);
    // The solve squares the weights, hence the root: with sigma 0.6, a residual of 3.6 gives 0.9 /
    // 3.6 = 0.25, stored as 0.5. Residuals up to 1.5 sigma keep weight 1.
    for (size_t i = 0; i < t.size(); ++i)
      weights[i] = std::sqrt(std::min(1.0, 1.5 * sigma / std::max(residuals[i], 0.01)));
  }
  return coefficients;
}

// Horner's scheme from the highest power: 1 + 2t + 3t^2 at t = 2 runs 3, 8, 17.
double evaluatePolynomial(const cv::Mat& coefficients, double t, int column) {
  double value = 0;
  for (int k = coefficients.rows - 1; k >= 0; --k)
    value = value * t + coefficients.at<double>(k, column);
  return value;
}

cv::Mat rowCurvePolynomial(const TextRow& row, double width) {
  const cv::Mat cubic = fitRowPolynomial(row, width, 3);
  const std::vector<double> t = rowAbscissas(row, width);
  cv::Mat fitted(static_cast<int>(t.size()), 1, CV_64F);
  for (size_t i = 0; i < t.size(); ++i)
    fitted.at<double>(static_cast<int>(i)) = evaluatePolynomial(cubic, t[i]);
  // Both least-squares fits use the same abscissas, so this is also the line the raw samples would
  // give.
  const cv::Mat line = fitWeightedPolynomial(t, fitted, 1, {});
  cv::Mat curve(4, 1, CV_64F);
  // The line has only powers 0 and 1; a coefficient its fit lacks counts as 0.
  for (int k = 0; k < 4; ++k)
    curve.at<double>(k) =
        polynomialCoefficient(cubic, k) - (k < 2 ? polynomialCoefficient(line, k) : 0.0);
  return curve;
}

double rowCurveRms(const TextRow& row, double width) {
  if (row.empty()) return 0;
  const cv::Mat curve = rowCurvePolynomial(row, width);
  double sum = 0;
  for (double t : rowAbscissas(row, width)) {
    const double v = evaluatePolynomial(curve, t);
    sum += v * v;
  }
  return std::sqrt(sum / static_cast<double>(row.size()));
}

double rowLevelSpread(const TextRow& row, double width) {
  if (row.empty()) return 0;
  const cv::Mat cubic = fitRowPolynomial(row, width, 3);
  double sum = 0, squares = 0;
  for (double t : rowAbscissas(row, width)) {
    const double v = evaluatePolynomial(cubic, t);
    sum += v;
    squares += v * v;
  }
  const double n = static_cast<double>(row.size());
  // Standard deviation of the fitted values, so the row's height on the page drops out; the clamp
  // catches a variance rounded below zero.
  return std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n)));
}

}  // namespace quendal::bookscan
