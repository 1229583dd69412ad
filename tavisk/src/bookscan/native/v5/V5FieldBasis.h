#pragma once

// The two cubic B-spline displacement fields over a page frame of W x H pixels: a horizontal
// field f(x) with 9 coefficients and a vertical field V(x, y) with 9 x 17 coefficients, the one
// of x-function i and y-function j at index i * 17 + j. Their knots, bases, fit record and the
// quantile every acceptance test of a fit uses.

#include <array>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

namespace quendal::bookscan {

constexpr int kV5ColumnFunctions = 9;
constexpr int kV5RowFunctions = 17;
constexpr int kV5VerticalCoefficients = kV5ColumnFunctions * kV5RowFunctions;

// Four 0s, k / (n - 3) for k = 1 ... n - 4, four 1s: n + 4 knots for n basis functions.
std::vector<double> clampedUniformKnots(int n);
// Every knot multiplied by `span` (W - 1 along x, H - 1 along y): the pixel knot vector.
std::vector<double> scaledKnots(std::vector<double> knots, double span);

// A 1 x 9 CV_64F row: the clamped basis of the normalised x knots at x / span.
cv::Mat horizontalBasisRow(double x, double span, const std::vector<double>& xKnots);
// A 1 x 153 CV_64F row: the clamped x basis at x / (W - 1) times the y basis at y / (H - 1).
cv::Mat tensorBasisRow(double x, double y, int width, int height, const std::vector<double>& xKnots,
                       const std::vector<double>& yKnots);

struct CubicBasisDerivative {
  int first = 0;  // index of the first of the four nonzero functions
  std::array<double, 4> values{};
  std::array<double, 4> derivatives{};  // with respect to x
};

// The basis of a pixel knot vector at x, never clamped: outside the knot range the polynomial
// of the first or last span goes on.
CubicBasisDerivative cubicBasisWithDerivative(const std::vector<double>& knots, double x);

// Exactly n + 4 finite knots, four 0s first, four `span`s last, indices 3 ... n strictly rising.
bool isValidFieldKnots(const std::vector<double>& knots, int n, double span);

// The interpolated q-quantile; std::runtime_error "Empty field statistic" for no values.
double fieldQuantile(std::vector<double> values, double q);
bool allFinite(const std::vector<double>& values);

// One fitted field. Not attempted: not applied, no coefficients, before = after = 0.
struct FieldFit {
  bool applied = false;
  std::vector<double> coefficients;  // empty, 9 or 153 values
  double before = 0.0;               // 90th percentile of the holdout error without the field
  double after = 0.0;                // the same with the field
};

void writeFieldFit(cv::FileStorage& document, const std::string& name, const FieldFit& fit);

}  // namespace quendal::bookscan
