/*
 * Turns text bands into a piecewise-linear gain over page rows and measures how straight a band's
 * ink stays once that gain is applied. buildInkGains produces the knots and values that
 * evaluateInkGain reads; measureBandBaseline applies them to each ink tap and passes the glyph
 * bottoms to robustPolynomialFit, once as a line and once as a parabola. The functions share no
 * state, so a caller can change band gains and rebuild the profile as often as it likes.
 */
#include "bookscan/native/v5/InkGainProfile.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "bookscan/native/gcs/GcsFeatures.h"

namespace quendal::bookscan {
namespace {

// A gain slope of 0.8 / t times a displacement of size t shifts the output by 0.8 rows per row,
// below the 1 at which the gain alone could fold the page.
constexpr double kGainRise = 0.8;

double polynomialAt(const cv::Mat& a, double u) {
  double v = 0.0;
  for (int k = a.rows - 1; k >= 0; --k) v = v * u + a.at<double>(k);
  return v;
}

}  // namespace

InkGains buildInkGains(const std::vector<InkBand>& bands, double height, double t) {
  std::vector<const InkBand*> ordered;
  for (const InkBand& band : bands) ordered.push_back(&band);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const InkBand* a, const InkBand* b) { return a->lo < b->lo; });
  // The seed pins row 0 to gain 0; a band that starts at row 0 merges into it and keeps that 0
  // over its whole height.
  std::vector<GainSegment> segments = {{0.0, 0.0, 0.0}};
  for (const InkBand* band : ordered) {
    GainSegment& last = segments.back();
    // Comparing with the last segment alone is enough because the bands are sorted by lo.
    // Overlapping or touching bands share the smaller gain.
    if (last.hi >= band->lo) {
      last.hi = std::max(last.hi, band->hi);
      last.gain = std::min(last.gain, band->gain);
    } else {
      segments.push_back({band->lo, band->hi, band->gain});
    }
  }
  if (segments.back().hi >= height - 1.0) {
    segments.back().gain = 0.0;
  } else {
    segments.push_back({height - 1.0, height - 1.0, 0.0});
  }
  // The forward pass limits the rise from the segment above, the backward pass the fall towards
  // the one below. With t = 4, a band 3 rows below a zero segment gets at most 3 * 0.8 / 4 = 0.6.
  for (size_t i = 1; i < segments.size(); ++i) {
    const double gap = std::max(segments[i].lo - segments[i - 1].hi, 0.0);
    segments[i].gain = std::min(segments[i].gain, segments[i - 1].gain + gap * kGainRise / t);
  }
  for (size_t i = segments.size() - 1; i-- > 0;) {
    const double gap = std::max(segments[i + 1].lo - segments[i].hi, 0.0);
    segments[i].gain = std::min(segments[i].gain, segments[i + 1].gain + gap * kGainRise / t);
  }
  InkGains gains;
  for (const GainSegment& s : segments) {
    for (double knot : {s.lo, s.hi}) {
      // A segment with lo == hi yields one knot; a repeated knot would make evaluateInkGain divide
      // by zero.
      if (gains.knots.empty() || knot > gains.knots.back()) {
        gains.knots.push_back(knot);
        gains.values.push_back(s.gain);
      }
    }
  }
  return gains;
}

std::pair<double, double> evaluateInkGain(const std::vector<double>& knots,
                                          const std::vector<double>& values, double y) {
  const int n = static_cast<int>(knots.size());
  const int below =
      static_cast<int>(std::upper_bound(knots.begin(), knots.end(), y) - knots.begin());
  // A row on an inner knot uses the segment below it on the page: for knots 0, 10, 20, row 10
  // gives k = 1.
  const int k = std::clamp(below - 1, 0, n - 2);
  const double slope = (values[k + 1] - values[k]) / (knots[k + 1] - knots[k]);
  const double clamped = std::clamp(y, knots[k], knots[k + 1]);
  return {values[k] + (clamped - knots[k]) * slope, slope};
}

cv::Mat robustPolynomialFit(const std::vector<double>& u, const std::vector<double>& v,
                            int degree) {
  const int n = static_cast<int>(u.size());
  std::vector<double> w(n, 1.0);
  cv::Mat a;
  for (int pass = 0; pass < 6; ++pass) {
    cv::Mat design(n, degree + 1, CV_64F);
    cv::Mat target(n, 1, CV_64F);
    for (int k = 0; k < n; ++k) {
      double power = 1.0;
      for (int d = 0; d <= degree; ++d, power *= u[k]) design.at<double>(k, d) = w[k] * power;
      target.at<double>(k) = w[k] * v[k];
    }
    // The count is tested first, so a parabola needs at least three points.
    if (n < degree + 1 || !cv::solve(design, target, a, cv::DECOMP_SVD)) {
      throw std::runtime_error("Cannot measure V5 source ink");
    }
    std::vector<double> r(n);
    for (int k = 0; k < n; ++k) r[k] = v[k] - polynomialAt(a, u[k]);
    const double median = native_gcs::residualQuantile(r, 0.5);
    std::vector<double> spread(n);
    for (int k = 0; k < n; ++k) spread[k] = std::abs(r[k] - median);
    // 1.4826 turns the median absolute deviation into a standard deviation for normal noise. The
    // 0.8 floor gives full weight to residuals up to 1.6; at that floor a residual of 4 gets 1.6 /
    // 4 = 0.4.
    const double sigma = std::max(1.4826 * native_gcs::residualQuantile(spread, 0.5), 0.8);
    for (int k = 0; k < n; ++k) w[k] = std::min(1.0, 2.0 * sigma / std::max(std::abs(r[k]), 0.001));
  }
  return a;
}

std::pair<double, double> measureBandBaseline(const InkBand& band, const std::vector<double>& knots,
                                              const std::vector<double>& values) {
  std::vector<double> px;
  std::vector<double> py;
  for (const std::vector<InkTap>& glyph : band.glyphs) {
    std::vector<double> xs;
    std::vector<double> rows;
    for (const InkTap& tap : glyph) {
      xs.push_back(tap.x);
      const double g = knots.empty() ? 0.0 : evaluateInkGain(knots, values, tap.y).first;
      rows.push_back(tap.y + tap.v * g);
    }
    px.push_back(native_gcs::residualQuantile(xs, 0.5));
    // The 0.99 quantile stands for the glyph's bottom, so a few stray low pixels in a large glyph
    // barely move it.
    py.push_back(native_gcs::residualQuantile(rows, 0.99));
  }
  if (px.empty()) throw std::runtime_error("Cannot measure V5 source ink");
  const auto [least, greatest] = std::minmax_element(px.begin(), px.end());
  const double h = std::max((*greatest - *least) / 2.0, 1.0);
  double mean = 0.0;
  for (double p : px) mean += p;
  mean /= static_cast<double>(px.size());
  std::vector<double> u;
  for (double p : px) u.push_back((p - mean) / h);
  const cv::Mat line = robustPolynomialFit(u, py, 1);
  const cv::Mat bow = robustPolynomialFit(u, py, 2);
  // The line's slope is per unit of u, so dividing by h brings it back to rows per pixel: 5 over h
  // = 500 is 0.01, about 0.57 degrees.
  const double tilt = std::abs(std::atan(line.at<double>(1) / h)) * 180.0 / CV_PI;
  return {tilt, std::abs(bow.at<double>(2))};
}

}  // namespace quendal::bookscan
