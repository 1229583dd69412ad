/*
 * Runs the text-row extractor over a photographed-style text page and over drawn block pages, and
 * compares the rows it returns with known line positions. A row is a list of points ordered by x,
 * and the helpers reduce it to one median height, which is then matched to a printed line. The
 * same extractor call serves centre rows and baseline rows, chosen by its last argument. Its
 * message argument starts with a marker text, so the checks can tell a page that merely has no
 * rows from one refused because of a column gutter. The last two tests feed hand-made rows to the
 * interpolation and ordering helpers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

#include "TextPages.h"
#include "TextRowScenes.h"
#include "bookscan/pixels/PixelStatistics.h"
#include "bookscan/textrows/TextRows.h"

namespace quendal::bookscan {
namespace {

using testing::BlockTextPage;
using testing::drawBlockTextPage;
using testing::eraseBlockLine;

// Baselines of the default synthetic page: lines start one spacing below the margin.
constexpr double kFirstBaseline = 83 + 48, kBaselineSpacing = 48;

// Signed distance to the closest printed baseline, positive below it. For y = 180, (180 - 131) /
// 48 rounds to k = 1, whose baseline is 179, so the offset is 1. The result cannot leave -24 to
// 24, because a point further away belongs to the neighbouring line.
double nearestBaselineOffset(double y) {
  const double k = std::round((y - kFirstBaseline) / kBaselineSpacing);
  return y - (kFirstBaseline + k * kBaselineSpacing);
}

// The median keeps a few stray samples at a row's ends from moving its height, which a mean would
// not.
double medianRowY(const TextRow& row) {
  std::vector<double> ys;
  for (const cv::Point2d& p : row) ys.push_back(p.y);
  return percentile(ys, 0.5);
}

int rowsNear(const TextRows& rows, double y) {
  return static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](const TextRow& row) {
    return std::abs(medianRowY(row) - y) < 8;
  }));
}

TEST(TextRows, BaselineRowsFollowThePrintedBaselines) {
  std::string message = "kept";
  const TextRows rows = extractLongBaselineRows(testing::textPage().photo, message);
  EXPECT_EQ(message, "kept");
  ASSERT_GE(rows.size(), 22u);
  for (const TextRow& row : rows) {
    ASSERT_GE(row.size(), 18u);
    EXPECT_GE(row.back().x - row.front().x, 600);
    for (size_t i = 1; i < row.size(); ++i) {
      // Strictly rising x also rules out two samples at the same position.
      EXPECT_GT(row[i].x, row[i - 1].x);
      // Samples sit on the strip centres 15, 40, 65 and so on. These are whole numbers that a
      // double holds exactly, so the remainder can be compared with 0 without a tolerance.
      EXPECT_EQ(std::fmod(row[i].x - 15, 25), 0);
    }
    EXPECT_LE(std::abs(nearestBaselineOffset(medianRowY(row))), 3) << medianRowY(row);
  }
}

TEST(TextRows, CentreRowsLieInsideTheLettersAboveTheirBaselines) {
  std::string message;
  const TextRows rows = extractTextRows(testing::textPage().photo, message, false);
  // Centre rows are not re-joined where a word gap splits a track, so fewer lines qualify.
  ASSERT_GE(rows.size(), 10u);
  for (const TextRow& row : rows) {
    // Centroids of lower-case letters lie a few pixels above the baseline, below its capitals.
    const double above = -nearestBaselineOffset(medianRowY(row) + 10) + 10;
    // Shifting by 10 before the lookup and back afterwards moves the accepted range of `above` to
    // -14 to 34, so letters well above their baseline are not matched to the line before. A median
    // 7 above its baseline is looked up 3 below it, and -3 + 10 gives back 7.
    EXPECT_GT(above, 2) << medianRowY(row);
    EXPECT_LT(above, 20) << medianRowY(row);
  }
}

TEST(TextRows, PagesWithoutGlyphSizedInkGiveNoRowsAndKeepTheMessage) {
  cv::Mat noise(1200, 1000, CV_8UC3);
  cv::randu(noise, cv::Scalar::all(0), cv::Scalar::all(255));
  cv::Mat fewGlyphs = drawBlockTextPage({.lines = 1});  // 77 glyphs, 80 needed
  // The three pages fail in different ways: no ink, ink without letter shapes, and real glyphs
  // that are too few.
  for (const cv::Mat& page :
       {cv::Mat(1200, 1000, CV_8UC3, cv::Scalar::all(240)), noise, fewGlyphs}) {
    for (bool baseline : {false, true}) {
      std::string message = "previous";
      EXPECT_TRUE(extractTextRows(page, message, baseline).empty());
      EXPECT_EQ(message, "previous");
    }
  }
}

TEST(TextRows, RefusesAPageThatIsNotTheAnalysisWidth) {
  std::string message;
  // One fault in each page: a width of 999, a single channel, and no pixels at all.
  for (const cv::Mat& page : {cv::Mat(1400, 999, CV_8UC3, cv::Scalar::all(255)),
                              cv::Mat(1400, 1000, CV_8UC1, cv::Scalar::all(255)), cv::Mat()})
    EXPECT_THROW(extractTextRows(page, message, true), std::invalid_argument);
}

TEST(TextRows, ColumnGutterWithRunningTextOnBothSidesVetoesThePage) {
  struct Case {
    int gutter;
    bool textRight;
    bool vetoed;
  } cases[] = {{35, true, true}, {34, true, false}, {60, false, false}};
  // 35 and 34 columns lie on either side of the veto limit. In the last case everything right of
  // the first column is cleared, so the gap borders running text on one side only and its gutter
  // value is not used.
  for (const Case& c : cases) {
    const BlockTextPage layout;
    cv::Mat page = drawBlockTextPage(layout);
    // The left column ends on a glyph's last column, the right one starts gutter columns later.
    const int leftEnd = 40 + 37 * 12 + 8;  // 492
    page.colRange(leftEnd, c.textRight ? leftEnd + c.gutter : 1000).setTo(cv::Scalar::all(245));
    if (c.textRight) {
      // The right column is redrawn instead of cut from the first page, because glyphs there start
      // every 12 columns from 40. With a gutter of 35 the column starts at 527, and the old glyph
      // in columns 520 to 527 would leave a one-column sliver.
      cv::Mat right = drawBlockTextPage({.left = leftEnd + c.gutter, .right = 960});
      right.colRange(leftEnd + c.gutter, 960).copyTo(page.colRange(leftEnd + c.gutter, 960));
    }
    for (bool baseline : {false, true}) {
      std::string message = "previous";
      const TextRows rows = extractTextRows(page, message, baseline);
      SCOPED_TRACE(::testing::Message() << "gutter " << c.gutter << " baseline " << baseline);
      if (c.vetoed) {
        EXPECT_TRUE(rows.empty());
        EXPECT_EQ(message, "Detected column gutter with running text on both sides");
      } else {
        EXPECT_EQ(message, "previous");
        // One column alone is too narrow for centre rows.
        if (baseline || c.textRight) {
          // Neither column reaches the 600-pixel span on its own, being 452 and 434 wide at a
          // gutter of 34. Centre rows found in that case must therefore have crossed the gap.
          EXPECT_FALSE(rows.empty());
        }
      }
    }
  }
}

TEST(TextRows, TracksBridgeTwoMissingStripsAndTheBaselineMergeThree) {
  // Strips are centred on 15 + 25 k and reach 18 columns left, 19 right; line 20 loses every
  // sample of `missing` strips from x = 490 on.
  struct Case {
    int missing;
    int centreRows;
    int baselineRows;
  } cases[] = {{2, 1, 1}, {3, 0, 1}, {4, 0, 2}};
  const BlockTextPage layout;
  const int line = 20;
  const double lineCentre = layout.firstRow + line * layout.lineSpacing + 6.5;
  for (const Case& c : cases) {
    cv::Mat page = drawBlockTextPage(layout);
    // Strip 490 is 15 + 25 * 19. For two missing strips, at 490 and 515, the erased range runs
    // from 472 to 534.
    eraseBlockLine(page, layout, line, 490 - 18, 490 + 25 * (c.missing - 1) + 19);
    std::string message;
    SCOPED_TRACE(::testing::Message() << c.missing << " missing strips");
    const TextRows centre = extractTextRows(page, message, false);
    EXPECT_EQ(rowsNear(centre, lineCentre), c.centreRows);
    EXPECT_EQ(rowsNear(centre, lineCentre + layout.lineSpacing), 1);
    const TextRows baseline = extractTextRows(page, message, true);
    EXPECT_EQ(rowsNear(baseline, lineCentre + 5), c.baselineRows);
  }
}

TEST(TextRows, LongBaselineRowsDropShortLinesAndKeepTheOrder) {
  const BlockTextPage layout;
  cv::Mat page = drawBlockTextPage(layout);
  // Even lines keep only columns 40 to 399, far below the 600 span, and odd lines stay whole. That
  // makes 20 short and 20 long lines out of 40.
  for (int line = 0; line < layout.lines; line += 2) eraseBlockLine(page, layout, line, 400, 960);
  std::string message;
  const TextRows all = extractTextRows(page, message, true);
  const TextRows long_ = extractLongBaselineRows(page, message);
  EXPECT_EQ(all.size(), 40u);
  ASSERT_EQ(long_.size(), 20u);
  TextRows expected;
  for (const TextRow& row : all)
    if (row.size() >= 18 && row.back().x - row.front().x >= 600) expected.push_back(row);
  // Exact equality of the points shows that the long rows are a plain filter of the baseline rows,
  // with the same samples in the same order.
  EXPECT_EQ(long_, expected);
  // Centre rows need the long span too.
  EXPECT_EQ(extractTextRows(page, message, false).size(), 20u);
}

TEST(TextRows, RowYInterpolatesBetweenSamplesAndHoldsAtTheEnds) {
  const TextRow row{{100, 10}, {200, 20}, {300, 0}};
  EXPECT_DOUBLE_EQ(rowYAt(row, 0), 10);
  EXPECT_DOUBLE_EQ(rowYAt(row, 100), 10);
  // Halfway between 100 and 200 the height is the mean of 10 and 20. Positions before the first or
  // after the last sample take that sample's height and are not extrapolated.
  EXPECT_DOUBLE_EQ(rowYAt(row, 150), 15);
  EXPECT_DOUBLE_EQ(rowYAt(row, 250), 10);
  EXPECT_DOUBLE_EQ(rowYAt(row, 300), 0);
  EXPECT_DOUBLE_EQ(rowYAt(row, 900), 0);
}

TEST(TextRows, MeanYOrdersRowsFromTheTop) {
  // The row with mean 80 holds the smallest first and lowest values, so ordering by a row's first
  // point or its minimum would put it first instead of last.
  TextRows rows{{{0, 50}, {10, 70}}, {{0, 10}, {10, 30}, {20, 200}}, {{0, 40}}};
  std::sort(rows.begin(), rows.end(), rowMeanYLess);
  EXPECT_EQ(rows[0].size(), 1u);  // mean 40
  EXPECT_EQ(rows[1].size(), 2u);  // mean 60
  EXPECT_EQ(rows[2].size(), 3u);  // mean 80
  // std::sort needs a strict ordering, so a row must not compare less than itself.
  EXPECT_FALSE(rowMeanYLess(rows[0], rows[0]));
}

}  // namespace
}  // namespace quendal::bookscan
