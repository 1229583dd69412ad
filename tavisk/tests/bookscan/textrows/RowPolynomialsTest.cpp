/*
 * Tests the polynomial fits on exact synthetic rows and the two row measures built on them, one
 * for bend alone and one for tilt and bend together. Column positions are mapped to t = 2x / width
 * - 1 before fitting, so coefficients refer to t and not to pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bookscan/textrows/RowPolynomials.h"

namespace quendal::bookscan {
namespace {

constexpr double kWidth = 1000;

// Gives 39 samples from x = 15 to 965, so t runs from -0.97 to 0.93. The range is not symmetric
// about zero, hence sums of odd powers do not cancel.
TextRow rowOf(double (*y)(double t)) {
  TextRow row;
  for (double x = 15; x < 986; x += 25) row.emplace_back(x, y(2 * x / kWidth - 1));
  return row;
}

TEST(RowPolynomials, WeightedFitRecoversACubicAndIgnoresZeroWeights) {
  std::vector<double> t;
  cv::Mat y(9, 1, CV_64F);
  for (int i = 0; i < 9; ++i) {
    t.push_back(-1 + 0.25 * i);
    y.at<double>(i) = 2 - t.back() + 0.5 * std::pow(t.back(), 3);
  }
  std::vector<double> weights(9, 1.0);
  // Index 4 is t = 0, where the true value is 2. The 50 added there would spoil the constant term
  // if its zero weight were not honoured.
  y.at<double>(4) += 50;
  weights[4] = 0;
  const cv::Mat c = fitWeightedPolynomial(t, y, 3, weights);
  ASSERT_EQ(c.rows, 4);
  EXPECT_NEAR(c.at<double>(0), 2, 1e-9);
  EXPECT_NEAR(c.at<double>(1), -1, 1e-9);
  EXPECT_NEAR(c.at<double>(2), 0, 1e-9);
  EXPECT_NEAR(c.at<double>(3), 0.5, 1e-9);
  // Mismatched inputs are no fit, and no fit evaluates as zero.
  EXPECT_TRUE(fitWeightedPolynomial(t, y.rowRange(0, 8), 3, {}).empty());
  // A weight list of the wrong length is rejected, whereas an empty one is a legitimate argument.
  EXPECT_TRUE(fitWeightedPolynomial(t, y, 3, {1.0, 2.0}).empty());
  EXPECT_EQ(evaluatePolynomial(cv::Mat(), 0.7), 0);
}

TEST(RowPolynomials, EvaluateReadsTheGivenColumnLowestPowerFirst) {
  const cv::Mat c = (cv::Mat_<double>(3, 2) << 1, 0, 2, 1, 3, 0);
  // Column 0 holds 1, 2, 3, so at 2 the value is 1 + 2 * 2 + 3 * 4 = 17. Column 1 holds 0, 1, 0
  // and gives 2.
  EXPECT_DOUBLE_EQ(evaluatePolynomial(c, 2.0), 1 + 4 + 12);
  EXPECT_DOUBLE_EQ(evaluatePolynomial(c, 2.0, 1), 2);
}

TEST(RowPolynomials, RobustFitIsNotPulledByAStraySample) {
  TextRow row = rowOf([](double t) { return 300 + 8 * t; });
  // Sample 20 lies at x = 515, near the middle, so the stray value mostly lifts the constant:
  // about 40 / 39, or one pixel, in the plain fit.
  row[20].y += 40;
  const cv::Mat plain = fitRowPolynomial(row, kWidth, 1);
  const cv::Mat robust = fitRowPolynomialRobust(row, kWidth, 1);
  EXPECT_GT(std::abs(plain.at<double>(0) - 300), 0.5);
  EXPECT_NEAR(robust.at<double>(0), 300, 0.1);
  EXPECT_NEAR(robust.at<double>(1), 8, 0.1);
}

TEST(RowPolynomials, CurveMeasuresBendAndLevelMeasuresTiltAndBend) {
  // A tilted straight row has no curve; its level is the spread of its heights.
  const TextRow tilted = rowOf([](double t) { return 500 + 10 * t; });
  EXPECT_NEAR(rowCurveRms(tilted, kWidth), 0, 1e-9);
  double sum = 0, squares = 0;
  for (const cv::Point2d& p : tilted) {
    sum += p.y;
    squares += p.y * p.y;
  }
  const double n = static_cast<double>(tilted.size());
  // The expected value is the standard deviation of the heights, the root of the mean square minus
  // the squared mean.
  EXPECT_NEAR(rowLevelSpread(tilted, kWidth), std::sqrt(squares / n - sum * sum / n / n), 1e-6);

  // A bowed row keeps its bend with every straight trend removed, whatever its tilt.
  const TextRow bowed = rowOf([](double t) { return 500 + 6 * t * t; });
  const TextRow bowedTilted = rowOf([](double t) { return 480 + 6 * t * t - 20 * t; });
  const double curve = rowCurveRms(bowed, kWidth);
  EXPECT_GT(curve, 1.5);
  EXPECT_NEAR(rowCurveRms(bowedTilted, kWidth), curve, 1e-6);
  EXPECT_GT(rowLevelSpread(bowedTilted, kWidth), rowLevelSpread(bowed, kWidth));
  const cv::Mat bend = rowCurvePolynomial(bowed, kWidth);
  // Four rows mean a cubic even for a parabola: the t squared coefficient keeps its 6 and the
  // cubic one is zero, while the two lowest terms cancel the mean and slope of the bend.
  ASSERT_EQ(bend.rows, 4);
  EXPECT_NEAR(bend.at<double>(2), 6, 1e-6);
  EXPECT_NEAR(bend.at<double>(3), 0, 1e-6);
  double residual = 0;
  for (const cv::Point2d& p : bowed) residual += evaluatePolynomial(bend, 2 * p.x / kWidth - 1);
  EXPECT_NEAR(residual, 0, 1e-6);  // no constant or linear trend is left
}

}  // namespace
}  // namespace quendal::bookscan
