/*
 * Checks the numeric groundwork of the camera model's fit on inputs small enough to work out by
 * hand: order statistics over plain numbers, then jets, which carry a value v together with its
 * partial derivatives d by the eight pose parameters. The jet tests go from single operations
 * through medians, means and centring to the camera built from a whole pose vector. There the
 * expected values come from the zero pose, where they are known exactly, and from central
 * differences of cv::Rodrigues. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <opencv2/calib3d.hpp>

#include "Refusal.h"
#include "bookscan/native/gcs/GcsFeatures.h"
#include "bookscan/native/gcs/GcsJets.h"

namespace quendal::bookscan::native_gcs {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using tavisk::testing::failure;

TEST(GcsStatistics, Quantiles) {
  const std::vector<double> four = {4, 1, 3, 2};
  // An even count interpolates between neighbours: sorted 1, 2, 3, 4, the median lies halfway
  // between 2 and 3.
  EXPECT_EQ(quantile(four, 0.5), 2.5);
  EXPECT_EQ(four, (std::vector<double>{4, 1, 3, 2})) << "the caller's list keeps its order";
  for (double q : {0.0, 0.3, 1.0}) EXPECT_EQ(quantile({7}, q), 7);
  EXPECT_EQ(residualQuantile({3, 1, 2}, 0.5), 2);
  // With three values the quarter point falls at position 0.25 * 2 = 0.5, halfway between 1 and 2.
  EXPECT_EQ(residualQuantile({3, 1, 2}, 0.25), 1.5);
  // NaN is no value: it neither counts nor ends up in a sort.
  EXPECT_EQ(quantile({kNaN, 4, 1, kNaN, 3, 2}, 0.5), 2.5);
  EXPECT_EQ(residualQuantile({kNaN, 3, 1, 2}, 0.25), 1.5);
  EXPECT_EQ(failure([] { quantile({}, 0.5); }), "Empty native statistic");
  EXPECT_EQ(failure([] { residualQuantile({}, 0.5); }), "Empty native statistic");
  EXPECT_EQ(failure([] { residualQuantile({kNaN, kNaN}, 0.5); }), "Empty native statistic");
}

TEST(GcsStatistics, SpreadAndCoordinates) {
  // Divides by the count, not the count less one: deviations of -1 and 1 give 1, where the sample
  // formula would give the root of 2.
  EXPECT_EQ(standardDeviation({1, 3}), 1);
  EXPECT_EQ(standardDeviation({}), 0);
  EXPECT_EQ(valueRange({5}), 0);
  EXPECT_EQ(valueRange({2, -1, 4}), 5);
  EXPECT_EQ(valueRange({}), 0);
  const std::vector<cv::Point2d> points = {{1, 2}, {3, 4}};
  EXPECT_EQ(pointCoordinates(points, 0), (std::vector<double>{1, 3}));
  EXPECT_EQ(pointCoordinates(points, 1), (std::vector<double>{2, 4}));
}

// Partials not listed must be left zero by the constructor: the product's d[7] below is -2 only if
// a has none there.
GcsJet jet(double v, std::initializer_list<std::pair<int, double>> partials) {
  GcsJet j(v);
  for (const auto& [i, d] : partials) j.d[i] = d;
  return j;
}

TEST(GcsJetArithmetic, ProductRuleQuotientRuleAndFunctions) {
  const GcsJet a = jet(2, {{0, 1}, {3, 2}});
  const GcsJet b = jet(4, {{0, 3}, {7, -1}});
  const GcsJet product = a * b;
  EXPECT_EQ(product.v, 8);
  EXPECT_EQ(product.d[0], 2 * 3 + 4 * 1);
  EXPECT_EQ(product.d[7], -2);
  const GcsJet quotient = a / b;
  EXPECT_EQ(quotient.v, 0.5);
  // The quotient's partial is (a' - q b') / b with q = 0.5, here -0.125.
  EXPECT_DOUBLE_EQ(quotient.d[0], (1 - 0.5 * 3) / 4);
  EXPECT_DOUBLE_EQ(quotient.d[3], 2.0 / 4);

  const GcsJet negative = jetAbs(jet(-2, {{1, 3}, {5, -4}}));
  EXPECT_EQ(negative.v, 2);
  EXPECT_EQ(negative.d[1], -3);
  EXPECT_EQ(negative.d[5], 4);
  // The absolute value has no slope at zero, and NaN has none either; both give a jet of value 0
  // with its partial cleared, so neither spreads into a sum.
  for (double v : {0.0, kNaN}) {
    const GcsJet zero = jetAbs(jet(v, {{2, 1}}));
    EXPECT_EQ(zero.v, 0);
    EXPECT_EQ(zero.d[2], 0);
  }
  const GcsJet root = jetSqrt(jet(4, {{6, 8}}));
  EXPECT_EQ(root.v, 2);
  EXPECT_EQ(root.d[6], 2);
  // The partial d / (2 root) would divide 8 by zero here, so it is set to 0.
  const GcsJet rootOfZero = jetSqrt(jet(0, {{6, 8}}));
  EXPECT_EQ(rootOfZero.v, 0);
  EXPECT_EQ(rootOfZero.d[6], 0);
}

TEST(GcsJetArithmetic, MedianMeanAndCentring) {
  const std::vector<GcsJet> four = {jet(3, {{0, 30}}), jet(1, {{0, 10}}), jet(4, {{0, 40}}),
                                    jet(2, {{0, 20}})};
  // The two middle jets, 2 and 3, are averaged in value and partials alike: (20 + 30) / 2 = 25.
  const GcsJet median = jetMedian(four);
  EXPECT_EQ(median.v, 2.5);
  EXPECT_EQ(median.d[0], 25);
  EXPECT_EQ(jetMedian({jet(5, {}), jet(kNaN, {}), jet(1, {})}).v, 5) << "NaN sorts last";
  EXPECT_EQ(jetMedian({jet(kNaN, {}), jet(2, {}), jet(kNaN, {}), jet(1, {}), jet(3, {})}).v, 3);
  EXPECT_EQ(jetMean(four).d[0], 25);

  // The centred jets are appended, so the 9 stays in front. A lone jet is its own centre and comes
  // out as 0 with no partials.
  std::vector<GcsJet> centred = {jet(9, {})};
  centerJets({jet(7, {{4, 2}})}, 3.0, centred);
  ASSERT_EQ(centred.size(), 2u);
  EXPECT_EQ(centred[1].v, 0);
  EXPECT_EQ(centred[1].d[4], 0);
  std::vector<GcsJet> pair;
  // The second argument is a factor: around the centre 2 the values -1 and 1 double to -2 and 2,
  // and the second partial is (3 - 2) * 2 = 2.
  centerJets({jet(1, {{4, 1}}), jet(3, {{4, 3}})}, 2.0, pair);
  EXPECT_EQ(pair[0].v, -2);
  EXPECT_EQ(pair[1].d[4], 2);
}

TEST(GcsCameraJets, ZeroPoseIsIdentityWithUnitFocal) {
  const GcsCameraJets jets = makeCameraJets(cv::Mat::zeros(8, 1, CV_64F), 800, 600, 1600);
  for (int e = 0; e < 9; ++e) EXPECT_EQ(jets.rotation[e].v, e % 4 == 0 ? 1 : 0);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(jets.profile[k].v, 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(jets.profile[k].d[i], i == k ? 1 : 0);
  }
  // The focal length is the exponential of the pose's last entry, so its value and its partial by
  // that entry are equal: 1 at zero, 1000 at log 1000 in the next test.
  EXPECT_EQ(jets.focal.v, 1);
  EXPECT_EQ(jets.focal.d[7], 1);
  EXPECT_EQ(jets.cx, 800);
  EXPECT_EQ(jets.cy, 600);
  EXPECT_EQ(jets.scale, 1600);
  // d R / d r of the zero vector: the skew matrices of the unit axes.
  EXPECT_EQ(jets.rotation[5].d[4], -1);  // R(1, 2) by r_x
  EXPECT_EQ(jets.rotation[7].d[4], 1);   // R(2, 1) by r_x
  EXPECT_EQ(jets.rotation[1].d[6], -1);  // R(0, 1) by r_z
}

TEST(GcsCameraJets, RotationPartialsMatchCentralDifferences) {
  // Four profile coefficients, the three components of the rotation vector, then the logarithm of
  // the focal length.
  const double base[8] = {0.1, -0.2, 0.05, 0.3, 0.21, -0.13, 0.4, std::log(1000.0)};
  // A row-vector view, not the usual column: the pose is read element by element.
  const cv::Mat theta(1, 8, CV_64F, const_cast<double*>(base));
  const GcsCameraJets jets = makeCameraJets(theta, 0, 0, 1);
  EXPECT_NEAR(jets.focal.v, 1000, 1e-9);
  EXPECT_NEAR(jets.focal.d[7], 1000, 1e-9);
  EXPECT_EQ(jets.profile[3].v, 0.3);
  // The step balances two errors: truncation grows with h squared, about 1e-12, and rounding with
  // 1e-16 / h, about 1e-10. Both stay well below the tolerance of 1e-8.
  const double h = 1e-6;
  for (int c = 0; c < 3; ++c) {
    cv::Matx31d plus(base[4], base[5], base[6]), minus = plus;
    plus(c) += h;
    minus(c) -= h;
    cv::Matx33d rPlus, rMinus;
    cv::Rodrigues(plus, rPlus);
    cv::Rodrigues(minus, rMinus);
    for (int e = 0; e < 9; ++e)
      EXPECT_NEAR(jets.rotation[e].d[4 + c], (rPlus.val[e] - rMinus.val[e]) / (2 * h), 1e-8)
          << "element " << e << " by component " << c;
  }
}

}  // namespace
}  // namespace quendal::bookscan::native_gcs
