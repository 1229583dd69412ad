#include <gtest/gtest.h>

#include <cmath>

#include "bookscan/textbands/RigidTextBand.h"

namespace quendal::bookscan {
namespace {

constexpr double kBandPageWidth = 1600;

// A band over [200, 1400] whose linear curve rises 0.01 px per column from its reference.
RigidTextBand slopedRecordBand() {
  RigidTextBand band;
  band.left = 200;
  band.right = 1400;
  band.strength = 1;
  band.referenceY = 500;
  // y = 500 + 0.01 (x - 800) = 500 + 8 t with t = 2x/W - 1.
  band.curve = (cv::Mat_<double>(2, 1) << 500, 8);
  return band;
}

TEST(RigidTextBandRecord, DefaultBandHasNoCurveAndUnsetFade) {
  const RigidTextBand band;
  EXPECT_TRUE(band.curve.empty());
  EXPECT_EQ(band.fadeLeft, -1);
  EXPECT_EQ(band.fadeRight, -1);
  EXPECT_EQ(band.fadeWidth, 0);
  EXPECT_EQ(band.strength, 0);
  for (double x : {0.0, 100.0, 800.0, 1599.0}) EXPECT_EQ(bandOffsetAt(band, x, kBandPageWidth), 0);
}

TEST(RigidTextBandRecord, BSplineBasisAtTheDomainEnds) {
  const std::vector<BSplineWeight> atLo = bsplineBasis(10, 10, 110, 8);
  const double expectedLo[4] = {1.0 / 6, 2.0 / 3, 1.0 / 6, 0};
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(atLo[size_t(j)].index, j);
    EXPECT_NEAR(atLo[size_t(j)].weight, expectedLo[j], 1e-12);
  }
  const std::vector<BSplineWeight> atHi = bsplineBasis(110, 10, 110, 8);
  const double expectedHi[4] = {0, 1.0 / 6, 2.0 / 3, 1.0 / 6};
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(atHi[size_t(j)].index, 4 + j);
    EXPECT_NEAR(atHi[size_t(j)].weight, expectedHi[j], 1e-12);
  }
  // An extent of one pixel is not divided by: t = x - lo.
  const std::vector<BSplineWeight> narrow = bsplineBasis(5.5, 5, 6, 4);
  double sum = 0;
  for (const BSplineWeight& w : narrow) sum += w.weight;
  EXPECT_NEAR(sum, 1, 1e-12);
  EXPECT_NEAR(narrow[0].weight, std::pow(0.5, 3) / 6, 1e-12);
}

TEST(RigidTextBandRecord, ConstantControlValuesGiveThatConstant) {
  const cv::Mat control(10, 1, CV_64F, cv::Scalar(42));
  for (double x : {-5.0, 0.0, 33.3, 100.0, 200.0})
    EXPECT_NEAR(evaluateBSpline(control, x, 0, 100), 42, 1e-9) << x;
}

TEST(RigidTextBandRecord, OffsetTapersToZeroAtThePageSides) {
  const RigidTextBand band = slopedRecordBand();
  EXPECT_EQ(bandOffsetAt(band, 0, kBandPageWidth), 0);
  EXPECT_EQ(bandOffsetAt(band, kBandPageWidth - 1, kBandPageWidth), 0);
  // From 4.5 % of the width inward the taper is 1: the clamped curve less the reference.
  const double inner = 0.045 * (kBandPageWidth - 1);
  EXPECT_NEAR(bandOffsetAt(band, inner, kBandPageWidth), 0.01 * (200 - 800), 1e-9);
  EXPECT_NEAR(bandOffsetAt(band, 1000, kBandPageWidth), 2.0, 1e-9);
  EXPECT_LT(std::abs(bandOffsetAt(band, inner / 2, kBandPageWidth)), 6.0);
  RigidTextBand half = band;
  half.strength = 0.5;
  EXPECT_NEAR(bandOffsetAt(half, 1000, kBandPageWidth), 1.0, 1e-9);
}

TEST(RigidTextBandRecord, ExtrapolationFollowsTheEndSlopeForItsLength) {
  RigidTextBand band = slopedRecordBand();
  // Without extrapolation the curve is held beyond the extent.
  EXPECT_NEAR(bandCurveAt(band, 1500, kBandPageWidth), bandCurveAt(band, 1400, kBandPageWidth), 1e-12);
  EXPECT_NEAR(bandCurveAt(band, 100, kBandPageWidth), bandCurveAt(band, 200, kBandPageWidth), 1e-12);
  band.extrapolation = 30;
  EXPECT_NEAR(bandCurveAt(band, 1420, kBandPageWidth), 506.2, 1e-9);
  EXPECT_NEAR(bandCurveAt(band, 1500, kBandPageWidth), 506.3, 1e-9);
  EXPECT_NEAR(bandCurveAt(band, 190, kBandPageWidth), 493.9, 1e-9);
  EXPECT_NEAR(bandCurveAt(band, 0, kBandPageWidth), 493.7, 1e-9);
}

