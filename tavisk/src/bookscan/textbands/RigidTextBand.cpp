/*
 * Evaluates a row's centre curve, turns it into the offset that straightens the row, and fits such
 * curves as cubic B-splines. Fitting adds point samples, glyph pair differences and a smoothness
 * penalty to one set of normal equations and solves it repeatedly with new point weights. Fit and
 * evaluation share bsplineBasis, so a curve must be evaluated with the same lo and hi it was
 * fitted with; the number of controls is read from the curve itself.
 */
#include "bookscan/textbands/RigidTextBand.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "bookscan/glyphs/GlyphRowField.h"
#include "bookscan/pixels/PixelStatistics.h"
#include "bookscan/textrows/RowPolynomials.h"

namespace quendal::bookscan {
namespace {

// Only the spline branch limits xc to the extent; a polynomial would run on beyond it, so
// bandCurveAt clamps first.
double bandCurveValueClamped(const RigidTextBand& band, double xc, double width) {
  if (band.controlCount != 0) return evaluateBSpline(band.curve, xc, band.left, band.right);
  return evaluatePolynomial(band.curve, 2.0 * xc / width - 1.0);
}

double splineValue(const cv::Mat& control, const std::vector<BSplineWeight>& basis) {
  double sum = 0;
  for (const BSplineWeight& b : basis) sum += b.weight * control.at<double>(b.index);
  return sum;
}

}  // namespace

RigidTextBand bandFromRow(const NativeTextRow& row) {
  RigidTextBand band;
  band.glyphs = row.glyphs;
  band.centreY = row.centreY;
  band.left = row.left;
  band.right = row.right;
  band.medianTop = row.medianTop;
  band.medianBottom = row.medianBottom;
  return band;
}

std::vector<cv::Point2d> bandGlyphMidpoints(const RigidTextBand& band, int parity) {
  std::vector<cv::Point2d> points;
  for (size_t i = 0; i < band.glyphs.size(); ++i) {
    if (parity >= 0 && static_cast<int>(i % 2) != parity) continue;
    const NativeRowGlyph& g = band.glyphs[i];
    points.emplace_back(g.centreX, (g.top + g.bottom) / 2.0);
  }
  return points;
}

double bandCurveAt(const RigidTextBand& band, double x, double width) {
  // The inner max keeps the bounds in order when right is less than left, as std::clamp requires.
  const double xc = std::clamp(x, band.left, std::max(band.left, band.right));
  const double v = bandCurveValueClamped(band, xc, width);
  if (band.extrapolation > 0 && x != xc) {
    // The end slope is measured one pixel inward. With left = 100, values 50 at 100 and 50.2 at
    // 101, x = 90 gives 50 + 0.2 * -10 = 48; past the extrapolation distance the value stays
    // constant.
    const double s = x < xc ? 1.0 : -1.0;
    const double vn = bandCurveValueClamped(band, xc + s, width);
    return v + (vn - v) / s * std::clamp(x - xc, -band.extrapolation, band.extrapolation);
  }
  return v;
}

double bandOffsetAt(const RigidTextBand& band, double x, double width) {
  if (band.curve.empty()) return 0;
  const double xe = band.extrapolation > 0 ? x : std::clamp(x, band.left, std::max(band.left, band.right));
  const double c = bandCurveAt(band, xe, width) - band.referenceY;
  const double s = x / (width - 1.0);
  // Rises from 0 at either page edge to 1 at 4.5 % of the width, so the correction dies out
  // towards the borders.
  const double g = std::clamp(std::min(s, 1.0 - s) / 0.045, 0.0, 1.0);
  const double taper = smoothStep01(g);
  double fade = 1.0;
  if (band.fadeWidth > 0) {
    // The distance outside fadeLeft..fadeRight in units of fadeWidth: 0 between them, 1 a full
    // fadeWidth away, where the offset has vanished.
    const double r = std::clamp(
        std::max({band.fadeLeft - x, x - band.fadeRight, 0.0}) / band.fadeWidth, 0.0, 1.0);
    fade = 1.0 - smoothStep01(r);
  }
  return c * band.strength * taper * fade;
}

std::vector<BSplineWeight> bsplineBasis(double x, double lo, double hi, int n) {
  // An extent of one pixel or less is not divided by, which avoids a zero denominator.
  double t = hi - lo > 1 ? (x - lo) / (hi - lo) : x - lo;
  t = std::clamp(t, 0.0, 1.0);
  const double f = (n - 3) * t;
  // n controls form n - 3 spans. For n = 7 over 0..400, x = 250 gives f = 2.5, span 2 and u = 0.5.
  // At x = 400 the min holds k at 3 with u = 1, so the last index is 6 and stays in range.
  const int k = std::min(n - 4, static_cast<int>(f));
  const double u = f - k;
  const double u2 = u * u, u3 = u2 * u;
  return {{k, (1 - u) * (1 - u) * (1 - u) / 6.0},
          {k + 1, (3 * u3 - 6 * u2 + 4) / 6.0},
          {k + 2, (-3 * u3 + 3 * u2 + 3 * u + 1) / 6.0},
          {k + 3, u3 / 6.0}};
}

double evaluateBSpline(const cv::Mat& control, double x, double lo, double hi) {
  if (control.rows < 4) return 0;
  return splineValue(control, bsplineBasis(x, lo, hi, control.rows));
}

double truncatedMedianRms(const std::vector<cv::Point2d>& points) {
  if (points.empty()) return 0;
  std::vector<double> ys;
  ys.reserve(points.size());
  for (const cv::Point2d& p : points) ys.push_back(p.y);
  const double m = percentile(ys, 0.5);
  double sum = 0;
  // The cap limits what one outlier can add: deviations 0, 0, 0 and 10 give sqrt(36 / 4) = 3
  // instead of 5.
  for (double y : ys) sum += std::min((y - m) * (y - m), 36.0);
  return std::sqrt(sum / static_cast<double>(points.size()));
}

std::vector<SameShapePair> sameShapeGlyphPairs(const std::vector<NativeRowGlyph>& glyphs,
                                               const std::vector<int32_t>* classes) {
  std::vector<SameShapePair> pairs;
  if (classes == nullptr) return pairs;
  const size_t n = std::min(glyphs.size(), classes->size());
  for (size_t a = 0; a < n; ++a) {
    const int32_t id = (*classes)[a];
    if (id < 0) continue;
    for (size_t b = a + 1; b < n; ++b) {
      if ((*classes)[b] != id) continue;
      const NativeRowGlyph& ga = glyphs[a];
      const NativeRowGlyph& gb = glyphs[b];
      if (std::abs(ga.centreX - gb.centreX) < 80) continue;
      const double hb = gb.bottom - gb.top;
      // The ratio is taken against the second glyph's height: 22 against 20 passes, 24 against 20
      // does not. A zero height is rejected before the division.
      if (hb == 0 || std::abs((ga.bottom - ga.top) / hb - 1.0) > 0.15) continue;
      pairs.push_back({ga.centreX, gb.centreX, (ga.top + ga.bottom) / 2.0 - (gb.top + gb.bottom) / 2.0, id});
    }
  }
  return pairs;
}

std::vector<SameShapePair> sameShapeGlyphPairs(const NativeTextRow& row,
                                               const std::vector<int32_t>* classes) {
  return sameShapeGlyphPairs(row.glyphs, classes);
}

std::vector<SameShapePair> sameShapeGlyphPairs(const RigidTextBand& band,
                                               const std::vector<int32_t>* classes) {
  return sameShapeGlyphPairs(band.glyphs, classes);
}

// Controls on a straight line cost nothing, so only bending is penalised: 1, 2, 3 adds 0, while 1,
// 2, 5 has a second difference of 2 and costs 4 lambda.
void addSplineSmoothness(cv::Mat& normal, double lambda) {
  for (int j = 2; j < normal.rows; ++j) {
    const int idx[3] = {j - 2, j - 1, j};
    const double d[3] = {1.0, -2.0, 1.0};
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) normal.at<double>(idx[a], idx[b]) += lambda * d[a] * d[b];
  }
}

