/*
 * Turns per-row geometry into a dense field of page displacements and, separately, smooths noisy
 * samples with a polynomial. A row's knots are interpolated into one sample per column, and those
 * samples must be stored in the row before displacements are asked for, because the field builder
 * reads them and never computes them. The builder walks node rows down the page, finds the text
 * rows around each and blends their displacements. The polynomial part shares no state with this
 * and picks its degree by held-out error.
 */
#include "bookscan/glyphs/RowFieldSampling.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/PixelStatistics.h"

namespace quendal::bookscan {

namespace {

// Caps in page pixels on one row's displacement; blending weights two rows by f and 1 - f, so a
// blend stays within them too.
constexpr double kFieldMaxDx = 35.0;
constexpr double kFieldMaxDy = 10.0;
constexpr double kFieldFadeRows = 70.0;

// Column numbers 0, 1, 2 and so on, built once on first use. Paired with targetX as the abscissa,
// they turn the column-to-target map into its inverse.
const std::vector<double>& fieldColumnTable() {
  static const std::vector<double> table = [] {
    std::vector<double> t(kGlyphFieldColumns);
    std::iota(t.begin(), t.end(), 0.0);
    return t;
  }();
  return table;
}

// Least-squares polynomial coefficients of the samples selected by `use`; false on a failed solve.
bool fieldPolynomialFit(const std::vector<double>& x, const std::vector<double>& y,
                        const std::vector<bool>& use, int degree, cv::Mat& coefficients) {
  const int n = static_cast<int>(std::count(use.begin(), use.end(), true));
  cv::Mat a(n, degree + 1, CV_64F), b(n, 1, CV_64F);
  int r = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    if (!use[i]) continue;
    // Powers run upwards from the constant term: x = 2 at degree 3 gives the row 1, 2, 4, 8.
    // fieldPolynomialValue relies on this order.
    double power = 1.0;
    for (int p = 0; p <= degree; ++p, power *= x[i]) a.at<double>(r, p) = power;
    b.at<double>(r, 0) = y[i];
    ++r;
  }
  // SVD accepts more equations than unknowns and copes with repeated x values; the range check
  // then rejects NaN or infinite coefficients.
  if (!cv::solve(a, b, coefficients, cv::DECOMP_SVD)) return false;
  return cv::checkRange(coefficients);
}

// Horner's scheme from the highest power down, so no powers of x are formed.
double fieldPolynomialValue(const cv::Mat& coefficients, double x) {
  double value = 0.0;
  for (int p = coefficients.rows - 1; p >= 0; --p)
    value = value * x + coefficients.at<double>(p, 0);
  return value;
}

}  // namespace

RowFieldSample sampleRowField(const GlyphRowField& rowField, double x, int side) {
  RowFieldSample s;
  if (rowField.knotX.empty()) return s;
  // With a horizontal model, this is the column whose target position is x; its difference from x
  // later becomes the sideways shift. Otherwise the two are equal and that shift is zero.
  s.column = (rowField.anchored || rowField.horizontalAspect)
                 ? interpolateLinear(rowField.targetX, fieldColumnTable(), x)
                 : x;
  const auto& k = rowField.knotX;
  s.glyphCentreX = interpolateLinear(k, rowField.glyphCentreX, s.column);
  s.targetY = interpolateLinear(k, rowField.targetY, s.column);
  s.measuredY = interpolateLinear(k, rowField.measuredY, s.column);
  s.verticalShear = interpolateLinear(k, rowField.verticalShear, s.column);
  s.verticalScale = interpolateLinear(k, rowField.verticalScale, s.column);
  s.horizontalShear = interpolateLinear(k, rowField.horizontalShear, s.column);
  const double t = rowField.taper;
  // The first two ramps fade the row out over one taper beyond its end knots, so taper must be
  // positive. The other two fade it near the page edges, from 0 at x = 8 to 1 at 63, and mirrored
  // from 1536 to 1591.
  s.weight = smoothStep01((s.column - (k.front() - t)) / t) *
             smoothStep01((k.back() + t - s.column) / t) * smoothStep01((x - 8.0) / 55.0) *
             smoothStep01((1591.0 - x) / 55.0);
  // The band where sideways movement applies, with 55-pixel ramps inside it: full strength from
  // 100 to 495 for side -1, otherwise from 1175 to 1485. Side 0 gets the right-hand band as well,
  // but rowFieldDisplacement then drops dx.
  const double a = side < 0 ? 45.0 : 1120.0;
  const double b = side < 0 ? 550.0 : 1540.0;
  s.sideWeight = smoothStep01((x - a) / 55.0) * smoothStep01((b - x) / 55.0);
  return s;
}