TEST(RigidTextBandRecord, LateralFadeKeepsTheSpanAndVanishesOneWidthBeyond) {
  RigidTextBand band = slopedRecordBand();
  const double unfaded = bandOffsetAt(band, 1000, kBandPageWidth);
  band.fadeLeft = 400;
  band.fadeRight = 1100;
  band.fadeWidth = 50;
  EXPECT_NEAR(bandOffsetAt(band, 1000, kBandPageWidth), unfaded, 1e-12);
  EXPECT_NEAR(bandOffsetAt(band, 1100, kBandPageWidth), bandOffsetAt(slopedRecordBand(), 1100, kBandPageWidth), 1e-12);
  EXPECT_EQ(bandOffsetAt(band, 1150, kBandPageWidth), 0);
  EXPECT_EQ(bandOffsetAt(band, 350, kBandPageWidth), 0);
  EXPECT_NE(bandOffsetAt(band, 1125, kBandPageWidth), 0);
}

TEST(RigidTextBandRecord, TruncatedMedianRmsCapsEachDeviation) {
  EXPECT_EQ(truncatedMedianRms({}), 0);
  EXPECT_EQ(truncatedMedianRms({{0, 5}, {1, 5}, {2, 5}}), 0);
  // One outlier 100 px off adds at most 36 to the sum.
  EXPECT_NEAR(truncatedMedianRms({{0, 5}, {1, 5}, {2, 5}, {3, 105}}), std::sqrt(36.0 / 4), 1e-12);
}

TEST(RigidTextBandRecord, SameShapePairsNeedOneClassDistanceAndHeight) {
  NativeTextRow row;
  // Glyph 1 is 79 px from glyph 0, glyph 2 81 px; glyph 3 is 15 % taller than glyph 0, glyph 4
  // 20 %; glyph 5 has no class.
  row.glyphs = {{100, 10, 30}, {179, 10, 30}, {181, 12, 32}, {300, 10, 33}, {400, 10, 34}, {500, 10, 30}};
  EXPECT_TRUE(sameShapeGlyphPairs(row, nullptr).empty());
  const std::vector<int32_t> classes = {0, 0, 0, 0, 0, -1};
  const std::vector<SameShapePair> pairs = sameShapeGlyphPairs(row, &classes);
  ASSERT_EQ(pairs.size(), 5u);
  const double expected[5][3] = {{100, 181, -2}, {100, 300, -1.5}, {179, 300, -1.5}, {181, 300, 0.5},
                                 {300, 400, -0.5}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(pairs[i].xA, expected[i][0]) << i;
    EXPECT_EQ(pairs[i].xB, expected[i][1]) << i;
    EXPECT_EQ(pairs[i].dy, expected[i][2]) << i;
    EXPECT_EQ(pairs[i].classId, 0) << i;
  }
  const std::vector<int32_t> unclassed(6, -1);
  EXPECT_TRUE(sameShapeGlyphPairs(row, &unclassed).empty());
}

TEST(RigidTextBandRecord, PairedSplineFollowsPointsAndPairs) {
  // No points and no pairs: the ridge alone gives the zero curve.
  const cv::Mat zero = fitPairedSpline({}, 0, 1000, 8, 0.2, {});
  ASSERT_EQ(zero.rows, 8);
  EXPECT_EQ(cv::norm(zero, cv::NORM_INF), 0);
  // A straight row with one stray point: the Huber reweighting keeps the line.
  std::vector<cv::Point2d> points;
  for (int x = 0; x <= 1000; x += 25) points.emplace_back(x, 100 + 0.01 * x);
  points[20].y += 30;
  const cv::Mat fit = fitPairedSpline(points, 0, 1000, 8, 0.2, {});
  ASSERT_FALSE(fit.empty());
  EXPECT_NEAR(evaluateBSpline(fit, 300, 0, 1000), 103, 0.4);
  EXPECT_NEAR(evaluateBSpline(fit, 900, 0, 1000), 109, 0.4);
  // A pair alone pulls the difference of its two ends towards dy.
  const cv::Mat paired = fitPairedSpline({}, 0, 1000, 6, 0.02, {{100, 900, 4, 0}});
  ASSERT_FALSE(paired.empty());
  EXPECT_NEAR(evaluateBSpline(paired, 100, 0, 1000) - evaluateBSpline(paired, 900, 0, 1000), 4, 0.1);
  // A negative smoothness makes the system indefinite: no fit.
  EXPECT_TRUE(fitPairedSpline({}, 0, 1000, 8, -5, {}).empty());
}

TEST(RigidTextBandRecord, MidpointsByParity) {
  RigidTextBand band;
  band.glyphs = {{10, 0, 10}, {20, 2, 12}, {30, 4, 14}};
  EXPECT_EQ(bandGlyphMidpoints(band, -1).size(), 3u);
  const std::vector<cv::Point2d> odd = bandGlyphMidpoints(band, 1);
  ASSERT_EQ(odd.size(), 1u);
  EXPECT_EQ(odd[0], cv::Point2d(20, 7));
  EXPECT_EQ(bandGlyphMidpoints(band, 0).size(), 2u);
}

}  // namespace
}  // namespace quendal::bookscan
