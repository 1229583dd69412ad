/*
 * Drives the local row-curvature refinement on synthetic block-line pages whose rows are straight,
 * bowed in alternating directions, or bowed only at every fourth row. Some tests hand a prepared
 * global field straight to fitObservedRowResidual, others run the whole stage through
 * correctObservedRowCurvature. Outcomes are read mainly from the reason text and the local
 * counters. The one accepted correction is also applied to extracted rows, to prove that it
 * flattens the bowed ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "TextRowScenes.h"
#include "bookscan/textrows/ObservedRowCurvature.h"
#include "bookscan/textrows/ObservedRowResidual.h"
#include "bookscan/textrows/RowPolynomials.h"
#include "bookscan/textrows/TextRowGrids.h"
#include "bookscan/textrows/TextRows.h"

namespace quendal::bookscan {
namespace {

using testing::drawOffsetBlockLines;

// Half a sine wave over columns 40 to 960: zero at both ends, and the full amplitude at x = 500,
// where the argument is pi / 2.
double observedBow(double x, double amplitude) {
  return amplitude * std::sin(std::numbers::pi * (x - 40) / 920);
}

// The size test has to come first: with a longer tail the unsigned subtraction would wrap and
// compare would throw out_of_range.
bool observedReasonEndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(ObservedRowCurvature, RetainedFieldKeepsItsReasonAndNamesTheVerdict) {
  TextGeometryCorrection global;
  global.applied = true;
  global.reason = "Validated text-line residual correction";
  const TextGeometryCorrection kept =
      retainGlobalField(global, "composed displacement exceeds budget");
  EXPECT_TRUE(kept.applied);
  EXPECT_EQ(kept.reason,
            "Validated text-line residual correction; local candidate retained global field: "
            "composed displacement exceeds budget");
}

TEST(ObservedRowCurvature, TooFewRowsReturnTheFieldUntouched) {
  TextGeometryCorrection global;
  global.reason = "field";
  // Nine rows stop the fit before any samples are withheld, so the incoming reason comes back
  // without a suffix and the withheld count stays zero.
  const TextGeometryCorrection result = fitObservedRowResidual(
      drawOffsetBlockLines(9, [](int, double) { return 0.0; }), global, true, false);
  EXPECT_EQ(result.reason, "field");
  EXPECT_EQ(result.localValidationMode, "not-attempted");
  EXPECT_EQ(result.localWithheldPoints, 0);
}

TEST(ObservedRowCurvature, StraightRowsSupportNoResidualButAreCounted) {
  const cv::Mat page = drawOffsetBlockLines(40, [](int, double) { return 0.0; });
  TextGeometryCorrection global;
  global.reason = "field";
  // The fit starts from a real identity grid here, so a missing correction can only come from the
  // rows having no bend, not from a missing field.
  global.correction = makeIdentityResidualGrid();
  const TextGeometryCorrection result = fitObservedRowResidual(page, global, true, false);
  EXPECT_EQ(result.reason, "field; no observed long row supports a local residual");
  EXPECT_EQ(result.localValidationMode, "interleaved-x-points-selection");
  EXPECT_FALSE(result.localApplied);
  // Every row spans the page: no short row, and about half of each row's samples withheld.
  EXPECT_EQ(result.localProtectedShortRows, 0);
  // Averages 18 withheld samples per row, 720 over the 40 rows.
  EXPECT_GE(result.localWithheldPoints, 40 * 18);

  // Nor does the whole stage find anything to correct.
  const TextGeometryCorrection stage = correctObservedRowCurvature(page, false, false);
  EXPECT_FALSE(stage.applied);
  EXPECT_EQ(stage.reason, "Withheld text rows do not support curvature or alignment correction");
  EXPECT_EQ(stage.localValidationMode, "not-attempted");
}

TEST(ObservedRowCurvature, HeldOutBendsAgainstTheFieldSkipTheLocalRefinement) {
  // Fitted rows bow down, withheld rows bow up.
  const cv::Mat page = drawOffsetBlockLines(
      40, [](int line, double x) { return observedBow(x, line % 2 == 0 ? 4 : -4); });
  // Even and odd rows bow by 4 pixels in opposite directions, so a field fitted to one set would
  // worsen the other. Only the end of the reason is compared, because its beginning depends on
  // what the global stage reported.
  const TextGeometryCorrection result = correctObservedRowCurvature(page, true, false);
  EXPECT_TRUE(observedReasonEndsWith(
      result.reason,
      "; heldout cross-row curvature directions contradict the fitting field; "
      "local refinement skipped"))
      << result.reason;
  EXPECT_FALSE(result.localApplied);
}

TEST(ObservedRowCurvature, AFewBowedRowsAreFlattenedOnTheSecondPassOnly) {
  // Every fourth row bows; the others stay straight and hold the page around them.
  const auto offset = [](int line, double x) { return line % 4 == 1 ? observedBow(x, 6) : 0.0; };
  const cv::Mat page = drawOffsetBlockLines(40, offset);

  // On the first pass the median row is straight: nothing to start from.
  const TextGeometryCorrection first = correctObservedRowCurvature(page, false, false);
  EXPECT_FALSE(first.applied);
  EXPECT_FALSE(first.localApplied);

  // Same page and same second argument as before; only the last flag differs, so it alone accounts
  // for the change of outcome.
  const TextGeometryCorrection second = correctObservedRowCurvature(page, false, true);
  ASSERT_TRUE(second.applied) << second.reason;
  EXPECT_TRUE(second.localApplied);
  EXPECT_EQ(second.reason,
            "Bounded observed-row curvature correction; global field retained identity");
  EXPECT_GT(second.localCorrectedRows, 0);
  // Displacement is capped at 2 % of the page height in pixels; the extra 0.01 absorbs float
  // rounding in the grid.
  EXPECT_LE(second.maxDisplacement, 0.02 * page.rows + 0.01);
  const cv::Mat& grid = second.correction;
  // cv::Size is width first: 65 columns by 321 rows, finer vertically than the 81 rows of the
  // identity residual grid.
  ASSERT_EQ(grid.size(), cv::Size(65, 321));
  for (int i = 0; i < 321; ++i)
    for (int j = 0; j < 65; ++j) {
      const cv::Vec2f node = grid.at<cv::Vec2f>(i, j);
      // The correction may move content only vertically, so x must equal the identity exactly.
      // Multiples of 1/32 in this range are exact in float, which makes an equality check
      // possible.
      ASSERT_EQ(node[0], static_cast<float>(j / 32.0 - 1)) << i << "," << j;
      // The outermost nodes stay at identity, which pins the page border while the interior moves.
      if (i == 0 || i == 320 || j == 0 || j == 64) {
        ASSERT_NEAR(node[1], 2.0 * i / 320 - 1, 1e-6) << i << "," << j;
      }
    }
  // The bowed rows come out flatter through the grid; the straight ones stay straight.
  std::string scratch;
  TextRows rows = extractTextRows(page, scratch, true);
  // The loop below uses the index as the drawn line number, so the rows must run from top to
  // bottom, and the count of 40 rules out lost or split rows that would shift it.
  std::sort(rows.begin(), rows.end(), rowMeanYLess);
  ASSERT_EQ(rows.size(), 40u);
  for (size_t line = 0; line < rows.size(); ++line) {
    const double before = rowCurveRms(rows[line], 1000);
    const double after = rowCurveRms(mapRowThroughGrid(rows[line], grid, page.size()), 1000);
    if (line % 4 == 1) {
      EXPECT_LT(after, 0.85 * before) << line;
    } else {
      EXPECT_LE(after, before + 0.3) << line;
    }
  }
}

}  // namespace
}  // namespace quendal::bookscan
