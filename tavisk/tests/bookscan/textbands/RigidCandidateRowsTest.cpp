/*
 * Checks the steps that prepare candidate rows: joining fragments of one text line, finding
 * glyph-sized ink boxes on the page, and assigning short strokes to rows and glyphs. Merging works
 * in place on a NativeTextRows and leaves its rows ordered by centreY. Limits scale with the glyph
 * height of 20 or with the page size, and many inputs sit just on or just past one of them.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "bookscan/textbands/RigidCandidateRows.h"
#include "bookscan/textbands/RigidStrokeSegments.h"

namespace quendal::bookscan {
namespace {

// Glyphs every 25 px from left to right, 20 px tall around centreY.
NativeTextRow candidateRowAt(double centreY, double left, double right, double tall = 20) {
  // The row keeps the given left and right even where no glyph falls on them: from 440 to 800
  // there are 15 glyphs, the last at 790.
  NativeTextRow row;
  for (double x = left; x <= right; x += 25)
    row.glyphs.push_back({x, centreY - tall / 2, centreY + tall / 2});
  row.centreY = centreY;
  row.left = left;
  row.right = right;
  row.medianTop = centreY - tall / 2;
  row.medianBottom = centreY + tall / 2;
  return row;
}

TEST(RigidCandidateRows, HalvesOfOneLineMergeUnlessAColumnGutterSeparatesThem) {
  NativeTextRows line;
  line.medianGlyphHeight = 20;
  // The right half comes first, so glyphs simply appended would be out of order and the sort check
  // below would fail.
  line.rows = {candidateRowAt(502, 440, 800), candidateRowAt(500, 100, 400)};
  // Copied before the merge, which edits its argument.
  NativeTextRows gutter = line;
  for (int k = 0; k < 6; ++k) {
    // Six more rows on each side, at heights that do not match across the page, leave x = 400 to
    // 440 free throughout. That marks a column gap, so the first two rows must stay apart although
    // they are 2 px from level: 2 + 12 = 14 rows.
    gutter.rows.push_back(candidateRowAt(100 + 50 * k, 100, 400));
    gutter.rows.push_back(candidateRowAt(600 + 50 * k, 440, 800));
  }
  mergeRowFragments(line);
  ASSERT_EQ(line.rows.size(), 1u);
  EXPECT_EQ(line.rows[0].left, 100);
  EXPECT_EQ(line.rows[0].right, 800);
  EXPECT_EQ(line.rows[0].glyphs.size(), 13u + 15u);
  EXPECT_TRUE(std::is_sorted(
      line.rows[0].glyphs.begin(), line.rows[0].glyphs.end(),
      [](const NativeRowGlyph& a, const NativeRowGlyph& b) { return a.centreX < b.centreX; }));
  mergeRowFragments(gutter);
  EXPECT_EQ(gutter.rows.size(), 14u);
  for (size_t i = 1; i < gutter.rows.size(); ++i)
    EXPECT_LE(gutter.rows[i - 1].centreY, gutter.rows[i].centreY);
}

TEST(RigidCandidateRows, RowsThatMeasuredTheSameGlyphsMergeKeepingTheTallerGlyph) {
  NativeTextRows rows;
  rows.medianGlyphHeight = 20;
  // The same 13 glyphs measured again, 1 px to the right and 3 px lower. Merging must pair them,
  // giving 13 glyphs and not 26.
  NativeTextRow tall = candidateRowAt(503, 101, 401, 24);
  rows.rows = {candidateRowAt(500, 100, 400), tall};
  mergeRowFragments(rows);
  ASSERT_EQ(rows.rows.size(), 1u);
  ASSERT_EQ(rows.rows[0].glyphs.size(), 13u);
  EXPECT_EQ(rows.rows[0].glyphs[0].centreX, 101);
  EXPECT_EQ(rows.rows[0].glyphs[0].bottom - rows.rows[0].glyphs[0].top, 24);
}

TEST(RigidCandidateRows, GlyphBoxesStayInsideThePageInterior) {
  // On a 1000 px square page each percent is 10 px, so the limits can be read off the box
  // coordinates.
  cv::Mat page(1000, 1000, CV_8UC3, cv::Scalar::all(235));
  const cv::Rect boxes[] = {
      {44, 600, 10, 15},   // left of 4.5 %
      {45, 300, 10, 15},   // kept
      {951, 300, 10, 15},  // right edge beyond 96 %
      {950, 400, 10, 15},  // right edge exactly at 96 %: kept
      {300, 39, 10, 15},   // above 4 %
      {300, 966, 10, 15},  // below 98 %
      {300, 500, 10, 30},  // 1.5 glyph heights tall
      {400, 500, 2, 15},   // too thin
  };
  for (const cv::Rect& b : boxes) cv::rectangle(page, b, cv::Scalar::all(30), cv::FILLED);
  const std::vector<cv::Rect> found = findGlyphComponentBoxes(page, 20);
  // The whole list is compared, so the order is checked too: the box at row 300 comes before the
  // one at 400.
  EXPECT_EQ(found, (std::vector<cv::Rect>{boxes[1], boxes[3]}));
}

TEST(RigidStrokeSegments, OnlyShallowGlyphSizedStrokesNearARowAreAssigned) {
  NativeTextRows rows;
  rows.medianGlyphHeight = 20;
  rows.rows = {candidateRowAt(500, 100, 1000), candidateRowAt(560, 100, 1000)};
  const std::vector<cv::Vec4f> segments = {
      {210, 501, 200, 500},    // reversed, kept for row 0, glyph at 200
      {200, 500, 210, 503},    // slope 0.3
      {200, 500, 204, 500},    // 4 px: shorter than h / 4
      {200, 500, 227, 500},    // longer than 1.3 h
      {300, 513, 310, 513},    // 13 px from both rows
      {1006, 560, 1016, 560},  // middle beyond the row end + h / 2
      {600, 556, 620, 557},    // row 1, glyph at 600
  };
  const std::vector<std::vector<StrokeSegment>> assigned = assignStrokeSegments(rows, segments);
  ASSERT_EQ(assigned.size(), 2u);
  ASSERT_EQ(assigned[0].size(), 1u);
  EXPECT_EQ(assigned[0][0].x1, 200);
  EXPECT_EQ(assigned[0][0].x2, 210);
  // The ends were swapped to run left to right, and dy follows that direction: 501 - 500 = 1.
  EXPECT_EQ(assigned[0][0].dy, 1);
  // The stroke's middle, 205, is nearest the glyph at 200, which is number (200 - 100) / 25 = 4.
  EXPECT_EQ(assigned[0][0].glyphIndex, 4);
  ASSERT_EQ(assigned[1].size(), 1u);
  EXPECT_EQ(assigned[1][0].glyphIndex, 20);
  EXPECT_TRUE(assignStrokeSegments(NativeTextRows{}, segments).empty());
}

}  // namespace
}  // namespace quendal::bookscan
