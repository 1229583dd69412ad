/*
 * Checks a page-wide vertical displacement field built from cubic spline control values on a grid
 * of 14 across by 40 down. The basis tests fix which controls a position uses and with what
 * weights, the column test compares a field prepared for one u with the direct evaluation, and the
 * fit tests recover fields from synthetic rows of glyphs. Positions u and v run from 0 to 1 over
 * the page, and the fits are repeated for every glyph, the even ones and the odd ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SyntheticNativeRows.h"
#include "bookscan/pixels/PixelStatistics.h"
#include "bookscan/textbands/JointDisplacementSpline.h"

namespace quendal::bookscan {
namespace {

// The sum shows the taper directly: it is 1 where the taper has no effect and falls towards 0 near
// the page border.
double basisWeightSum(const JointBasis& basis) {
  double sum = 0;
  for (const JointBasisTerm& term : basis) sum += term.weight;
  return sum;
}

TEST(JointSurfaceBasis, TapersToZeroOnThePageBorder) {
  for (const auto& [u, v] : {std::pair{0.0, 0.5}, {1.0, 0.5}, {0.5, 0.0}, {0.5, 1.0}, {0.0, 0.0}}) {
    const JointBasis basis = jointSurfaceBasis(u, v);
    for (const JointBasisTerm& term : basis) EXPECT_EQ(term.weight, 0.0) << u << "," << v;
  }
  EXPECT_NEAR(basisWeightSum(jointSurfaceBasis(0.5, 0.5)), 1.0, 1e-12);
  // Inside the taper the cubic weights are a partition of unity.
  EXPECT_NEAR(basisWeightSum(jointSurfaceBasis(0.31, 0.77)), 1.0, 1e-12);
  EXPECT_LT(basisWeightSum(jointSurfaceBasis(0.03, 0.5)), 1.0);
}

TEST(JointSurfaceBasis, LastSpanIsClosedAndOutsidePositionsAreHeld) {
  const JointBasis atOne = jointSurfaceBasis(1.0, 1.0), beyond = jointSurfaceBasis(1.3, 1.2);
  for (size_t i = 0; i < atOne.size(); ++i) {
    EXPECT_EQ(atOne[i].index, beyond[i].index);
    EXPECT_EQ(atOne[i].weight, beyond[i].weight);
  }
  // Span 10 across and 36 down, fraction 1: the highest control index is 13 + 14 * 39.
  EXPECT_EQ(atOne.front().index, 10 + 14 * 36);
  EXPECT_EQ(atOne.back().index, 13 + 14 * 39);
  // Indices count across first, 14 to a row of controls. The middle is 0.5 * 11 = 5.5 across and
  // 0.5 * 37 = 18.5 down, so its spans are 5 and 18.
  const JointBasis middle = jointSurfaceBasis(0.5, 0.5);
  EXPECT_EQ(middle.front().index, 5 + 14 * 18);
}

TEST(JointColumnField, EqualsTheFieldEvaluatedTermByTerm) {
  cv::Mat coefficients(kJointControlCount, 1, CV_64F);
  // The fixed seed gives the same coefficients on each run, so a failure can be repeated.
  cv::RNG(5).fill(coefficients, cv::RNG::UNIFORM, -20.0, 20.0);
  // The 1.2 here and the -0.1 and 1.4 below lie off the page, so both evaluations must also agree
  // on how outside positions are held.
  for (const double u : {0.0, 0.02, 0.3, 0.5, 0.97, 1.0, 1.2}) {
    const JointColumnField column(coefficients, u);
    for (const double v : {-0.1, 0.0, 0.03, 0.25, 0.5, 0.999, 1.0, 1.4})
      EXPECT_NEAR(column.displacementAt(v), evaluateJointDisplacement(coefficients, u, v), 1e-12)
          << u << "," << v;
  }
}

TEST(JointDisplacementFit, LevelRowsGiveTheZeroField) {
  const testing::SyntheticRowLayout layout;
  const cv::Mat field =
      fitJointDisplacement(testing::syntheticNativeRows(layout, {}), layout.size, -1);
  ASSERT_EQ(field.rows, 560);
  ASSERT_EQ(field.type(), CV_64F);
  EXPECT_EQ(cv::norm(field, cv::NORM_INF), 0.0);
}

TEST(JointDisplacementFit, FieldFollowsTheBowOfEveryParity) {
  const testing::SyntheticRowLayout layout;
  const auto bow = testing::syntheticBow(layout, 6, 12);
  const std::vector<NativeTextRow> rows = testing::syntheticNativeRows(layout, bow);
  for (const int parity : {-1, 0, 1}) {
    const cv::Mat field = fitJointDisplacement(rows, layout.size, parity);
    ASSERT_FALSE(field.empty());
    // Each row's tops, less the field, lie level about their median.
    std::vector<double> spreadsBefore, spreads;
    // Takes the worst glyph of a row, not an average, so one glyph left out of level shows in
    // full.
    const auto spreadAboutMedian = [](const std::vector<double>& values) {
      const double median = percentile(values, 0.5);
      double worst = 0;
      for (const double v : values) worst = std::max(worst, std::abs(v - median));
      return worst;
    };
    for (const NativeTextRow& row : rows) {
      std::vector<double> raw, corrected;
      for (const NativeRowGlyph& g : row.glyphs) {
        raw.push_back(g.top);
        // The field is in pixels and is looked up at the glyph's displaced position, scaled to
        // 0..1 by the last column and row of the page.
        corrected.push_back(g.top -
                            evaluateJointDisplacement(field, g.centreX / 1599, g.top / 2399));
      }
      spreadsBefore.push_back(spreadAboutMedian(raw));
      spreads.push_back(spreadAboutMedian(corrected));
    }
    // Makes sure the rows are really bowed first, since a quarter of a tiny spread would prove
    // little. With 8 px before, the median spread after must be below 2 px.
    EXPECT_GT(percentile(spreadsBefore, 0.5), 5.0) << parity;
    EXPECT_LT(percentile(spreads, 0.5), 0.25 * percentile(spreadsBefore, 0.5)) << parity;
  }
}

TEST(JointDisplacementFit, GlyphsOfOneParityAlone) {
  EXPECT_TRUE(jointGlyphSelected(4, -1));
  EXPECT_TRUE(jointGlyphSelected(4, 0));
  EXPECT_FALSE(jointGlyphSelected(4, 1));
  EXPECT_TRUE(jointGlyphSelected(3, 1));
  // Rows whose odd glyphs alone are displaced: the even fit sees a level page.
  const testing::SyntheticRowLayout layout;
  std::vector<NativeTextRow> rows = testing::syntheticNativeRows(layout, {});
  for (NativeTextRow& row : rows)
    for (size_t i = 1; i < row.glyphs.size(); i += 2) row.glyphs[i].top -= 3;
  // Each row's odd glyphs move by the same 3 px, so either parity alone sees level rows, and a
  // shift shared by the fitted glyphs leaves no trace. The two heights meet only in the fit of
  // every glyph.
  EXPECT_EQ(cv::norm(fitJointDisplacement(rows, layout.size, 0), cv::NORM_INF), 0.0);
  EXPECT_EQ(cv::norm(fitJointDisplacement(rows, layout.size, 1), cv::NORM_INF), 0.0);
  EXPECT_GT(cv::norm(fitJointDisplacement(rows, layout.size, -1), cv::NORM_INF), 0.1);
}

}  // namespace
}  // namespace quendal::bookscan