void addSplineSample(cv::Mat& normal, cv::Mat& rhs, const std::vector<BSplineWeight>& basis,
                     double weight, double value) {
  for (const BSplineWeight& a : basis) {
    for (const BSplineWeight& b : basis)
      normal.at<double>(a.index, b.index) += weight * a.weight * b.weight;
    rhs.at<double>(a.index) += weight * value * a.weight;
  }
}

void addSplineDifference(cv::Mat& normal, cv::Mat& rhs, const std::vector<BSplineWeight>& a,
                         const std::vector<BSplineWeight>& b, double weight, double value) {
  std::vector<BSplineWeight> d = a;
  // Nearby positions share controls, so an index may occur twice in d; addSplineSample
  // accumulates, and the two weights combine correctly.
  for (const BSplineWeight& w : b) d.push_back({w.index, -w.weight});
  addSplineSample(normal, rhs, d, weight, value);
}

cv::Mat fitPairedSpline(const std::vector<cv::Point2d>& points, double lo, double hi, int n,
                        double lambda, const std::vector<SameShapePair>& pairs) {
  if (n < 4) return {};
  std::map<int32_t, int> classSize;
  for (const SameShapePair& p : pairs) ++classSize[p.classId];
  std::vector<std::vector<BSplineWeight>> pointBasis;
  pointBasis.reserve(points.size());
  for (const cv::Point2d& p : points) pointBasis.push_back(bsplineBasis(p.x, lo, hi, n));
  cv::Mat coefficients = cv::Mat::zeros(n, 1, CV_64F);
  for (int solve = 0; solve < 5; ++solve) {
    // The tiny diagonal term keeps the matrix positive definite for Cholesky where samples and
    // penalty leave controls undetermined.
    cv::Mat normal = cv::Mat::eye(n, n, CV_64F) * 1e-6;
    cv::Mat rhs = cv::Mat::zeros(n, 1, CV_64F);
    addSplineSmoothness(normal, lambda);
    for (size_t i = 0; i < points.size(); ++i) {
      double w = 1.0;
      if (solve > 0) {
        const double r = std::abs(splineValue(coefficients, pointBasis[i]) - points[i].y);
        // The first solve weighs all points equally; later ones reduce those more than 2 px off
        // the previous curve, so a residual of 4 gets weight 0.5.
        w = std::min(1.0, 2.0 / std::max(r, 0.01));
      }
      addSplineSample(normal, rhs, pointBasis[i], w, points[i].y);
    }
    for (const SameShapePair& p : pairs) {
      const int m = classSize[p.classId];
      // The pairs of one class share a total weight of 8, so a frequent shape does not dominate:
      // four glyphs forming 6 pairs get about 1.33 per pair. Unlike points, pairs keep their
      // weight in all solves.
      const double q = m >= 2 ? 8.0 / m : 8.0;
      addSplineDifference(normal, rhs, bsplineBasis(p.xA, lo, hi, n), bsplineBasis(p.xB, lo, hi, n),
                          q, p.dy);
    }
    cv::Mat next;
    if (!cv::solve(normal, rhs, next, cv::DECOMP_CHOLESKY)) return {};
    coefficients = next;
  }
  return coefficients;
}

}  // namespace quendal::bookscan
