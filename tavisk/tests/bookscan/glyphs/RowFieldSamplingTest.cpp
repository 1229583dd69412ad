/*
 * Follows a row field from its knots to the final page displacement. Each row is first sampled
 * once per page column, the samples then give a limited shift at any point of the row, and the
 * page field blends those shifts between neighbouring rows and fades them out beyond the first and
 * last. The polynomial fit at the end is tested on its own, on samples that do and do not follow a
 * trend.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <opencv2/core.hpp>

#include "bookscan/glyphs/RowFieldSampling.h"

namespace quendal::bookscan {
namespace {

// A row spanning rows 100 .. 130 with knots over the whole page and the given values.
GlyphRowField samplingRow(double targetY, double measuredY, double horizontalShear) {
  // Both knots carry the same values, so interpolation gives one constant across the page and only
  // the fades, windows and limits can vary the result.
  GlyphRowField f(100, 130);
  f.knotX = {0.0, 1599.0};
  f.glyphCentreX = {0.0, 1599.0};
  f.targetY = {targetY, targetY};
  f.measuredY = {measuredY, measuredY};
  f.verticalShear = {0.0, 0.0};
  f.verticalScale = {1.0, 1.0};
  f.horizontalShear = {horizontalShear, horizontalShear};
  f.localShear = true;
  return f;
}

void fillSamplingRow(GlyphRowField& f, int side) {
  // Samples are looked up by column, so refilling must start empty or the old columns would stay
  // in front.
  f.samples.clear();
  for (int x = 0; x < kGlyphFieldColumns; ++x) f.samples.push_back(sampleRowField(f, x, side));
}

TEST(SampleRowField, PageEdgeFadeAndSpineWindow) {
  const GlyphRowField f = samplingRow(115, 115, 0);
  struct Case {
    double x;
    double weight;
  };
  // The weight is 0 up to 8 columns from either page edge and reaches 1 after another 55: 8 + 55 =
  // 63 on the left, 1591 - 55 = 1536 on the right.
  for (const Case c : {Case{8, 0}, Case{1591, 0}, Case{63, 1}, Case{800, 1}, Case{1536, 1}})
    EXPECT_NEAR(sampleRowField(f, c.x, 1).weight, c.weight, 1e-12) << c.x;
  EXPECT_GT(sampleRowField(f, 30, 1).weight, 0.0);
  EXPECT_LT(sampleRowField(f, 30, 1).weight, 1.0);

  struct Window {
    int side;
    double x;
    double sideWeight;
  };
  // Side -1 rises from column 45 to 100 and falls from 495 to 550; side 1 rises from 1120 to 1175.
  // Side 0 has full weight at 1175 as well, although its horizontal shift is dropped in the next
  // test.
  for (const Window w : {Window{-1, 100, 1}, Window{-1, 495, 1}, Window{-1, 45, 0},
                         Window{-1, 550, 0}, Window{1, 1175, 1}, Window{1, 1485, 1},
                         Window{0, 1175, 1}, Window{1, 1120, 0}, Window{1, 800, 0}})
    EXPECT_NEAR(sampleRowField(f, w.x, w.side).sideWeight, w.sideWeight, 1e-12)
        << w.side << " at " << w.x;
  EXPECT_EQ(sampleRowField(GlyphRowField(100, 130), 800, 1).weight, 0.0);  // no knots
}

TEST(RowFieldDisplacement, LimitsAndSidesAndWithheldRows) {
  struct Case {
    const char* what;
    double measuredY;
    double shear;
    int side;
    bool withheld;
    bool shortLevel;
    double levelBoxHeight;
    float dx;
    float dy;
  };
  // At row y = 115 + 40 the shear moves x by 40 * shear; measured - target moves y.
  const Case cases[] = {
      {"dx 40 -> 35", 115, 1.0, 1, false, false, 0, 35, 0},
      {"dx 20", 115, 0.5, 1, false, false, 0, 20, 0},
      {"side 0", 115, 1.0, 0, false, false, 0, 0, 0},
      {"withheld", 115, 1.0, 1, true, false, 0, 0, 0},
      {"dy 12 -> 10", 127, 0, 1, false, false, 0, 0, 10},
      {"dy -12 -> -10", 103, 0, 1, false, false, 0, 0, -10},
  };
  for (const Case& c : cases) {
    GlyphRowField f = samplingRow(115, c.measuredY, c.shear);
    // The flag is set before sampling, so it is in place for both the sampling and the
    // displacement step.
    f.withheld = c.withheld;
    fillSamplingRow(f, c.side);
    // Column 800 lies outside the side window, yet the shear still moves it: rows with localShear
    // set are not held back by that window.
    const auto [dx, dy] = rowFieldDisplacement(f, 800, 155, c.side);
    EXPECT_FLOAT_EQ(dx, c.dx) << c.what;
    EXPECT_FLOAT_EQ(dy, c.dy) << c.what;
  }
  // An offset of 40 exceeds both limits, so the result shows the limit itself. It grows with the
  // box height: 12 at 30 rows and 18 at 50.
  for (const auto& [boxHeight, limit] : {std::pair{30.0, 12.0f}, std::pair{50.0, 18.0f}}) {
    GlyphRowField f = samplingRow(115, 115, 0);
    f.shortLevel = true;
    f.levelBoxHeight = boxHeight;
    f.levelC0 = 40.0;
    fillSamplingRow(f, 1);
    EXPECT_FLOAT_EQ(rowFieldDisplacement(f, 800, 115, 1).second, limit) << boxHeight;
  }
}

TEST(BuildDisplacementField, BlendsBetweenRowsAndFadesOutsideThem) {
  GlyphRowField upper = samplingRow(115, 119, 0);  // dy 4
  GlyphRowField lower = samplingRow(185, 183, 0);  // dy -2
  // The helper builds each row at 96 to 134, so the second row is moved down by hand.
  lower.top = 170;
  lower.bottom = 200;  // upper covers 96 .. 134, 36 rows of blend to 170
  fillSamplingRow(upper, 1);
  fillSamplingRow(lower, 1);
  const int height = 641;
  // With 641 node rows for a height of 641 and one node per column, a node's index is its page
  // position and no interpolation blurs the values.
  cv::Mat field = cv::Mat::zeros(641, kGlyphFieldColumns, CV_32FC2);  // one node row per page row
  const double maximum = buildDisplacementField({upper, lower}, height, 1, field);
  EXPECT_NEAR(maximum, 4.0, 1e-5);
  const auto dy = [&](int y) { return field.at<cv::Vec2f>(y, 800)[1]; };
  EXPECT_FLOAT_EQ(dy(120), 4.0f);
  EXPECT_FLOAT_EQ(dy(180), -2.0f);
  // Both rows count half here: 0.5 * 4 + 0.5 * -2 = 1.
  EXPECT_NEAR(dy(152), 1.0f, 1e-5);  // halfway: S(0.5) = 0.5
  EXPECT_GT(dy(140), dy(150));
  EXPECT_NEAR(dy(26), 0.0f, 1e-6);   // 70 above the first row's top 96
  EXPECT_NEAR(dy(61), 2.0f, 1e-5);   // halfway up
  EXPECT_NEAR(dy(270), 0.0f, 1e-6);  // 70 below the last row's bottom
  // At the outermost columns the page edge weight is 0, so the border does not move even inside a
  // row.
  EXPECT_FLOAT_EQ(field.at<cv::Vec2f>(120, 0)[1], 0.0f);
  EXPECT_FLOAT_EQ(field.at<cv::Vec2f>(120, 1599)[1], 0.0f);
}

TEST(CrossValidatedPolynomial, NeedsEightVaryingSamplesThatAPolynomialPredicts) {
  const auto line = [](int n, double slope) {
    std::vector<double> x, y;
    for (int i = 0; i < n; ++i) {
      x.push_back(i * 0.1);
      // A repeating error of -0.01, 0 and 0.01 around the line, small enough for a fit to predict
      // the samples left out.
      y.push_back(slope * i * 0.1 + 0.01 * ((i * 7) % 3 - 1));
    }
    return std::pair{x, y};
  };
  // The old content must survive a refusal, so the vector starts with a value no fit here would
  // give.
  std::vector<double> out{42.0};
  const auto [x7, y7] = line(7, 1.0);
  EXPECT_FALSE(crossValidatedPolynomial(x7, y7, out));
  EXPECT_EQ(out, std::vector<double>{42.0});

  std::vector<double> x(12), flat(12);
  for (int i = 0; i < 12; ++i) {
    x[i] = i;
    // Tiny values of alternating sign: hardly any variation, and no trend either.
    flat[i] = (i % 2 ? 0.019 : -0.019);
  }
  EXPECT_FALSE(crossValidatedPolynomial(x, flat, out));

  const auto [x8, y8] = line(8, 1.0);
  ASSERT_TRUE(crossValidatedPolynomial(x8, y8, out));
  // Success replaces the old content with one fitted value per sample.
  ASSERT_EQ(out.size(), 8u);
  for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(out[i], x8[i], 0.02);

  std::vector<double> noise(12);
  // The values jump between 0 and 1 (0, 0.4, 0.8, 0.1, ...), so there is plenty of variation and
  // the refusal comes from failed prediction alone.
  for (int i = 0; i < 12; ++i) noise[i] = (i * 37 % 11) / 10.0;  // no trend to predict
  EXPECT_FALSE(crossValidatedPolynomial(x, noise, out));
}

}  // namespace
}  // namespace quendal::bookscan
