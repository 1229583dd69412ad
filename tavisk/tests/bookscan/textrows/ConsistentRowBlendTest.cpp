/*
 * Blends a candidate correction into a reference row by row and checks which parts of the
 * candidate survive. A bowed page is fitted with a validated line field, and that field, or a
 * damaged copy of it, is then offered to the blend. Rows that improve take the candidate's
 * geometry, while a row that gets worse keeps the reference's. If nothing can be gained, or the
 * shift is too large, the reference comes back whole, recognisable by its reason text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "TextRowScenes.h"
#include "bookscan/textrows/ConsistentRowBlend.h"
#include "bookscan/textrows/ObservedRowResidual.h"
#include "bookscan/textrows/TextRowGrids.h"
#include "bookscan/textrows/ValidatedTextLineField.h"

namespace quendal::bookscan {
namespace {

using testing::drawOffsetBlockLines;

// The offset is 0 at x = 40 and x = 960 and reaches 6 px at x = 500. The line index is ignored, so
// all lines share the same bow.
cv::Mat blendBowedPage() {
  return drawOffsetBlockLines(
      40, [](int, double x) { return 6 * std::sin(std::numbers::pi * (x - 40) / 920); });
}

// The correction stays empty, which the blend treats as the identity. The reason works as a
// marker: finding it in a result shows that the reference was returned.
TextGeometryCorrection blendReference() {
  TextGeometryCorrection reference;
  reference.reason = "reference";
  return reference;
}

// The first candidate carries a grid but is not applied; the second is applied but has the same
// geometry as the reference. Either way the result keeps an empty correction and not a copy of the
// identity grid.
TEST(ConsistentRowBlend, CandidatesWithoutAnythingToAddKeepTheReference) {
  const cv::Mat page = blendBowedPage();
  TextGeometryCorrection unapplied;
  unapplied.correction = makeIdentityResidualGrid();
  TextGeometryCorrection same = blendReference();
  same.applied = true;
  same.correction = makeIdentityResidualGrid();
  for (const TextGeometryCorrection* candidate : {&unapplied, &same}) {
    const TextGeometryCorrection result =
        blendConsistentRowCorrection(page, *candidate, blendReference(), false);
    EXPECT_EQ(result.reason, "reference");
    EXPECT_FALSE(result.localApplied);
    EXPECT_TRUE(result.correction.empty());
  }
  // A page without text rows.
  TextGeometryCorrection field = fitValidatedTextLineField(page, nullptr, false);
  // The field has to be a usable one, so that the refusal below comes from the blank page and not
  // from the candidate.
  ASSERT_TRUE(field.applied);
  EXPECT_EQ(blendConsistentRowCorrection(cv::Mat(1400, 1000, CV_8UC3, cv::Scalar::all(245)), field,
                                         blendReference(), false)
                .reason,
            "reference");
}

TEST(ConsistentRowBlend, AValidatedFieldPassesWithItsRowsImproved) {
  const cv::Mat page = blendBowedPage();
  const TextGeometryCorrection field = fitValidatedTextLineField(page, nullptr, false);
  ASSERT_TRUE(field.applied) << field.reason;
  for (const bool glyphHeightMode : {false, true}) {
    const TextGeometryCorrection result =
        blendConsistentRowCorrection(page, field, blendReference(), glyphHeightMode);
    ASSERT_EQ(result.reason,
              "Consistent text-row correction; complete upper, center and lower glyph "
              "observations protect the previous validated field")
        << glyphHeightMode;
    EXPECT_TRUE(result.applied);
    EXPECT_TRUE(result.localApplied);
    EXPECT_GT(result.localCorrectedRows, 10);
    EXPECT_EQ(result.localValidationMode, field.localValidationMode);
    EXPECT_LT(result.curvatureMedianAfter, 0.85 * field.curvatureMedianBefore);
    // The budget is 2 % of the height, 28 px for 1400 rows; the extra 0.01 absorbs rounding.
    EXPECT_LE(result.maxDisplacement, 0.02 * page.rows + 0.01);
    const cv::Mat& grid = result.correction;
    ASSERT_EQ(grid.size(), cv::Size(65, 321));
    for (int v = 0; v < 321; ++v)
      for (int k = 0; k < 65; ++k) {
        const cv::Vec2f node = grid.at<cv::Vec2f>(v, k);
        // Horizontal positions must not change at all. Steps of 1/32 are exact in float, so
        // equality can be demanded.
        ASSERT_EQ(node[0], static_cast<float>(k / 32.0 - 1)) << v << "," << k;
        // Nodes on the outer edge stay at the identity, for example -1 in row 0 and 0 at the sides
        // of row 160.
        if (v == 0 || v == 320 || k == 0 || k == 64) {
          ASSERT_NEAR(node[1], 2.0 * v / 320 - 1, 1e-6) << v << "," << k;
        }
      }
  }
}

TEST(ConsistentRowBlend, ARowBentTheWrongWayKeepsItsBandAsInTheReference) {
  const cv::Mat page = blendBowedPage();
  const TextGeometryCorrection field = fitValidatedTextLineField(page, nullptr, false);
  ASSERT_TRUE(field.applied) << field.reason;
  // The field's correction on a finer grid, with line 20 (glyphs at rows 700 to 714 plus the
  // bow) bent further down instead of straightened.
  TextGeometryCorrection candidate = field;
  // Copying the struct shares the matrix buffer. Since the size differs, create allocates a new
  // one, and field.correction stays intact as the source for the sampling below.
  candidate.correction.create(321, 65, CV_32FC2);
  for (int v = 0; v < 321; ++v)
    for (int k = 0; k < 65; ++k) {
      const cv::Point2d node = sampleGridPoint(field.correction, {k / 64.0, v / 320.0});
      const double x = 999.0 * k / 64, y = 1399.0 * v / 320;
      const double bow = 6 * std::sin(std::numbers::pi * std::clamp((x - 40) / 920, 0.0, 1.0));
      const double offCentre = (y - 707 - bow) / 12;
      const double bump = std::abs(offCentre) < 1 ? std::pow(std::cos(offCentre * 1.5708), 2) : 0;
      // A shift of d pixels is 2d / 1399 in grid units. Here d is twice the bow, 12 px at
      // mid-page. Subtracting it reads from higher up, which moves the printed line down.
      candidate.correction.at<cv::Vec2f>(v, k) = {
          static_cast<float>(node.x), static_cast<float>(node.y - 2 * 12 * bow / 6 * bump / 1399)};
    }
  const TextGeometryCorrection result =
      blendConsistentRowCorrection(page, candidate, blendReference(), false);
  ASSERT_TRUE(result.localApplied) << result.reason;
  const cv::Mat identity = makeIdentityResidualGrid();
  // The candidate moves the middle of that band by more than a pixel.
  EXPECT_GT(std::abs(candidate.correction.at<cv::Vec2f>(162, 32)[1] -
                     sampleGridPoint(identity, {0.5, 162 / 320.0}).y) *
                1399 / 2,
            1);
  // Columns 4 to 60 lie at about 62 to 937 px, inside the text's span. Field rows 160 to 165 fall
  // at about 699 to 721 px, and rows 93 and 94 at about 407 and 411 px.
  for (int k = 4; k <= 60; ++k) {
    // Line 20's band (rows 696 to 724) is the reference's.
    for (int v = 160; v <= 165; ++v) {
      const cv::Point2d reference = sampleGridPoint(identity, {k / 64.0, v / 320.0});
      // Equality is exact here: the protected band takes the reference value itself, not a mixture
      // that comes close to it.
      EXPECT_EQ(result.correction.at<cv::Vec2f>(v, k)[1], static_cast<float>(reference.y))
          << v << "," << k;
    }
    // Line 10 (rows 400 to 414) follows the candidate.
    for (int v = 93; v <= 94; ++v)
      EXPECT_NEAR(result.correction.at<cv::Vec2f>(v, k)[1],
                  candidate.correction.at<cv::Vec2f>(v, k)[1], 1e-6)
          << v << "," << k;
  }
}

TEST(ConsistentRowBlend, ACandidateShiftingBeyondTheBudgetIsRefused) {
  const cv::Mat page = blendBowedPage();
  // Every row moves down by the same 40 px in the middle of the page: no row changes shape,
  // but 40 px is more than 2 % of the height.
  TextGeometryCorrection shifted;
  shifted.applied = true;
  shifted.correction = makeIdentityResidualGrid();
  // The sine is 0 at rows 0 and 80, so the page edges stay put. At row 40 the node moves by 2 * 40
  // / 1399 grid units, which is 40 px.
  for (int i = 1; i < 80; ++i)
    for (int j = 0; j < 65; ++j)
      shifted.correction.at<cv::Vec2f>(i, j)[1] -=
          static_cast<float>(2 * 40 / 1399.0 * std::sin(std::numbers::pi * i / 80));
  EXPECT_EQ(blendConsistentRowCorrection(page, shifted, blendReference(), false).reason,
            "reference");
}

}  // namespace
}  // namespace quendal::bookscan
