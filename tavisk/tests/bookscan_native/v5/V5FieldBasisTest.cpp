/*
 * Checks the cubic spline basis that field fitting and field evaluation share, along with the
 * quantile, finiteness and document helpers around it. Knots start out on 0 to 1 from
 * `clampedUniformKnots`; the fit rows take them in that form together with a frame size or span,
 * while `cubicBasisWithDerivative` is given knots that `scaledKnots` has stretched to pixels. A
 * direction with n coefficients has n + 4 knots: 13 for the 9 across, 21 for the 17 down. The
 * tests build their own inputs and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Refusal.h"
#include "bookscan/native/v5/V5FieldBasis.h"

namespace quendal::bookscan {
namespace {

using tavisk::testing::failure;

TEST(V5FieldKnots, UniformKnotsAndTheirPixelScale) {
  const std::vector<double> x = clampedUniformKnots(9);
  const std::vector<double> expected = {0,       0,       0, 0, 1.0 / 6, 2.0 / 6, 3.0 / 6,
                                        4.0 / 6, 5.0 / 6, 1, 1, 1,       1};
  ASSERT_EQ(x.size(), expected.size());
  for (size_t k = 0; k < x.size(); ++k) EXPECT_DOUBLE_EQ(x[k], expected[k]) << k;
  const std::vector<double> pixels = scaledKnots(x, 1000.0);
  for (size_t k = 0; k < x.size(); ++k) EXPECT_DOUBLE_EQ(pixels[k], expected[k] * 1000.0) << k;
  EXPECT_TRUE(isValidFieldKnots(pixels, 9, 1000.0));

  const std::vector<double> y = clampedUniformKnots(17);
  ASSERT_EQ(y.size(), 21u);
  // With 17 coefficients the interior step is 1 / (17 - 3), so the first interior knot, after four
  // zeros, is 1/14 and the last, before four ones, is 13/14.
  EXPECT_DOUBLE_EQ(y[4], 1.0 / 14);
  EXPECT_DOUBLE_EQ(y[16], 13.0 / 14);
  EXPECT_TRUE(isValidFieldKnots(scaledKnots(y, 1499.0), 17, 1499.0));
}

TEST(V5FieldKnots, ValidityRefusesEveryMalformedVector) {
  const double span = 1000.0;
  const std::vector<double> good = scaledKnots(clampedUniformKnots(9), span);
  std::vector<double> shortEnd = good;
  // The last knot has to meet the span itself: a shortfall of 1e-9 px in 1000 is already refused.
  shortEnd.back() = span - 1e-9;
  // Nine coefficients need 9 + 4 = 13 knots; dropping one of the closing four leaves 12.
  std::vector<double> twelve(good.begin(), good.end() - 1);
  std::vector<double> repeated = good;
  // Entries 4 to 8 are the interior knots, which must strictly increase, so two equal neighbours
  // are refused as well as a falling one.
  repeated[6] = repeated[5];
  std::vector<double> notFinite = good;
  notFinite[7] = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> lowStart = good;
  lowStart[1] = -1e-12;
  std::vector<double> falling = good;
  // Puts 1/6 of the span where 5/6 belongs, below its predecessor at 4/6.
  falling[8] = good[4];
  const std::vector<double>* refused[] = {&shortEnd,  &twelve,   &repeated,
                                          &notFinite, &lowStart, &falling};
  for (const std::vector<double>* knots : refused) EXPECT_FALSE(isValidFieldKnots(*knots, 9, span));
  // A well-formed vector is valid only for its own span: knots ending at 1000 do not fit a frame
  // span of 1001.
  EXPECT_FALSE(isValidFieldKnots(good, 9, span + 1.0));
}

TEST(V5FieldBases, FitRowsAreClampedTensorProducts) {
  const int w = 1001;
  const int h = 1501;
  const std::vector<double> xk = clampedUniformKnots(9);
  const std::vector<double> yk = clampedUniformKnots(17);
  struct Corner {
    double x, y;
    // Position of the single 1 in the row. The vertical index runs fastest, so the coefficient
    // (across i, down j) sits at 17 i + j: the far corner is 8 * 17 + 16 = 152.
    int index;
  } corners[] = {{0, 0, 0}, {w - 1, h - 1, 152}, {w - 1, 0, 8 * 17}, {0, h - 1, 16}};
  for (const Corner& c : corners) {
    const cv::Mat row = tensorBasisRow(c.x, c.y, w, h, xk, yk);
    ASSERT_EQ(row.cols, 153);
    for (int k = 0; k < 153; ++k) {
      EXPECT_DOUBLE_EQ(row.at<double>(0, k), k == c.index ? 1.0 : 0.0) << c.index << " " << k;
    }
  }
  // Inside, the row is the outer product of the two one-dimensional rows and sums to 1.
  const cv::Mat tensor = tensorBasisRow(313.7, 922.1, w, h, xk, yk);
  const cv::Mat across = horizontalBasisRow(313.7, w - 1, xk);
  EXPECT_NEAR(cv::sum(tensor)[0], 1.0, 1e-12);
  EXPECT_NEAR(cv::sum(across)[0], 1.0, 1e-12);
  // Four cubic functions are nonzero inside a knot interval, hence 4 * 4 products. Both
  // coordinates avoid the knots, where one of the four would vanish.
  EXPECT_EQ(cv::countNonZero(tensor), 16);
  EXPECT_EQ(cv::countNonZero(across), 4);
  // With the Greville abscissae as coefficients the field is the identity, inside the frame and
  // beyond it, where the fit rows continue along the end tangents.
  for (double x : {-40.0, 0.0, 250.0, 777.7, 1000.0, 1030.0}) {
    const cv::Mat row = horizontalBasisRow(x, w - 1, xk);
    double v = 0.0;
    // The Greville abscissa of coefficient k is the mean of its three inner knots, for example (0
    // + 0 + 1/6) / 3 = 1/18 for k = 1.
    for (int k = 0; k < 9; ++k) v += row.at<double>(0, k) * (xk[k + 1] + xk[k + 2] + xk[k + 3]) / 3;
    EXPECT_NEAR(v, x / (w - 1), 1e-12) << x;
  }
}

TEST(V5FieldBases, BasisWithDerivativeMatchesDifferencesAndExtendsPolynomially) {
  const std::vector<double> knots = scaledKnots(clampedUniformKnots(9), 1599.0);
  const double h = 1e-4;
  // Includes both ends and 266.5, which is exactly the first interior knot (1599 / 6), so the
  // choice of interval is tested where two of them meet.
  for (double x : {0.0, 1.0, 133.2, 266.5, 700.0, 1333.0, 1598.9, 1599.0}) {
    const CubicBasisDerivative basis = cubicBasisWithDerivative(knots, x);
    double sum = 0.0;
    double slope = 0.0;
    for (int k = 0; k < 4; ++k) {
      sum += basis.values[k];
      slope += basis.derivatives[k];
    }
    EXPECT_NEAR(sum, 1.0, 1e-12) << x;
    // The values sum to the constant 1, so their derivatives must cancel.
    EXPECT_NEAR(slope, 0.0, 1e-12) << x;
    EXPECT_GE(basis.first, 0);
    // Four coefficients are read from `first` on; with nine of them, 5 is the last start that
    // stays in range, also at x = 1599 itself.
    EXPECT_LE(basis.first, 5);
  }
  // A field's value and slope against central differences, also outside the knot range where
  // the end polynomials continue.
  const double c[9] = {3, -2, 5, 0.5, -4, 1, 2, -1, 6};
  auto field = [&](double x) {
    const CubicBasisDerivative b = cubicBasisWithDerivative(knots, x);
    double v = 0.0;
    for (int k = 0; k < 4; ++k) v += b.values[k] * c[b.first + k];
    return v;
  };
  for (double x : {-30.0, 5.0, 266.0, 800.5, 1590.0, 1620.0}) {
    const CubicBasisDerivative b = cubicBasisWithDerivative(knots, x);
    double slope = 0.0;
    for (int k = 0; k < 4; ++k) slope += b.derivatives[k] * c[b.first + k];
    EXPECT_NEAR(slope, (field(x + h) - field(x - h)) / (2 * h), 1e-6) << x;
  }
  // The end values are the end coefficients; continued polynomially, never clamped.
  EXPECT_NEAR(field(0.0), 3.0, 1e-12);
  EXPECT_NEAR(field(1599.0), 6.0, 1e-12);
  EXPECT_NE(field(-30.0), 3.0);
}

TEST(V5FieldStatistics, QuantilesAndTheirRefusal) {
  EXPECT_DOUBLE_EQ(fieldQuantile({3, 1, 2}, 0.5), 2.0);
  // Interpolates between sorted values: 0.9 * (3 - 1) = position 1.8 in {1, 2, 3}, giving 2 + 0.8
  // = 2.8.
  EXPECT_DOUBLE_EQ(fieldQuantile({3, 1, 2}, 0.9), 2.8);
  for (double q : {0.0, 0.3, 1.0}) EXPECT_DOUBLE_EQ(fieldQuantile({4.5}, q), 4.5);
  EXPECT_EQ(failure([] { fieldQuantile({}, 0.9); }), "Empty field statistic");
  EXPECT_TRUE(allFinite({1, -2, 0}));
  EXPECT_FALSE(allFinite({1, std::numeric_limits<double>::infinity()}));
  EXPECT_FALSE(allFinite({std::numeric_limits<double>::quiet_NaN()}));
}

TEST(V5FieldFit, DocumentFormInKeyOrder) {
  cv::FileStorage out("fit.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  // The struct takes the coefficients second, but the document puts them last, after both errors.
  writeFieldFit(out, "x", FieldFit{true, {0.5, -1.25}, 3.0, 1.5});
  writeFieldFit(out, "y", FieldFit{});
  const std::string text = out.releaseAndGetString();
  // `find` returns the first match, and "x" is written first, so these positions all belong to the
  // "x" entry.
  const size_t applied = text.find("\"applied\"");
  const size_t before = text.find("\"before\"");
  const size_t after = text.find("\"after\"");
  const size_t coefficients = text.find("\"coefficients\"");
  EXPECT_LT(applied, before);
  EXPECT_LT(before, after);
  EXPECT_LT(after, coefficients);
  cv::FileStorage in(text, cv::FileStorage::READ | cv::FileStorage::MEMORY);
  EXPECT_EQ(static_cast<int>(in["x"]["applied"]), 1);
  EXPECT_DOUBLE_EQ(static_cast<double>(in["x"]["before"]), 3.0);
  EXPECT_DOUBLE_EQ(static_cast<double>(in["x"]["after"]), 1.5);
  ASSERT_EQ(in["x"]["coefficients"].size(), 2u);
  EXPECT_DOUBLE_EQ(static_cast<double>(in["x"]["coefficients"][1]), -1.25);
  EXPECT_EQ(static_cast<int>(in["y"]["applied"]), 0);
  // A fit without coefficients still writes an empty list, so a reader can loop over it without a
  // special case.
  EXPECT_TRUE(in["y"]["coefficients"].isSeq());
  EXPECT_EQ(in["y"]["coefficients"].size(), 0u);
}

}  // namespace
}  // namespace quendal::bookscan
