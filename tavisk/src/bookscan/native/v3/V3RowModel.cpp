/*
 * Fits the height of one text row as a function of x and returns it sampled at the requested
 * positions. fitV3RowModel chooses the evidence points, screens them against a rough polynomial,
 * and refits the survivors by reweighted least squares with a model whose flexibility grows with
 * their number. Too few points, or a short row without a clear tilt, give a level axis, while a
 * failed solve throws from solveFinite.
 */
#include "bookscan/native/v3/V3RowModel.h"

#include <algorithm>
#include <cmath>

#include "bookscan/native/documents/IndexSort.h"
#include "bookscan/native/v3/V3Numerics.h"

namespace quendal::bookscan::native_spread {

namespace {

std::vector<double> levelAxis(size_t count, double y) { return std::vector<double>(count, y); }

// An empty vector would give NaN; the callers here check their point counts first.
double meanOf(const std::vector<double>& values) {
  double sum = 0;
  for (const double v : values) sum += v;
  return sum / static_cast<double>(values.size());
}

// res - design coef, for the first design.rows targets.
std::vector<double> residualsOf(const cv::Mat& design, const cv::Mat& coef,
                                const std::vector<double>& targets) {
  const cv::Mat fitted = design * coef;
  std::vector<double> residuals(targets.size());
  for (size_t k = 0; k < targets.size(); ++k)
    residuals[k] = targets[k] - fitted.at<double>(static_cast<int>(k));
  return residuals;
}

// A point far off the first-pass curve stays when one of its two nearest neighbours deviates to
// the same side by a comparable amount: a shared deviation is the row's shape, a lone one is noise.
std::vector<bool> screenPoints(const std::vector<double>& xs, const std::vector<double>& residuals,
                               double limit) {
  const size_t n = xs.size();
  std::vector<bool> accepted(n, false);
  std::vector<double> distance(n);
  for (size_t k = 0; k < n; ++k) {
    if (std::abs(residuals[k]) <= limit) {
      accepted[k] = true;
      continue;
    }
    for (size_t j = 0; j < n; ++j) distance[j] = std::abs(xs[j] - xs[k]);
    const std::vector<int32_t> nearest = sortedIndicesByValue(distance);
    // Place 0 is normally the point itself, at distance 0. With a residual of 4, a neighbour must
    // lie on the same side by more than 1.4; whether that neighbour was itself accepted plays no
    // part.
    for (size_t place = 1; place <= 2 && place < n; ++place) {
      const double r = residuals[nearest[place]];
      if (r * residuals[k] > 0 && std::abs(r) > 0.35 * std::abs(residuals[k])) {
        accepted[k] = true;
        break;
      }
    }
  }
  return accepted;
}

// A short row is tilted only when its glyph points and its box centres agree on a clear slope.
bool shortRowTilts(const std::vector<double>& x, const std::vector<double>& y,
                   const std::vector<double>& b, double em) {
  const double mk = meanOf(x), my = meanOf(y), mb = meanOf(b);
  double sxx = 0, sxy = 0, sxb = 0;
  for (size_t k = 0; k < x.size(); ++k) {
    sxx += (x[k] - mk) * (x[k] - mk);
    sxy += (y[k] - my) * (x[k] - mk);
    sxb += (b[k] - mb) * (x[k] - mk);
  }
  // The floor of 1 avoids a division by zero when the points share one x.
  const double slopeY = sxy / std::max(sxx, 1.0), slopeB = sxb / std::max(sxx, 1.0);
  const double width = x.back() - x.front();
  // For em 20 both slopes must rise or fall the same way by at least 1 pixel over the width and
  // differ by at most 0.6. Over a width of 100, slopes of 0.02 and 0.017 pass with 1.7 and 0.3.
  return slopeY * slopeB > 0 &&
         width * std::min(std::abs(slopeY), std::abs(slopeB)) >= std::max(0.03 * em, 1.0) &&
         std::abs(slopeY - slopeB) * width <= std::max(0.025 * em, 0.6);
}

}  // namespace

std::vector<double> fitV3RowModel(const V3TextRow& row, const std::vector<double>& xs,
                                  double minLeft, double e, double em, const cv::Mat& penalty,
                                  bool useInkBoxes) {
  const std::vector<V3FontPoint>* points = &row.fontPoints;
  // Declared outside the branch because points may refer to it for the rest of the function.
  std::vector<V3FontPoint> inkPoints;
  if (useInkBoxes && row.fontPoints.size() < 6) {
    inkPoints = inkBoxRowEvidence(row);
    if (!inkPoints.empty()) points = &inkPoints;
  }
  // The first pass needs three points to fit a line and still have a residual to judge.
  if (points->size() < 3) return levelAxis(xs.size(), row.centre);

  // The points in x order.
  std::vector<double> px, py, pb;
  {
    std::vector<double> unordered;
    for (const V3FontPoint& p : *points) unordered.push_back(p.x);
    // All three vectors follow one order, so index k keeps meaning the same point, and front and
    // back give the x range used below.
    for (const int k : orderByValue(unordered)) {
      px.push_back((*points)[k].x);
      py.push_back((*points)[k].y);
      pb.push_back((*points)[k].boxCentre);
    }
  }
  const int n = static_cast<int>(px.size());

  // First pass: a low polynomial through all points.
  const double med = medianOf(py);
  const double mx = meanOf(px);
  const double half = std::max((px.back() - px.front()) / 2, 1.0);
  std::vector<double> a(n), r(n);
  for (int k = 0; k < n; ++k) {
    // Centring and scaling keep the powers of the design matrix near 1, so that the solve stays
    // well conditioned.
    a[k] = (px[k] - mx) / half;
    r[k] = py[k] - med;
  }
  // The degree leaves more points than coefficients: three points get a line, four or more a
  // parabola. An exact fit would have zero residuals and screen out nothing.
  const cv::Mat firstDesign = polynomialDesign(a, std::min(n - 2, 2));
  const cv::Mat firstCoef = solveFinite(firstDesign, cv::Mat(r), cv::DECOMP_SVD);
  const std::vector<double> firstResiduals = residualsOf(firstDesign, firstCoef, r);
  // The limit is at least 2.5 pixels, so a very even row does not lose points over tiny
  // deviations; a sigma of 2 gives 6.
  const double limit = std::max(3 * std::max(robustSigma(firstResiduals), 0.6), 2.5);
  const std::vector<bool> accepted = screenPoints(px, firstResiduals, limit);

  std::vector<double> ax, ay, ab;
  for (int k = 0; k < n; ++k)
    if (accepted[k]) {
      ax.push_back(px[k]);
      ay.push_back(py[k]);
      ab.push_back(pb[k]);
    }
  if (ax.empty()) return levelAxis(xs.size(), med);
  const double level = medianOf(ay);
  const int m = static_cast<int>(ax.size());
  if (m < 2) return levelAxis(xs.size(), level);
  if (m <= 5 && !shortRowTilts(ax, ay, ab, em)) return levelAxis(xs.size(), level);

  // Design of the accepted points and of the samples, clamped to the accepted x range.
  const double width = ax.back() - ax.front();
  const double mk = meanOf(ax);
  std::vector<double> samples(xs.size());
  // Outside the accepted points the axis keeps its end value, since an extrapolated polynomial or
  // spline could run far off the row.
  for (size_t j = 0; j < xs.size(); ++j) samples[j] = std::clamp(xs[j], ax.front(), ax.back());
  // Up to 5 points get a line, 6 to 9 a parabola and 10 or more the spline.
  const bool spline = m >= 10;
  const auto parameters = [&](const std::vector<double>& values) {
    std::vector<double> z(values.size());
    for (size_t k = 0; k < values.size(); ++k)
      z[k] = spline ? std::clamp((values[k] - minLeft) / e, 0.0, 1.0)
                    : (values[k] - mk) / std::max(width / 2, 1.0);
    return z;
  };
  const auto designOf = [&](const std::vector<double>& values) {
    return spline ? cubicBasisMatrix(parameters(values))
                  : polynomialDesign(parameters(values), m < 6 ? 1 : 2);
  };
  const cv::Mat design = designOf(ax);
  const cv::Mat sampleDesign = designOf(samples);
  std::vector<double> targets(m), weights(m, 1.0);
  for (int k = 0; k < m; ++k) targets[k] = ay[k] - level;

  // Iteratively reweighted least squares; the spline is penalised for roughness.
  cv::Mat coef;
  // The roughness penalty alone leaves straight coefficient sequences free; the tiny identity term
  // keeps the Cholesky matrix positive definite even where basis functions have no points. penalty
  // must be 13 x 13.
  const cv::Mat ridge = 0.3 * penalty + 1e-8 * cv::Mat::eye(kV3BasisCount, kV3BasisCount, CV_64F);
  for (int round = 0; round < 5; ++round) {
    // The weights go into a copy, because the residuals below need the unweighted design.
    cv::Mat g = design.clone();
    cv::Mat t(m, 1, CV_64F);
    for (int k = 0; k < m; ++k) {
      // The normal equations multiply the row factor in twice, so the square root makes the
      // spline's squared residual count w times. Polynomial rows are scaled by w itself.
      const double w = spline ? std::sqrt(weights[k]) : weights[k];
      g.row(k) *= w;
      t.at<double>(k) = targets[k] * w;
    }
    coef = spline ? solveFinite(g.t() * g + ridge, g.t() * t, cv::DECOMP_CHOLESKY)
                  : solveFinite(g, t, cv::DECOMP_SVD);
    const std::vector<double> residuals = residualsOf(design, coef, targets);
    const double s = std::max(robustSigma(residuals), 0.65);
    // Residuals up to 2 s keep full weight and larger ones fade: at 4 s the weight is 0.5. The
    // 0.001 avoids dividing by zero on an exact hit.
    for (int k = 0; k < m; ++k)
      weights[k] = std::min(1.0, 2 * s / std::max(std::abs(residuals[k]), 0.001));
  }

  const cv::Mat fitted = sampleDesign * coef;
  std::vector<double> axis(xs.size());
  // Limits the curve to 0.35 em around the level, 7 pixels for em 20, so a bad fit cannot stray
  // far from the row.
  for (size_t j = 0; j < xs.size(); ++j)
    axis[j] = std::clamp(fitted.at<double>(static_cast<int>(j)), -0.35 * em, 0.35 * em) + level;
  return axis;
}

}  // namespace quendal::bookscan::native_spread
