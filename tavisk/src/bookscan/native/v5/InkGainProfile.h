#pragma once

// The gain profile g(y) through which the vertical V5 field is applied: piecewise linear in the
// page row, 1 where a text band takes the full correction, less where the correction would bend
// or tilt its ink, 0 at the page's first and last row; and the baseline of a band's ink.

#include <opencv2/core.hpp>
#include <utility>
#include <vector>

namespace quendal::bookscan {

struct InkTap {
  double x = 0.0;  // after the horizontal field
  double y = 0.0;  // page row
  double v = 0.0;  // vertical displacement at the uncorrected position
};

struct InkBand {
  double lo = 0.0;
  double hi = 0.0;
  double gain = 1.0;
  std::vector<std::vector<InkTap>> glyphs;
  double baseTilt = 0.0;       // degrees, without the vertical correction
  double baseCurvature = 0.0;  // per mille of the page width, likewise
};

struct GainSegment {
  double lo = 0.0;
  double hi = 0.0;
  double gain = 0.0;
};

struct InkGains {
  std::vector<double> knots;  // strictly increasing page rows
  std::vector<double> values;
};

// t > 0: the largest absolute coefficient of the vertical field; the profile rises by at most
// 0.8 / t per row between bands.
InkGains buildInkGains(const std::vector<InkBand>& bands, double height, double t);

// (g, slope of the segment in use); g is constant beyond the end knots. At least two knots.
std::pair<double, double> evaluateInkGain(const std::vector<double>& knots,
                                          const std::vector<double>& values, double y);

// (tilt in degrees, curvature in pixels over the normalised half width) of the glyphs' ink
// bottoms, the rows corrected by v * g(y); with empty gains the rows stay as they are.
std::pair<double, double> measureBandBaseline(const InkBand& band, const std::vector<double>& knots,
                                              const std::vector<double>& values);

// Huber-weighted polynomial of degree 1 or 2, (degree + 1) x 1 coefficients a0, a1, ...;
// std::runtime_error "Cannot measure V5 source ink" when a solve fails.
cv::Mat robustPolynomialFit(const std::vector<double>& u, const std::vector<double>& v, int degree);

}  // namespace quendal::bookscan
