/*
 * Checks how ink bands turn into a piecewise linear gain over y, how that gain is evaluated, and
 * how the tilt and bow of a band's lower edge are measured. A gain is a pair of parallel lists,
 * knots and values, which the builder returns and which both the evaluation and the baseline
 * measurement take.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Refusal.h"
#include "bookscan/native/v5/InkGainProfile.h"

namespace quendal::bookscan {
namespace {

using tavisk::testing::failure;

InkBand band(double lo, double hi, double gain = 1.0) {
  InkBand b;
  b.lo = lo;
  b.hi = hi;
  b.gain = gain;
  return b;
}

// Both ends of the chart hold gain 0. With t = 100, a band starting 100 px from the top reaches
// only 0.8, or 0.008 per pixel; the next band, 60 px further, could reach 1.28 and so keeps 1.
// Overlapping bands merge and take the lower gain, a band of zero height gives one knot, and a
// band touching an end drops to 0.
TEST(InkGainProfile, BandsToKnotsUnderTheSlopeLimit) {
  struct Case {
    std::vector<InkBand> bands;
    double t;
    std::vector<double> knots, values;
  } cases[] = {
      {{band(200, 240), band(100, 140)}, 10, {0, 100, 140, 200, 240, 999}, {0, 1, 1, 1, 1, 0}},
      {{band(100, 140), band(200, 240)}, 100, {0, 100, 140, 200, 240, 999}, {0, 0.8, 0.8, 1, 1, 0}},
      {{band(100, 150), band(140, 180, 0.5)}, 10, {0, 100, 180, 999}, {0, 0.5, 0.5, 0}},
      {{band(300, 300)}, 10, {0, 300, 999}, {0, 1, 0}},
      {{band(0, 50), band(900, 999)}, 10, {0, 50, 900, 999}, {0, 0, 0, 0}},
      {{}, 10, {0, 999}, {0, 0}},
  };
  for (const Case& c : cases) {
    const InkGains gains = buildInkGains(c.bands, 1000, c.t);
    ASSERT_EQ(gains.knots.size(), c.knots.size()) << c.t;
    for (size_t k = 0; k < c.knots.size(); ++k) {
      EXPECT_DOUBLE_EQ(gains.knots[k], c.knots[k]) << k;
      EXPECT_NEAR(gains.values[k], c.values[k], 1e-12) << k;
    }
  }
}

// At an inner knot the slope is that of the segment to its right. Beyond the ends the value is
// held, but the slope is still that of the nearest segment.
TEST(InkGainProfile, EvaluationHoldsTheEndsAndReportsTheSegmentSlope) {
  const std::vector<double> knots = {0, 100, 140, 999};
  const std::vector<double> values = {0, 0.8, 0.8, 0};
  struct Case {
    double y, g, slope;
  } cases[] = {{-5, 0, 0.008}, {50, 0.4, 0.008},     {100, 0.8, 0},
               {120, 0.8, 0},  {999, 0, -0.8 / 859}, {1200, 0, -0.8 / 859}};
  for (const Case& c : cases) {
    const auto [g, slope] = evaluateInkGain(knots, values, c.y);
    EXPECT_NEAR(g, c.g, 1e-12) << c.y;
    EXPECT_NEAR(slope, c.slope, 1e-12) << c.y;
  }
}

// Glyphs of 24 taps each whose bottoms lie on y = 500 + tan(deg) x + bow * u^2.
InkBand drawnBand(double degrees, double bow, double displacement) {
  InkBand b = band(470, 530);
  for (int k = 0; k < 20; ++k) {
    const double x = 100.0 + 60.0 * k;
    // The 20 glyphs run from x = 100 to 1240, so u goes from -1 to 1 and bow is the offset in
    // pixels at both ends.
    const double u = (x - 670.0) / 570.0;
    const double bottom = 500.0 + std::tan(degrees * CV_PI / 180.0) * (x - 670.0) + bow * u * u;
    std::vector<InkTap> glyph;
    for (int r = 0; r < 24; ++r) glyph.push_back({x + (r % 4) - 1.5, bottom - r, displacement});
    b.glyphs.push_back(glyph);
  }
  return b;
}

TEST(InkGainProfile, BaselineTiltAndCurvature) {
  const auto [tilt, curvature] = measureBandBaseline(drawnBand(1.0, 0.0, 0.0), {}, {});
  EXPECT_NEAR(tilt, 1.0, 0.02);
  EXPECT_NEAR(curvature, 0.0, 0.05);
  InkBand outlier = drawnBand(1.0, 0.0, 0.0);
  // One glyph of 20 moves by 30 px; a robust fit must keep the tilt within 0.1 degrees.
  for (InkTap& tap : outlier.glyphs[7]) tap.y += 30.0;
  const auto [tilt2, curvature2] = measureBandBaseline(outlier, {}, {});
  EXPECT_NEAR(tilt2, 1.0, 0.1);
  EXPECT_LT(curvature2, 1.0);
  const auto [flat, bowed] = measureBandBaseline(drawnBand(0.0, 6.0, 0.0), {}, {});
  EXPECT_NEAR(flat, 0.0, 0.02);
  EXPECT_NEAR(bowed, 6.0, 0.05);
  // A displacement applied through a gain of 0.5 moves the rows by half of it: no tilt change.
  const auto [gained, gainedBow] =
      measureBandBaseline(drawnBand(0.0, 0.0, 8.0), {0, 999}, {0.5, 0.5});
  EXPECT_NEAR(gained, 0.0, 1e-9);
  EXPECT_NEAR(gainedBow, 0.0, 1e-6);
  EXPECT_EQ(failure([] { robustPolynomialFit({1.0}, {2.0}, 2); }), "Cannot measure V5 source ink");
  EXPECT_EQ(failure([] { measureBandBaseline(band(1, 2), {}, {}); }),
            "Cannot measure V5 source ink");
}

}  // namespace
}  // namespace quendal::bookscan
