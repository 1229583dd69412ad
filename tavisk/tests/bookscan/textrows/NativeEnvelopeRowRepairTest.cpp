/*
 * Repairs bowed rows on drawn pages and checks the resulting field, its reason text and its
 * strength. Refusals are covered first: unsuitable pages, pages without a usable bad row, and rows
 * too close together. An accepted field is checked node by node and then used to resample the
 * page, which is measured again by the established row selection. That selection also judges the
 * field directly, so the two components have to agree on what a bowed row is.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <opencv2/imgproc.hpp>

#include "SourceRowPages.h"
#include "bookscan/textrows/EstablishedSourceRowSelection.h"
#include "bookscan/textrows/NativeEnvelopeRowRepair.h"
#include "bookscan/textrows/TextRowGrids.h"

namespace quendal::bookscan {
namespace {

using testing::SourceRowLayout;

// Accepted repairs end with this text; the tests put the row count and the strength in front of
// it.
const char* const kRepairedSuffix =
    "; native source glyph envelopes; printed cores translate rigidly; unchanged measured rows "
    "anchored";

// Rows at the given tops; those in bowed sag by bowPx at their ends.
cv::Mat repairPage(const SourceRowLayout& layout, const std::vector<int>& tops,
                   const std::vector<int>& bowed, double bowPx) {
  return testing::drawSourceRowPage(layout, tops, [&](int row, double x) {
    if (std::find(bowed.begin(), bowed.end(), row) == bowed.end()) return 0.0;
    const double t = testing::sourceRowAcross(layout, x);
    return bowPx * t * t;
  });
}

// The page resampled through the field, as the page pass renders it.
cv::Mat resampledThroughField(const cv::Mat& page, const cv::Mat& field) {
  cv::Mat mapX(page.size(), CV_32F), mapY(page.size(), CV_32F);
  for (int y = 0; y < page.rows; ++y)
    for (int x = 0; x < page.cols; ++x) {
      // The field is sampled at fractions from 0 to 1 and answers with values from -1 to 1, which
      // the next lines turn into pixels: -1 becomes 0, and 1 the last row or column.
      const cv::Point2f p = sampleGrid(field, x / (page.cols - 1.0), y / (page.rows - 1.0));
      mapX.at<float>(y, x) = (p.x + 1) * 0.5f * (page.cols - 1);
      mapY.at<float>(y, x) = (p.y + 1) * 0.5f * (page.rows - 1);
    }
  cv::Mat out;
  // Positions outside the page repeat the nearest edge pixel. A black border could be taken for
  // ink when the result is measured again.
  cv::remap(page, out, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
  return out;
}

// The outermost nodes must keep their height so that the page edges stay where they are. In a
// field of 3001 rows, row 750 has to read -0.5 at both sides.
void expectIdentityBorder(const cv::Mat& field) {
  const int last = field.rows - 1;
  for (int k = 0; k < field.cols; ++k) {
    EXPECT_NEAR(field.at<cv::Vec2f>(0, k)[1], -1, 1e-6);
    EXPECT_NEAR(field.at<cv::Vec2f>(last, k)[1], 1, 1e-6);
  }
  for (int r = 0; r <= last; ++r)
    for (int k : {0, field.cols - 1})
      EXPECT_NEAR(field.at<cv::Vec2f>(r, k)[1], 2.0 * r / last - 1, 1e-5) << r << "," << k;
}

TEST(NativeEnvelopeRowRepair, RefusedOrThinPagesKeepTheirGeometry) {
  const std::string insufficient =
      "native-envelope-row-repair-v1 retained: insufficient independent rows";
  const SourceRowLayout narrow{.size = {599, 1500}, .right = 560};
  cv::Mat grey;
  cv::cvtColor(repairPage({}, testing::evenlySpacedRowTops(20), {3}, 8), grey, cv::COLOR_BGR2GRAY);
  // Each page has a clearly bowed row 3, so the refusal cannot be put down to a lack of work. The
  // third page fails for having just nine rows.
  const cv::Mat pages[] = {repairPage(narrow, testing::evenlySpacedRowTops(20), {3}, 8), grey,
                           repairPage({}, testing::evenlySpacedRowTops(9), {3}, 8)};
  for (const cv::Mat& page : pages) {
    const TextGeometryCorrection result = repairNativeEnvelopeRows(page);
    EXPECT_FALSE(result.applied);
    EXPECT_TRUE(result.correction.empty());
    EXPECT_EQ(result.reason, insufficient);
  }
}

TEST(NativeEnvelopeRowRepair, NoBadRowOrOnlyCrowdedOnesIsRetained) {
  const std::string none = "native-envelope-row-repair-v1 retained: no independently bad long row";
  // Straight rows; a bowed row of 7 wide glyphs spanning half the page; a bow of 17.5 px per
  // 1000 px; and two bowed rows whose bands lie 1 px apart, which the neighbour exclusion both
  // unmarks.
  const SourceRowLayout layout;
  // Seven glyphs of 70 px with 12 px between them end at 100 + 6 * 82 + 70 = 662, which is the
  // value given for right.
  const SourceRowLayout sevenWide{.glyphWidth = 70, .pitch = 82, .right = 100 + 7 * 82 - 12};
  std::vector<int> crowded = testing::evenlySpacedRowTops(16);
  // Moving row 6 and all later rows up by 18 px narrows a single gap: the tops of rows 5 and 6 end
  // up 46 px apart.
  for (size_t i = 6; i < crowded.size(); ++i) crowded[i] -= 64 - 46;
  const cv::Mat straight = repairPage(layout, testing::evenlySpacedRowTops(16), {}, 0);
  cv::Mat sevenGlyphs;
  // The darker pixel wins, so the ink of both pages is combined. The wide row has its top at 120 +
  // 64 * 16 = 1144.
  cv::min(straight, repairPage(sevenWide, {120 + 64 * 16}, {0}, 8), sevenGlyphs);
  const cv::Mat pages[] = {straight, sevenGlyphs,
                           repairPage(layout, testing::evenlySpacedRowTops(16), {4}, 23),
                           repairPage(layout, crowded, {5, 6}, 8)};
  for (const cv::Mat& page : pages) {
    const TextGeometryCorrection result = repairNativeEnvelopeRows(page);
    EXPECT_FALSE(result.applied);
    EXPECT_TRUE(result.correction.empty());
    EXPECT_EQ(result.localCorrectedRows, 0);
    EXPECT_EQ(result.reason, none);
  }
}

TEST(NativeEnvelopeRowRepair, BowedRowIsTranslatedStraightAndTheRestStays) {
  const SourceRowLayout layout;
  const std::vector<int> tops = testing::evenlySpacedRowTops(20);
  const cv::Mat page = repairPage(layout, tops, {4, 12}, 8);
  // Confirms the starting point: the selection sees exactly the two drawn bows as defects, so the
  // later count of zero is the repair's doing.
  ASSERT_EQ(selectEstablishedSourceRows(page, {}, {}).regressedRows, 2);

  const TextGeometryCorrection result = repairNativeEnvelopeRows(page);
  ASSERT_TRUE(result.applied) << result.reason;
  EXPECT_TRUE(result.localApplied);
  EXPECT_EQ(result.localCorrectedRows, 2);
  EXPECT_EQ(
      result.reason,
      std::string("native-envelope-row-repair-v1 corrected=2 strength=1.000000") + kRepairedSuffix);
  EXPECT_EQ(result.localValidationMode, "not-attempted");
  ASSERT_EQ(result.correction.type(), CV_32FC2);
  EXPECT_EQ(result.correction.cols, 257);
  EXPECT_EQ(result.correction.rows, 3001);
  expectIdentityBorder(result.correction);
  // The repair moves print vertically only, so the horizontal component stays at its regular
  // spacing, here checked along one field row.
  for (int k = 0; k < 257; ++k)
    EXPECT_FLOAT_EQ(result.correction.at<cv::Vec2f>(100, k)[0], k / 128.0f - 1);

  // Straight rows keep their place: the field is the identity across row 8.
  const int r8 = static_cast<int>(std::lround((tops[8] + 16) * 3000.0 / 1499));
  for (int k = 0; k < 257; ++k)
    EXPECT_NEAR(result.correction.at<cv::Vec2f>(r8, k)[1], r8 / 1500.0 - 1, 1e-5);

  const cv::Mat repaired = resampledThroughField(page, result.correction);
  // Empty grids make the selection count bows on the resampled page itself, independently of the
  // field that produced it.
  const EstablishedRowSelection after = selectEstablishedSourceRows(repaired, {}, {});
  EXPECT_EQ(after.message, "established-source-row-selection-v1 rows=20 defects=0");
  // The repaired page passes the gate the page pass adopts it by.
  EXPECT_EQ(selectEstablishedSourceRows(page, {}, result.correction).regressedRows, 0);
}

TEST(NativeEnvelopeRowRepair, TightGapAboveWeakensTheRepairToHalfStrength) {
  const SourceRowLayout layout;
  std::vector<int> tops = testing::evenlySpacedRowTops(16);
  // Row 6 lies 12 px of band gap below row 5 and sags by 13 px: at full strength its ends would
  // rise into the gap above.
  for (size_t i = 6; i < tops.size(); ++i) tops[i] -= 64 - 49;
  // Later rows move back down by the depth of the sag, so row 6 has room below and only the gap
  // above limits the repair.
  for (size_t i = 7; i < tops.size(); ++i) tops[i] += 13;
  const TextGeometryCorrection result = repairNativeEnvelopeRows(repairPage(layout, tops, {6}, 13));
  ASSERT_TRUE(result.applied) << result.reason;
  EXPECT_EQ(
      result.reason,
      std::string("native-envelope-row-repair-v1 corrected=1 strength=0.500000") + kRepairedSuffix);
}

TEST(NativeEnvelopeRowRepair, TouchingRowsLeaveNoMonotoneGap) {
  const SourceRowLayout layout;
  std::vector<int> tops = testing::evenlySpacedRowTops(16);
  // Rows 10 and 11 only 4 px of paper apart: their bands overlap.
  for (size_t i = 11; i < tops.size(); ++i) tops[i] -= 64 - 36;
  // The bowed row 3 is far from the overlapping pair. One overlap anywhere still turns down the
  // whole repair, since the field must rise steadily over the full page.
  const TextGeometryCorrection result = repairNativeEnvelopeRows(repairPage(layout, tops, {3}, 8));
  EXPECT_FALSE(result.applied);
  EXPECT_TRUE(result.correction.empty());
  EXPECT_EQ(result.reason, "native-envelope-row-repair-v1 retained: no monotone inter-row gap");
}

TEST(NativeEnvelopeRowRepair, FieldRowsFollowThePageHeightUpToTheCap) {
  struct Case {
    int height, firstTop, rows, fieldRows;
  } cases[] = {{1000, 60, 13, 2001}, {3000, 160, 20, 4097}};
  // The field has two rows per page row plus one: 1000 gives 2001. For 3000 that would be 6001, so
  // the cap of 4097 applies, while the column count stays at 257.
  for (const Case& c : cases) {
    const SourceRowLayout layout{.size = {1311, c.height}};
    const TextGeometryCorrection result = repairNativeEnvelopeRows(
        repairPage(layout, testing::evenlySpacedRowTops(c.rows, c.firstTop), {5}, 8));
    ASSERT_TRUE(result.applied) << c.height << ": " << result.reason;
    EXPECT_EQ(result.correction.rows, c.fieldRows);
    EXPECT_EQ(result.correction.cols, 257);
    expectIdentityBorder(result.correction);
  }
}

}  // namespace
}  // namespace quendal::bookscan