std::pair<float, float> rowFieldDisplacement(const GlyphRowField& rowField, double column, double y,
                                             int side) {
  if (rowField.knotX.empty() || rowField.samples.empty()) return {0.0f, 0.0f};
  const int index = std::clamp(static_cast<int>(std::floor(column)), 0,
                               static_cast<int>(rowField.samples.size()) - 1);
  const RowFieldSample& s = rowField.samples[index];
  // Height relative to the row's target line. For a short level row it is held to 0.6 box heights,
  // so the shear term cannot grow with distance in the gaps between rows.
  double o = y - s.targetY;
  if (rowField.shortLevel)
    o = std::clamp(o, -0.6 * rowField.levelBoxHeight, 0.6 * rowField.levelBoxHeight);
  const double u = s.weight;
  const double v = rowField.horizontalAspect ? s.weight : s.sideWeight;
  const double w = rowField.localShear ? s.weight : s.sideWeight;
  double dx = o * s.horizontalShear * w + (s.column - column) * v;
  if (side == 0 || rowField.withheld) dx = 0.0;
  double c = 0.0;
  double limit = kFieldMaxDy;
  if (rowField.shortLevel) {
    // The level curve is read where the point lands after the sideways move, held between the end
    // knots so the quadratic is never extrapolated.
    const double d = std::clamp(s.column + dx, rowField.knotX.front(), rowField.knotX.back());
    const double f = (d - rowField.levelCentreX) / rowField.levelHalfSpan;
    c = rowField.levelC0 + rowField.levelC1 * f + rowField.levelC2 * f * f;
    // A box 30 high allows 12 pixels of vertical movement; from 45 upwards the limit stays at 18.
    limit = std::min(0.4 * rowField.levelBoxHeight, 18.0);
  } else {
    // The modelled height minus y. With no shear, targetY 500, measuredY 503 and scale 1.1, y =
    // 510 maps to 503 + 11, so c is 4.
    c = (s.column - s.glyphCentreX) * s.verticalShear + s.measuredY +
        (y - s.targetY) * s.verticalScale - y;
  }
  return {static_cast<float>(std::clamp(dx, -kFieldMaxDx, kFieldMaxDx)),
          static_cast<float>(std::clamp(u * c, -limit, limit))};
}

