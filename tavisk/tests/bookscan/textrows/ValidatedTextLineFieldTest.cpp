/*
 * Fits a vertical correction field to drawn text lines of known shape and checks when it is
 * applied, with which reason, and how far it moves the page. The pages come from a callback that
 * gives a vertical offset for a line index and an x position, so level, tilted and bowed lines
 * differ in one expression. Some rows are withheld from the fit and used to judge it, and a
 * correction has to lower their error clearly. Applied results pass through one shared grid check.
 * The last test covers the lookup of column profiles by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <opencv2/imgproc.hpp>

#include "TextRowScenes.h"
#include "bookscan/textrows/ValidatedTextLineField.h"

namespace quendal::bookscan {
namespace {

using testing::drawOffsetBlockLines;

// Checks a normalised sampling grid of 65 columns by 81 rows, with x in the first channel and y in
// the second. Channel x must be the identity, for example 48 / 32 - 1 = 0.5 at column 48.
// Multiples of 1/32 are exact in a float, so equality is safe to ask for.
void expectVerticalOnlyGrid(const TextGeometryCorrection& result) {
  ASSERT_EQ(result.correction.type(), CV_32FC2);
  ASSERT_EQ(result.correction.size(), cv::Size(65, 81));
  for (int i = 0; i < 81; ++i)
    for (int j = 0; j < 65; ++j)
      ASSERT_EQ(result.correction.at<cv::Vec2f>(i, j)[0], static_cast<float>(j / 32.0 - 1));
  // The first and last rows stay where they are.
  for (int j = 0; j < 65; ++j) {
    EXPECT_NEAR(result.correction.at<cv::Vec2f>(0, j)[1], -1, 1e-6);
    EXPECT_NEAR(result.correction.at<cv::Vec2f>(80, j)[1], 1, 1e-6);
  }
}

// The four blank pages step just outside the accepted frame: width 1000 and a height from 400 to
// 2500. The last page fits the frame but has nine rows, one of the counts that is still too small,
// and its rows are reported all the same.
TEST(ValidatedTextLineField, PagesOutsideTheAnalysisFrameOrWithTooFewRowsKeepTheBaseline) {
  const auto level = [](int, double) { return 0.0; };
  struct Case {
    cv::Mat page;
    int textRows;
  } cases[] = {
      {cv::Mat(1400, 999, CV_8UC3, cv::Scalar::all(245)), 0},
      {cv::Mat(1400, 1001, CV_8UC3, cv::Scalar::all(245)), 0},
      {cv::Mat(399, 1000, CV_8UC3, cv::Scalar::all(245)), 0},
      {cv::Mat(2501, 1000, CV_8UC3, cv::Scalar::all(245)), 0},
      {drawOffsetBlockLines(9, level), 9},
  };
  for (const Case& c : cases) {
    const TextGeometryCorrection result = fitValidatedTextLineField(c.page, nullptr, false);
    EXPECT_EQ(result.reason, "Insufficient long text rows") << c.page.size();
    EXPECT_EQ(result.textRows, c.textRows);
    EXPECT_FALSE(result.applied);
    EXPECT_TRUE(result.correction.empty());
  }
}

TEST(ValidatedTextLineField, StraightLevelRowsSupportNoCorrection) {
  const TextGeometryCorrection result = fitValidatedTextLineField(
      drawOffsetBlockLines(40, [](int, double) { return 0.0; }), nullptr, false);
  EXPECT_EQ(result.reason, "Withheld text rows do not support curvature or alignment correction");
  EXPECT_EQ(result.textRows, 40);
  // Half of the 40 rows are held back to judge the fit.
  EXPECT_EQ(result.validationRows, 20);
  EXPECT_FALSE(result.applied);
}

TEST(ValidatedTextLineField, TiltVaryingDownThePageIsLevelledWithoutCurvature) {
  const cv::Mat page = drawOffsetBlockLines(
      40, [](int line, double x) { return (0.01 + 0.02 * line / 39.0) * (x - 500); });
  const TextGeometryCorrection result = fitValidatedTextLineField(page, nullptr, false);
  EXPECT_EQ(result.reason, "Validated text-row alignment; curvature retained");
  EXPECT_TRUE(result.applied);
  EXPECT_TRUE(result.alignedRows);
  // The median error has to drop by more than 15 percent, and no point may move further than 2
  // percent of the page height. The 1e-9 only absorbs rounding.
  EXPECT_LT(result.alignmentMedianAfter, 0.85 * result.alignmentMedianBefore);
  EXPECT_LE(result.maxDisplacement, 0.02 * page.rows + 1e-9);
  expectVerticalOnlyGrid(result);
}

TEST(ValidatedTextLineField, ASharedBowIsStraightenedWithinItsBudget) {
  // The bow is 0 at both line ends, x = 40 and x = 960, and reaches 8 pixels at x = 500, the same
  // for each line.
  const cv::Mat page = drawOffsetBlockLines(
      40, [](int, double x) { return 8 * std::sin(std::numbers::pi * (x - 40) / 920); });
  HeldoutCurvatureAgreement stats;
  const TextGeometryCorrection result = fitValidatedTextLineField(page, &stats, false);
  EXPECT_TRUE(result.applied) << result.reason;
  // A bow shared by level rows needs no alignment.
  EXPECT_EQ(result.reason, "Validated text-line residual correction");
  EXPECT_FALSE(result.alignedRows);
  EXPECT_LT(result.curvatureMedianAfter, 0.85 * result.curvatureMedianBefore);
  EXPECT_LE(result.maxDisplacement, 0.02 * page.rows + 1e-9);
  expectVerticalOnlyGrid(result);
  // The withheld rows bow with the field.
  EXPECT_EQ(stats.status, 1);
  EXPECT_GE(stats.usableRows, 5);
  EXPECT_GT(stats.medianCorrelation, 0.9);
  // One correlation for each withheld row; 40 lines give 20 of them, as in the level page above.
  EXPECT_EQ(stats.curveCorrelation.size(), 20u);
}

TEST(ValidatedTextLineField, ColumnProfileIsReadBilinearlyAndHeldAtItsEdges) {
  cv::Mat profile(3, 65, CV_64F);
  // Each cell encodes its own position, hundreds for the row and units for the column, so a
  // sampled value shows which cells were mixed.
  for (int y = 0; y < 3; ++y)
    for (int k = 0; k < 65; ++k) profile.at<double>(y, k) = 100 * y + k;
  EXPECT_DOUBLE_EQ(sampleColumnProfile(profile, 0, 0, 1000), 0);
  // The 65 columns spread over page x 0 to 999, a step of 999 / 64. Half a step gives column 0.5
  // and row 0.5 gives 50, together 50.5.
  EXPECT_NEAR(sampleColumnProfile(profile, 999.0 / 128, 0.5, 1000), 50.5, 1e-9);
  // Both coordinates are clamped, here to row 2 and column 64, which gives 200 + 64.
  EXPECT_DOUBLE_EQ(sampleColumnProfile(profile, 5000, 9, 1000), 264);
  EXPECT_DOUBLE_EQ(sampleColumnProfile(profile, -3, -2, 1000), 0);
}

}  // namespace
}  // namespace quendal::bookscan
