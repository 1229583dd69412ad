#pragma once

// The small numerical steps of the text-row surface solver, its row fit, row records and output
// frame: the surface's x knots and spline basis, the smoother that projects the 193 row samples
// onto the 13 basis functions, least squares that refuses non-finite results, robust statistics
// and bilinear sampling of the chart map. Matrices are CV_64F.

#include <opencv2/core.hpp>
#include <vector>

namespace quendal::bookscan::native_spread {

// 13 clamped cubic functions over [0, 1], denser towards 0.
extern const std::vector<double> kV3SurfaceKnots;
constexpr int kV3BasisCount = 13;
constexpr int kV3SampleCount = 193;  // the row grid u_j = j / 192

// N x 13: row i holds the four nonzero basis values of parameter i.
cv::Mat cubicBasisMatrix(const std::vector<double>& parameters);

// 13 x 13: D^T D for the second differences D of the coefficients.
cv::Mat secondDifferencePenalty();

// 13 x 193: the penalised least-squares spline fit of samples on the row grid.
cv::Mat v3RowSmoother();

// A X = B by `method` (cv::DECOMP_SVD or cv::DECOMP_CHOLESKY); "Unable to fit a finite row
// model" when the solver fails or X is not finite.
cv::Mat solveFinite(const cv::Mat& a, const cv::Mat& b, int method);

// N x (degree + 1): 1, v, v^2, ...
cv::Mat polynomialDesign(const std::vector<double>& values, int degree);

// Indices ascending by value, NaN last, in the shared index sort's tie order.
std::vector<int> orderByValue(const std::vector<double>& values);

// Median by selection; reorders `values`. "Missing row statistics" when empty.
double medianOf(std::vector<double> values);

// 1.4826 times the median absolute deviation.
double robustSigma(const std::vector<double>& values);

// N x 2 (source x, source y) bilinear samples of a CV_32FC2 map of at least 2 x 2. The cell is
// limited to the map, so points outside it extrapolate from the border cell; a NaN coordinate
// gives a NaN sample.
cv::Mat sampleChartMap(const cv::Mat& map, const std::vector<double>& xs,
                       const std::vector<double>& ys);
cv::Mat sampleChartRow(const cv::Mat& map, const std::vector<double>& xs, double y);

// The surface's control lines in increasing output y: each a 13 x 2 curve and its slope per
// output pixel of y.
struct V3ControlLines {
  std::vector<double> y;
  std::vector<cv::Mat> curves;
  std::vector<cv::Mat> slopes;
};

// Appends the line at y + h with curve C + h D and slope D.
void appendControlLine(V3ControlLines& lines, double y, double h, const cv::Mat& curve,
                       const cv::Mat& slope);

}  // namespace quendal::bookscan::native_spread
