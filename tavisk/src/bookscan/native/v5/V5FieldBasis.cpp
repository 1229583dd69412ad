/*
 * Supplies the spline arithmetic shared by the field fits. The fits work on knots normalised to 0
 * ... 1, and the row builders divide pixel coordinates by the span to match them. scaledKnots
 * takes the same knots to pixels, the form that cubicBasisWithDerivative and isValidFieldKnots
 * expect.
 */
#include "bookscan/native/v5/V5FieldBasis.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "bookscan/native/documents/ClampedCubicBasis.h"

namespace quendal::bookscan {

std::vector<double> clampedUniformKnots(int n) {
  std::vector<double> knots(4, 0.0);
  // For n = 9 the inner knots are 1/6 ... 5/6, which makes 4 + 5 + 4 = 13 knots.
  for (int k = 1; k <= n - 4; ++k) knots.push_back(static_cast<double>(k) / (n - 3));
  knots.insert(knots.end(), 4, 1.0);
  return knots;
}

std::vector<double> scaledKnots(std::vector<double> knots, double span) {
  for (double& knot : knots) knot *= span;
  return knots;
}

cv::Mat horizontalBasisRow(double x, double span, const std::vector<double>& xKnots) {
  cv::Mat row = cv::Mat::zeros(1, kV5ColumnFunctions, CV_64F);
  const native_spread::CubicBasis basis =
      native_spread::clampedCubicBasis(xKnots, kV5ColumnFunctions, x / span);
  for (int a = 0; a < 4; ++a) row.at<double>(0, basis.first + a) = basis.values[a];
  return row;
}

cv::Mat tensorBasisRow(double x, double y, int width, int height, const std::vector<double>& xKnots,
                       const std::vector<double>& yKnots) {
  cv::Mat row = cv::Mat::zeros(1, kV5VerticalCoefficients, CV_64F);
  const native_spread::CubicBasis bx =
      native_spread::clampedCubicBasis(xKnots, kV5ColumnFunctions, x / (width - 1));
  const native_spread::CubicBasis by =
      native_spread::clampedCubicBasis(yKnots, kV5RowFunctions, y / (height - 1));
  for (int a = 0; a < 4; ++a) {
    for (int b = 0; b < 4; ++b) {
      // The y function runs fastest: x function 2 with y function 5 lands in column 2 * 17 + 5 =
      // 39.
      row.at<double>(0, (bx.first + a) * kV5RowFunctions + by.first + b) =
          bx.values[a] * by.values[b];
    }
  }
  return row;
}

CubicBasisDerivative cubicBasisWithDerivative(const std::vector<double>& knots, double x) {
  const int m = static_cast<int>(knots.size());
  const int below =
      static_cast<int>(std::upper_bound(knots.begin(), knots.end(), x) - knots.begin());
  // The span index stays in 3 ... n - 1, so it names a span of nonzero width even when x is the
  // last knot or lies outside the range. With 13 knots that is 3 ... 8.
  const int s = std::clamp(below - 1, 3, m - 5);
  CubicBasisDerivative basis;
  basis.first = s - 3;
  std::array<double, 4>& n = basis.values;
  std::array<double, 4> left{};
  std::array<double, 4> right{};
  n[0] = 1.0;
  for (int j = 1; j <= 3; ++j) {
    // At this point n still holds the three quadratic values, from which the cubic slopes are
    // formed; the pass below overwrites them. Each one is subtracted from one cubic and added to
    // the next, so the four slopes sum to zero.
    if (j == 3) {
      for (int k = 0; k < 3; ++k) {
        const double d = 3.0 * n[k] / (knots[s + 1 + k] - knots[s - 2 + k]);
        basis.derivatives[k] -= d;
        basis.derivatives[k + 1] += d;
      }
    }
    left[j] = x - knots[s + 1 - j];
    right[j] = knots[s + j] - x;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      // The divisor is a knot distance that covers the chosen span, so it is positive whenever the
      // knots passed isValidFieldKnots.
      const double t = n[r] / (right[r + 1] + left[j - r]);
      n[r] = saved + right[r + 1] * t;
      saved = left[j - r] * t;
    }
    n[j] = saved;
  }
  return basis;
}

bool isValidFieldKnots(const std::vector<double>& knots, int n, double span) {
  if (static_cast<int>(knots.size()) != n + 4 || !allFinite(knots)) return false;
  for (int k = 0; k < 4; ++k) {
    if (knots[k] != 0.0 || knots[n + k] != span) return false;
  }
  for (int k = 4; k <= n; ++k) {
    // Equal inner knots would give spans of zero width and a zero divisor in the basis recursion.
    if (!(knots[k] > knots[k - 1])) return false;
  }
  return true;
}

double fieldQuantile(std::vector<double> values, double q) {
  if (values.empty()) throw std::runtime_error("Empty field statistic");
  std::sort(values.begin(), values.end());
  // For five values and q = 0.9, p is 3.6: the result lies 0.6 of the way from the fourth value to
  // the fifth.
  const double p = q * static_cast<double>(values.size() - 1);
  const size_t lo = static_cast<size_t>(std::floor(p));
  const size_t hi = static_cast<size_t>(std::ceil(p));
  return values[lo] + (values[hi] - values[lo]) * (p - std::floor(p));
}

bool allFinite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

void writeFieldFit(cv::FileStorage& document, const std::string& name, const FieldFit& fit) {
  document << name << "{";
  document << "applied" << (fit.applied ? 1 : 0);
  document << "before" << fit.before;
  document << "after" << fit.after;
  document << "coefficients"
           << "[";
  for (double c : fit.coefficients) document << c;
  document << "]";
  document << "}";
}

}  // namespace quendal::bookscan
