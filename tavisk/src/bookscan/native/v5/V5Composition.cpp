/*
 * Builds the map from output pixels to camera coordinates by inverting the spline fields and
 * sampling the camera map at the positions found. composeV5Fields validates the document, inverts
 * the horizontal field once per column and reduces the vertical field to one set of row
 * coefficients per column. composeV5Band then solves for the source rows in strips of 24 rows, run
 * through parallelFor. The strips read shared inputs and write separate rows of the result; the
 * only state they all write is the failure flag, checked after the loop.
 */
#include "bookscan/native/v5/V5Composition.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/native/v5/InkGainProfile.h"
#include "bookscan/native/v5/V5FieldBasis.h"
#include "bookscan/pipeline/ParallelWork.h"

namespace quendal::bookscan {
namespace {

constexpr int kBandRows = 24;
constexpr int kMaxChartSide = 32766;
constexpr long long kMaxChartPixels = 24000000;
constexpr int kHorizontalNewtonSteps = 20;
constexpr int kVerticalNewtonPasses = 30;
constexpr double kVerticalTolerance = 5e-4;
constexpr double kVerticalFailure = 0.01;

bool strictlyIncreasing(const std::vector<double>& v) {
  for (size_t k = 1; k < v.size(); ++k) {
    if (!(v[k] > v[k - 1])) return false;
  }
  return true;
}

bool finiteMap(const cv::Mat& map) {
  for (int r = 0; r < map.rows; ++r) {
    const float* p = map.ptr<float>(r);
    for (int k = 0; k < 2 * map.cols; ++k) {
      if (!std::isfinite(p[k])) return false;
    }
  }
  return true;
}

// Finds the source column C with C + shift(C) = j by Newton steps starting at C = j. A slope of 0
// or less means the field folds there, so no unique inverse can be relied on. Leaving the loop
// before the update keeps e the residual of the C returned.
double horizontalInverse(const std::vector<double>& knots, const std::vector<double>& c, int j) {
  double C = j;
  double e = 0.0;
  for (int step = 0; step < kHorizontalNewtonSteps; ++step) {
    const CubicBasisDerivative b = cubicBasisWithDerivative(knots, C);
    e = C - j;
    double slope = 1.0;
    for (int a = 0; a < 4; ++a) {
      e += b.values[a] * c[b.first + a];
      slope += b.derivatives[a] * c[b.first + a];
    }
    if (std::abs(e) < 1e-6) break;
    if (slope <= 0.0) throw std::runtime_error("V5 horizontal field reverses direction");
    C -= e / slope;
  }
  if (!std::isfinite(C) || !(std::abs(e) < 1e-5)) {
    throw std::runtime_error("V5 horizontal inverse failed");
  }
  return C;
}

}  // namespace

cv::Vec2f sampleMapBilinear(const cv::Mat& map, double x, double y) {
  // The cell stops at the second-last column and row so that its right and lower neighbours exist.
  // With 100 columns, x = 99 gives c = 98 and fx = 1, exactly the last column. Positions outside
  // the map are extrapolated linearly from the edge cell. The map must be at least 2 x 2.
  const int c = std::clamp(static_cast<int>(std::floor(x)), 0, map.cols - 2);
  const int r = std::clamp(static_cast<int>(std::floor(y)), 0, map.rows - 2);
  const double fx = x - c;
  const double fy = y - r;
  const cv::Vec2f* top = map.ptr<cv::Vec2f>(r);
  const cv::Vec2f* bottom = map.ptr<cv::Vec2f>(r + 1);
  cv::Vec2f out;
  for (int ch = 0; ch < 2; ++ch) {
    const double upper = (1.0 - fx) * top[c][ch] + fx * top[c + 1][ch];
    const double lower = (1.0 - fx) * bottom[c][ch] + fx * bottom[c + 1][ch];
    out[ch] = static_cast<float>((1.0 - fy) * upper + fy * lower);
  }
  return out;
}

// Solves y + g(y) * v(y) = r for all pixels of the strip together, starting from y = r, then
// samples the camera map there. Without a vertical field y stays at r.
void composeV5Band(int band, const V5CompositionInputs& in, cv::Mat& result,
                   std::atomic<bool>& failed) {
  const int first = band * kBandRows;
  const int last = std::min(first + kBandRows, in.height);
  const int w = in.width;
  const size_t count = static_cast<size_t>(last - first) * w;
  std::vector<double> y(count);
  for (int r = first; r < last; ++r) {
    std::fill(y.begin() + static_cast<long>(r - first) * w,
              y.begin() + static_cast<long>(r - first + 1) * w, static_cast<double>(r));
  }
  if (in.vertical) {
    std::vector<double> step(count);
    for (int pass = 0;; ++pass) {
      double largest = 0.0;
      for (size_t p = 0; p < count; ++p) {
        const int r = first + static_cast<int>(p / w);
        const int j = static_cast<int>(p % w);
        const CubicBasisDerivative b = cubicBasisWithDerivative(in.yKnots, y[p]);
        const double* k = &in.columnField[static_cast<size_t>(j) * kV5RowFunctions];
        double v = 0.0;
        double dv = 0.0;
        for (int m = 0; m < 4; ++m) {
          v += b.values[m] * k[b.first + m];
          dv += b.derivatives[m] * k[b.first + m];
        }
        const auto [g, s] = evaluateInkGain(in.gainKnots, in.gainValues, y[p]);
        const double e = y[p] + g * v - r;
        // The derivative of y + g * v by the product rule, s being the gain's slope. For g = 0.5,
        // v = 2, dv = 0.1 and s = 0.05 it is 0.05 + 1 + 0.1 = 1.15.
        const double d = g * dv + 1.0 + s * v;
        // A derivative that is not positive, NaN included, means rows would fold or the solve has
        // broken down. The worker only raises the flag; composeV5Fields throws once the loop is
        // over.
        if (!std::isfinite(e) || !(d > 0.0)) {
          failed.exchange(true);
          return;
        }
        step[p] = e / d;
        largest = std::max(largest, std::abs(e));
      }
      // The test precedes the update, so the y values kept are the ones whose residuals were just
      // measured.
      if (largest < kVerticalTolerance) break;
      // Reached after 30 updates, with the residuals evaluated once more.
      if (pass == kVerticalNewtonPasses) {
        if (largest >= kVerticalFailure) {
          failed.exchange(true);
          return;
        }
        break;
      }
      for (size_t p = 0; p < count; ++p) y[p] -= step[p];
    }
  }
  for (int r = first; r < last; ++r) {
    cv::Vec2f* out = result.ptr<cv::Vec2f>(r);
    for (int j = 0; j < w; ++j) {
      out[j] =
          sampleMapBilinear(*in.map, in.sourceColumn[j], y[static_cast<size_t>(r - first) * w + j]);
    }
  }
}

cv::Mat composeV5Fields(const cv::FileNode& composition, const cv::Mat& cameraMap) {
  using native_spread::readNumericArray;
  const int w = static_cast<int>(composition["width"]);
  const int h = static_cast<int>(composition["height"]);
  const std::vector<double> xKnots = readNumericArray(composition["x_knots"]);
  const std::vector<double> yKnots = readNumericArray(composition["y_knots"]);
  const std::vector<double> x = readNumericArray(composition["x"]);
  const std::vector<double> yc = readNumericArray(composition["y"]);
  const std::vector<double> gainKnots = readNumericArray(composition["gain_knots"]);
  const std::vector<double> gainValues = readNumericArray(composition["gain_values"]);
  if (w < 2 || w > kMaxChartSide || h < 2 || h > kMaxChartSide ||
      static_cast<long long>(w) * h > kMaxChartPixels) {
    throw std::runtime_error("Invalid V5 chart dimensions");
  }
  if (!isValidFieldKnots(xKnots, kV5ColumnFunctions, w - 1.0) ||
      !isValidFieldKnots(yKnots, kV5RowFunctions, h - 1.0)) {
    throw std::runtime_error("Invalid V5 spline knots");
  }
  // An empty coefficient list is valid and means that this field is not applied.
  if ((!x.empty() && x.size() != kV5ColumnFunctions) ||
      (!yc.empty() && yc.size() != kV5VerticalCoefficients) || !allFinite(x) || !allFinite(yc)) {
    throw std::runtime_error("Invalid V5 field coefficients");
  }
  // Gains are checked only when the vertical field is used. evaluateInkGain divides by knot
  // differences and needs two knots, hence the strict order and the minimum count.
  if (!yc.empty() &&
      (gainKnots.size() < 2 || gainValues.size() != gainKnots.size() || !allFinite(gainKnots) ||
       !allFinite(gainValues) || !strictlyIncreasing(gainKnots))) {
    throw std::runtime_error("Invalid V5 ink gains");
  }
  if (cameraMap.type() != CV_32FC2 || cameraMap.rows != h || cameraMap.cols != w ||
      !finiteMap(cameraMap)) {
    throw std::runtime_error("Invalid V5 source coordinates");
  }

  V5CompositionInputs in;
  in.width = w;
  in.height = h;
  in.yKnots = yKnots;
  in.gainKnots = gainKnots;
  in.gainValues = gainValues;
  in.vertical = !yc.empty();
  in.map = &cameraMap;
  in.sourceColumn.resize(w);
  for (int j = 0; j < w; ++j) in.sourceColumn[j] = x.empty() ? j : horizontalInverse(xKnots, x, j);
  if (in.vertical) {
    // Summing over the column functions here, once per column, leaves four terms instead of 16 for
    // each pixel in each Newton pass. It needs the source columns computed just above.
    in.columnField.assign(static_cast<size_t>(w) * kV5RowFunctions, 0.0);
    for (int j = 0; j < w; ++j) {
      const CubicBasisDerivative b = cubicBasisWithDerivative(xKnots, in.sourceColumn[j]);
      double* k = &in.columnField[static_cast<size_t>(j) * kV5RowFunctions];
      for (int a = 0; a < 4; ++a) {
        for (int m = 0; m < kV5RowFunctions; ++m) {
          k[m] += b.values[a] * yc[(b.first + a) * kV5RowFunctions + m];
        }
      }
    }
  }

  cv::Mat result(h, w, CV_32FC2);
  std::atomic<bool> failed{false};
  // Rounds up so that a partial strip is included: 100 rows give 5 bands, the last holding rows 96
  // to 99.
  const int bands = (h + kBandRows - 1) / kBandRows;
  parallelFor(
      bands, [&](int band) { composeV5Band(band, in, result, failed); },
      static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
  // A failed band returns before writing its rows, which then hold uninitialised values, so the
  // flag must be tested before the result is used.
  if (failed.load() || !finiteMap(result)) throw std::runtime_error("V5 vertical inverse failed");
  return result;
}

}  // namespace quendal::bookscan
