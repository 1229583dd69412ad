/*
 * Checks the V3 numeric helpers against inputs small or regular enough to work out by hand. The
 * spline tests share one grid of 193 parameters from 0 to 1, and the smoother is judged by feeding
 * its 13 control points back through the basis matrix. Refusals are caught by failure() and
 * compared by their exact message, so rewording a message breaks these tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Refusal.h"
#include "bookscan/native/v3/V3Numerics.h"

namespace quendal::bookscan::native_spread {
namespace {

using tavisk::testing::failure;

constexpr double kNumericsNaN = std::numeric_limits<double>::quiet_NaN();

TEST(V3Numerics, BasisRowsHoldFourConsecutiveValuesThatSumToOne) {
  std::vector<double> grid;
  for (int j = 0; j < kV3SampleCount; ++j) grid.push_back(j / 192.0);
  const cv::Mat basis = cubicBasisMatrix(grid);
  ASSERT_EQ(basis.rows, 193);
  ASSERT_EQ(basis.cols, 13);
  for (int i = 0; i < basis.rows; ++i) {
    int first = -1, last = -1;
    for (int b = 0; b < 13; ++b)
      if (basis.at<double>(i, b) != 0) {
        if (first < 0) first = b;
        last = b;
      }
    // The span is tested rather than the count, because a basis value may be zero at a knot. An
    // all-zero row would pass here with first and last both -1, and is caught by the sum below.
    EXPECT_LE(last - first, 3) << i;
    EXPECT_NEAR(cv::sum(basis.row(i))[0], 1.0, 1e-12) << i;
  }
}

TEST(V3Numerics, PenaltyIsSymmetricWithTheSecondDifferenceDiagonal) {
  const cv::Mat penalty = secondDifferencePenalty();
  ASSERT_EQ(penalty.size(), cv::Size(13, 13));
  EXPECT_EQ(cv::norm(penalty, penalty.t(), cv::NORM_INF), 0);
  // Each second difference weighs three neighbours by 1, -2, 1, and the diagonal sums the squares:
  // 1 for the end column, 4 + 1 = 5 for the next, 1 + 4 + 1 = 6 inside.
  const double diagonal[13] = {1, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 5, 1};
  for (int b = 0; b < 13; ++b) EXPECT_EQ(penalty.at<double>(b, b), diagonal[b]) << b;
}

TEST(V3Numerics, SmootherReproducesASampledSpline) {
  // A level row is reproduced exactly, a straight one within the light roughness penalty.
  std::vector<double> grid;
  for (int j = 0; j < kV3SampleCount; ++j) grid.push_back(j / 192.0);
  cv::Mat samples(193, 2, CV_64F);
  for (int j = 0; j < 193; ++j) {
    samples.at<double>(j, 0) = 100 + 800 * grid[j];
    samples.at<double>(j, 1) = 50;
  }
  const cv::Mat smoother = v3RowSmoother();
  // cv::Size is width first: 13 rows by 193 columns, taking samples to control points.
  ASSERT_EQ(smoother.size(), cv::Size(193, 13));
  const cv::Mat fitted = cubicBasisMatrix(grid) * (smoother * samples);
  EXPECT_LT(cv::norm(fitted.col(1), samples.col(1), cv::NORM_INF), 1e-9);
  EXPECT_LT(cv::norm(fitted.col(0), samples.col(0), cv::NORM_INF), 0.05);
}

TEST(V3Numerics, SolveFiniteRefusesSingularAndNonFiniteSystems) {
  const cv::Mat singular = cv::Mat::zeros(2, 2, CV_64F);
  const cv::Mat b = cv::Mat::ones(2, 1, CV_64F);
  EXPECT_EQ(failure([&] { solveFinite(singular, b, cv::DECOMP_CHOLESKY); }),
            "Unable to fit a finite row model");
  // The identity matrix solves without trouble, so only the NaN on the right-hand side can cause
  // this refusal.
  const cv::Mat infinite = (cv::Mat_<double>(2, 1) << 1, kNumericsNaN);
  EXPECT_EQ(failure([&] { solveFinite(cv::Mat::eye(2, 2, CV_64F), infinite, cv::DECOMP_SVD); }),
            "Unable to fit a finite row model");
  // The points (0, 1), (1, 3), (2, 5) lie on 1 + 2t; coefficients come lowest power first.
  const cv::Mat x = solveFinite(polynomialDesign({0, 1, 2}, 1), (cv::Mat_<double>(3, 1) << 1, 3, 5),
                                cv::DECOMP_SVD);
  EXPECT_NEAR(x.at<double>(0), 1, 1e-12);
  EXPECT_NEAR(x.at<double>(1), 2, 1e-12);
}

TEST(V3Numerics, PolynomialDesignPowers) {
  const cv::Mat constant = polynomialDesign({3, -2}, 0);
  ASSERT_EQ(constant.size(), cv::Size(1, 2));
  EXPECT_EQ(constant.at<double>(0), 1);
  EXPECT_EQ(constant.at<double>(1), 1);
  const cv::Mat quadratic = polynomialDesign({3}, 2);
  EXPECT_EQ(quadratic.at<double>(0, 2), 9);
}

TEST(V3Numerics, MediansAndRobustSigma) {
  EXPECT_EQ(medianOf({1, 5, 3, 9}), 4);
  EXPECT_EQ(medianOf({7}), 7);
  EXPECT_EQ(medianOf({4, 1, 3, 2, 5}), 3);
  EXPECT_EQ(failure([] { medianOf({}); }), "Missing row statistics");
  // The median is 3, the distances from it are 2, 1, 0, 1, 97 and their median is 1, so the
  // outlier leaves only the factor 1.4826.
  EXPECT_NEAR(robustSigma({1, 2, 3, 4, 100}), 1.4826, 1e-12);
  // The result holds indices, not values, with the NaN's index last.
  EXPECT_EQ(orderByValue({3, kNumericsNaN, 1, 2}), (std::vector<int>{2, 3, 0, 1}));
  EXPECT_EQ(orderByValue({5}), (std::vector<int>{0}));
}

TEST(V3Numerics, ChartMapSamplingLimitsTheCellAndExtrapolates) {
  // An affine map: source (2x + 1, 3y - 2); bilinear sampling reproduces it everywhere, also
  // beyond the border where the border cell extrapolates.
  cv::Mat map(4, 5, CV_32FC2);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) map.at<cv::Vec2f>(y, x) = {2.0f * x + 1, 3.0f * y - 2};
  // At x = 9 the last cell, from 7 to 9, is carried on: 7 + 6 * 2 = 19. 1e300 does not fit an int,
  // so the cell must be limited before conversion.
  const std::vector<double> xs = {4, -0.5, 2.25, 9, 1e300};
  const std::vector<double> ys = {3, 1, -0.5, 3.5, 0};
  const cv::Mat samples = sampleChartMap(map, xs, ys);
  // The 1e300 point is sampled but its value is left unchecked.
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(samples.at<double>(i, 0), 2 * xs[i] + 1) << i;
    EXPECT_DOUBLE_EQ(samples.at<double>(i, 1), 3 * ys[i] - 2) << i;
  }
  const cv::Mat nan = sampleChartMap(map, {kNumericsNaN}, {1});
  EXPECT_TRUE(std::isnan(nan.at<double>(0, 0)));
  const cv::Mat row = sampleChartRow(map, {0, 1, 2}, 2);
  EXPECT_EQ(row.rows, 3);
  EXPECT_DOUBLE_EQ(row.at<double>(2, 1), 4);
}

TEST(V3Numerics, AppendControlLineMovesAlongTheSlope) {
  V3ControlLines lines;
  const cv::Mat curve = cv::Mat::ones(13, 2, CV_64F);
  const cv::Mat slope = cv::Mat::ones(13, 2, CV_64F) * 0.5;
  // The line moves from 10 by -2 to 8, and each curve value becomes 1 - 2 * 0.5 = 0 while the
  // slope stays.
  appendControlLine(lines, 10, -2, curve, slope);
  ASSERT_EQ(lines.y.size(), 1u);
  EXPECT_EQ(lines.y[0], 8);
  EXPECT_EQ(lines.curves[0].at<double>(3, 1), 0);
  EXPECT_EQ(lines.slopes[0].at<double>(3, 1), 0.5);
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