double buildDisplacementField(const std::vector<GlyphRowField>& rowFields, int pageHeight, int side,
                              cv::Mat& field) {
  CV_Assert(field.type() == CV_32FC2 && field.rows > 1 && field.cols > 1);
  const int count = static_cast<int>(rowFields.size());
  const double lastRow = pageHeight - 1.0;
  double maximum = 0.0;
  for (int i = 0; i < field.rows; ++i) {
    if (i % 16 == 0) throwIfStopped();
    const double y = lastRow * i / (field.rows - 1);
    // First row whose bottom is at or below y. This needs the rows in top-to-bottom order, and
    // makes j - 1 the nearest row above.
    int j = 0;
    while (j < count && !(rowFields[j].bottom >= y)) ++j;
    const GlyphRowField* above = j > 0 ? &rowFields[j - 1] : nullptr;
    const GlyphRowField* below = j < count ? &rowFields[j] : nullptr;
    const bool inside = below && y >= below->top;
    double f = 0.0;
    if (!inside) {
      // The gap over which f, the share of the row below, climbs from 0 to 1. With bottom 400
      // above and top 440 below, y = 420 gives each row half. Where one neighbour is absent the
      // gap is 70 rows, cut at the page edge, and the lone row's share falls to zero across it.
      // The floor of 1 on the length keeps touching rows from dividing by zero.
      const double lo = above   ? above->bottom
                        : below ? std::max(below->top - kFieldFadeRows, 0.0)
                                : 0.0;
      const double hi = below   ? below->top
                        : above ? std::min(above->bottom + kFieldFadeRows, lastRow)
                                : std::min(kFieldFadeRows, lastRow);
      f = smoothStep01(std::clamp((y - lo) / std::max(hi - lo, 1.0), 0.0, 1.0));
    }
    auto* out = field.ptr<cv::Vec2f>(i);
    const bool borderRow = i == 0 || i == field.rows - 1;
    for (int k = 0; k < field.cols; ++k) {
      cv::Vec2f d(0.0f, 0.0f);
      // Border nodes stay zero, which pins the page outline. Node column k serves directly as the
      // page column; only rows are rescaled.
      if (!borderRow && k != 0 && k != field.cols - 1) {
        if (inside) {
          const auto [dx, dy] = rowFieldDisplacement(*below, k, y, side);
          d = {dx, dy};
        } else {
          double dx = 0.0, dy = 0.0;
          if (below) {
            const auto [bx, by] = rowFieldDisplacement(*below, k, y, side);
            dx += f * bx;
            dy += f * by;
          }
          if (above) {
            const auto [ax, ay] = rowFieldDisplacement(*above, k, y, side);
            dx += (1.0 - f) * ax;
            dy += (1.0 - f) * ay;
          }
          d = {static_cast<float>(dx), static_cast<float>(dy)};
        }
      }
      out[k] = d;
      maximum = std::max(maximum, std::hypot(static_cast<double>(d[0]), static_cast<double>(d[1])));
    }
  }
  return maximum;
}

bool crossValidatedPolynomial(const std::vector<double>& x, const std::vector<double>& y,
                              std::vector<double>& out) {
  const int n = static_cast<int>(x.size());
  if (n < 8 || y.size() != x.size()) return false;
  const double m = percentile(y, 0.5);
  double e0 = 0.0;
  for (const double v : y) e0 += (v - m) * (v - m);
  // A root mean square deviation from the median under 0.025 leaves nothing worth fitting.
  if (std::sqrt(e0 / n) < 0.025) return false;

  int bestDegree = 0;
  double bestError = 0.0;
  for (int degree = 1; degree <= 3; ++degree) {
    double error = 0.0;
    bool qualified = true;
    for (int fold = 0; fold < 5 && qualified; ++fold) {
      std::vector<bool> train(static_cast<size_t>(n));
      // Folds are consecutive runs of samples, not interleaved ones: with n = 8 they hold 2, 2, 1,
      // 2 and 1 samples. For x in order, the end folds therefore test extrapolation.
      for (int l = 0; l < n; ++l) train[l] = 5 * l / n != fold;
      const int trainCount = static_cast<int>(std::count(train.begin(), train.end(), true));
      cv::Mat coefficients;
      if (trainCount < degree + 3 || !fieldPolynomialFit(x, y, train, degree, coefficients)) {
        qualified = false;
        break;
      }
      for (int l = 0; l < n; ++l) {
        if (train[l]) continue;
        const double e = fieldPolynomialValue(coefficients, x[l]) - y[l];
        error += e * e;
      }
    }
    // The strict comparison lets the lower degree win a tie.
    if (qualified && (bestDegree == 0 || error < bestError)) {
      bestDegree = degree;
      bestError = error;
    }
  }
  // The held-out error must be at most 80 % of the squared error about the median: with e0 = 1.0,
  // an error of 0.85 is refused.
  if (bestDegree == 0 || bestError > 0.8 * e0) return false;
  cv::Mat coefficients;
  if (!fieldPolynomialFit(x, y, std::vector<bool>(static_cast<size_t>(n), true), bestDegree,
                          coefficients))
    return false;
  // Cleared only once nothing can fail, and before x is read again, so out must not be the same
  // vector as x.
  out.clear();
  for (const double v : x) out.push_back(fieldPolynomialValue(coefficients, v));
  return true;
}

}  // namespace quendal::bookscan
