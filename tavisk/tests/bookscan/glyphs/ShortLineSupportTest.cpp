/*
 * Covers the handling of lines too short for the ordinary row model. One path looks for a stretch
 * of the row that can support a shear and confirms that shear against the strokes; the other fits
 * the tilt of a line of three to eight characters and returns its knots and vertical span. Small
 * synthetic pages with known slant or tilt supply the expected numbers, and the helpers for
 * merging, slopes and knots are tested last.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "OneGlyphAtlas.h"
#include "bookscan/glyphs/ShortLineSupport.h"

namespace quendal::bookscan {
namespace {

RowGlyph shortLineGlyph(cv::Rect box, double sxy = 0.0) {
  RowGlyph g;
  g.box = box;
  g.entryIndex = 0;
  g.affine[5] = sxy;
  g.ncc = 0.97;
  g.mse = 0.01;
  return g;
}

// Character boxes 30 x 30 with two white bars inside, the line tilted by `slope` (a vertical
// shear about column 200, so the strokes tilt with it).
struct ShortLinePage {
  cv::Mat gray{400, 900, CV_8UC1, cv::Scalar::all(255)};
  cv::Mat ink;
  GlyphRow row;

  ShortLinePage(int boxes, double slope, int gap = 12) {
    // Drawn level first and tilted afterwards as a whole, so the strokes tilt exactly as the boxes
    // below predict.
    cv::Mat level(400, 900, CV_8UC1, cv::Scalar::all(255));
    // A start below the page, so that the first box sets the top through std::min.
    row.top = 1000;
    row.left = 200;
    for (int k = 0; k < boxes; ++k) {
      const int x = 200 + k * (30 + gap);
      level(cv::Rect(x, 150, 30, 30)).setTo(0);
      level(cv::Rect(x + 3, 159, 24, 2)).setTo(255);
      level(cv::Rect(x + 3, 169, 24, 2)).setTo(255);
      // The box encloses the tilted character. For slope 0.05 the sixth box starts at x = 410 and
      // y = 150 + floor(10.5) = 160, and is 30 + ceil(1.5) = 32 rows high.
      const int y = 150 + static_cast<int>(std::floor(slope * (x - 200)));
      const int height = 30 + static_cast<int>(std::ceil(std::abs(slope) * 30));
      row.glyphs.push_back(shortLineGlyph({x, y, 30, height}));
      row.top = std::min(row.top, y);
      row.bottom = std::max(row.bottom, y + height);
      row.right = x + 29;
    }
    // Maps (x, y) to (x, y + slope * (x - 200)). Columns stay in place, so upright strokes remain
    // upright and only the horizontal ones tilt.
    const cv::Mat tilt = (cv::Mat_<double>(2, 3) << 1, 0, 0, slope, 1, -slope * 200);
    cv::warpAffine(level, gray, tilt, gray.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                   cv::Scalar::all(255));
    cv::threshold(gray, ink, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
  }
};

TEST(FindShortRowSupport, ShortRowsAreTheirOwnSupportAndLongerOnesNeedOneCoveringRun) {
  const OneGlyphAtlas a;
  const cv::Mat gray(300, 900, CV_8UC1, cv::Scalar::all(255));
  const cv::Mat ink = cv::Mat::zeros(300, 900, CV_8UC1);
  struct Case {
    int width;
    bool found;
  };
  // At a row height of 30 a row supports itself from 2.5 heights (75) up to 8 heights (240). At
  // 243 it would need an ink run that covers a reliable glyph, and this page has no ink.
  for (const Case c : {Case{240, true}, Case{243, false}, Case{72, false}, Case{75, true}}) {
    const GlyphRow row{100, 130, 100, 100 + c.width, {}};
    GlyphRow support;
    EXPECT_EQ(findShortRowSupport(gray, row, false, support, ink, a.atlas), c.found) << c.width;
    // The support is filled in even when the row is refused, so callers must go by the return
    // value.
    EXPECT_EQ(support.left, 100);
  }

  // A 500-column row whose only reliable glyph lies in an ink run 150 columns long.
  cv::Mat runInk = cv::Mat::zeros(300, 900, CV_8UC1);
  // Three runs separated by wide gaps. Only the middle one, columns 300 to 450, holds the glyph at
  // 320, and the support extends it by 3 columns on either side.
  runInk(cv::Rect(100, 105, 10, 20)).setTo(255);
  runInk(cv::Rect(300, 105, 151, 20)).setTo(255);
  runInk(cv::Rect(520, 105, 81, 20)).setTo(255);
  GlyphRow row{100, 130, 100, 600, {shortLineGlyph({320, 100, 30, 30})}};
  GlyphRow support;
  ASSERT_TRUE(findShortRowSupport(gray, row, false, support, runInk, a.atlas));
  EXPECT_EQ(support.left, 297);
  EXPECT_EQ(support.right, 453);
  EXPECT_EQ(support.top, 100);
  EXPECT_FALSE(findShortRowSupport(gray, row, true, support, runInk, a.atlas)) << "other kind";
  // Columns 470 to 499 fall in the gap between the runs ending at 450 and starting at 520.
  row.glyphs[0].box.x = 470;  // in no qualifying run
  EXPECT_FALSE(findShortRowSupport(gray, row, false, support, runInk, a.atlas));
}

TEST(VerifyShortRowShear, NeedsAConsistentShearThatTheStrokesConfirm) {
  const OneGlyphAtlas a;
  // Bars slanted by 0.1 across a row 240 columns long (8 heights: its own support).
  cv::Mat gray(300, 600, CV_8UC1, cv::Scalar::all(255));
  for (int x = 104; x < 336; x += 12)
    for (int y = 100; y < 130; ++y) {
      // Rounding turns the slant into steps: each bar moves from one column left of its middle at
      // the top to one column right at the bottom.
      const int c = x + static_cast<int>(std::lround(0.1 * (y - 114.5)));
      gray(cv::Rect(c, y, 2, 1)).setTo(0);
    }
  struct Case {
    std::vector<double> shears;
    bool verified;
  };
  // A shear of 0.03 is too slight, and one glyph at 0.15 breaks the agreement. Three glyphs at
  // 0.19 agree with each other and are still refused, so agreement alone is not enough.
  const Case cases[] = {{{0.1, 0.1, 0.1}, true},
                        {{0.03, 0.03, 0.03}, false},
                        {{0.1, 0.1, 0.15}, false},
                        {{0.19, 0.19, 0.19}, false},
                        {{-0.1, -0.1, -0.1}, false}};  // the strokes lean the other way
  for (const Case& c : cases) {
    GlyphRow row{100, 130, 100, 340, {}};
    for (size_t k = 0; k < c.shears.size(); ++k)
      row.glyphs.push_back(
          shortLineGlyph({110 + 80 * static_cast<int>(k), 100, 30, 30}, c.shears[k]));
    double shear = 0.0;
    GlyphRow segment;
    // The ink mask may be empty here because a row of 240 columns is its own support and needs no
    // run search.
    EXPECT_EQ(verifyShortRowShear(gray, row, false, shear, segment, cv::Mat(), a.atlas), c.verified)
        << c.shears[0] << ", " << c.shears[2];
    if (c.verified) {
      EXPECT_DOUBLE_EQ(shear, 0.1);
      EXPECT_EQ(segment.left, 100);
      EXPECT_EQ(segment.right, 340);
    }
  }
}

TEST(FitShortLevelRow, FitsTheTiltOfThreeToEightCharacters) {
  const OneGlyphAtlas a;
  const ShortLinePage page(6, 0.05);
  ShortLevelFit fit;
  ASSERT_TRUE(
      fitShortLevelRow(page.gray, page.ink, page.row, false, fit, 0, page.gray.rows, a.atlas));
  EXPECT_NEAR(fit.boxHeight, 31.5, 1.0);  // 30 rows, tilted across 30 columns
  EXPECT_DOUBLE_EQ(fit.centreX, (page.row.left + page.row.right) / 2.0);
  // The linear coefficient is per half span, so dividing by it gives the tilt in rows per column.
  EXPECT_NEAR(fit.levelC1 / fit.halfSpan, 0.05, 0.01);
  EXPECT_NEAR(fit.levelC2, 0.0, 0.5);
  EXPECT_EQ(fit.shear, 0.0);  // upright boxes
  ASSERT_FALSE(fit.knotX.empty());
  // The knots start one column left of the row and must increase strictly, since shear is read
  // between neighbouring knots.
  EXPECT_EQ(fit.knotX.front(), page.row.left - 1);
  for (size_t k = 1; k < fit.knotX.size(); ++k) EXPECT_GT(fit.knotX[k], fit.knotX[k - 1]);
  // The straightened strokes span about rows 155 .. 185, 3 rows added either way.
  EXPECT_NEAR(fit.top, 152, 3);
  EXPECT_NEAR(fit.bottom, 188, 3);

  struct Case {
    const char* what;
    int boxes;
    double slope;
    int gap;
  };
  // One count below the range, one above it, and a tilt that shifts the last of six boxes by only
  // about 3 rows. The gap of 60 stretches the two-box row to 120 columns.
  const Case refused[] = {
      {"2 boxes", 2, 0.05, 60}, {"9 boxes", 9, 0.05, 12}, {"tilt 0.015", 6, 0.015, 12}};
  for (const Case& c : refused) {
    const ShortLinePage other(c.boxes, c.slope, c.gap);
    ShortLevelFit unused;
    EXPECT_FALSE(fitShortLevelRow(other.gray, other.ink, other.row, false, unused, 0,
                                  other.gray.rows, a.atlas))
        << c.what;
  }
}

TEST(ShortLineHelpers, StrokeMergingSlopesAndKnots) {
  // Two narrow fragments 2 columns apart join into one character; a tiny mark is dropped.
  const auto merged = mergeStrokeBoxes(
      {{100, 100, 10, 30}, {112, 100, 12, 30}, {140, 100, 30, 30}, {180, 125, 4, 4}}, 30.0);
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged[0], cv::Rect(100, 100, 24, 30));
  EXPECT_EQ(merged[1], cv::Rect(140, 100, 30, 30));

  // Centres at 5, 105 and 205. The tops rise 10 rows per 100 columns. For the bottoms only the
  // outer pair is at least 150 apart: (40 - 10) / 200 = 0.15. No pair is 300 apart, which gives 0.
  const std::vector<cv::Rect> boxes{{0, 0, 11, 10}, {100, 10, 11, 10}, {200, 20, 11, 20}};
  EXPECT_DOUBLE_EQ(medianPairwiseSlope(boxes, 50, BoxEdge::Top), 0.1);
  EXPECT_DOUBLE_EQ(medianPairwiseSlope(boxes, 150, BoxEdge::Bottom), 0.15);
  EXPECT_EQ(medianPairwiseSlope(boxes, 300, BoxEdge::Centre), 0.0);

  std::array<double, 3> c{};
  EXPECT_TRUE(fitBoxEdgePolynomial(boxes, 105, 100, 1, 2, BoxEdge::Top, c));
  EXPECT_NEAR(c[0], 10.0, 1e-6);  // boxes 0 and 1 at t = -1 and 0
  EXPECT_NEAR(c[1], 10.0, 1e-6);
  EXPECT_EQ(c[2], 0.0);
  // Leaving out box 0 leaves two boxes, too few for the three coefficients of a quadratic.
  EXPECT_FALSE(fitBoxEdgePolynomial(boxes, 105, 100, 2, 0, BoxEdge::Top, c));

  // Deviations from the median 2 are -1, 0 and 1, and their squares are divided by the full count
  // of 3.
  EXPECT_DOUBLE_EQ(rmsAboutMedian({1.0, 2.0, 3.0}), std::sqrt(2.0 / 3.0));
  ShortLevelFit fit;
  appendIncreasingKnot(fit, 5, 0.1);
  appendIncreasingKnot(fit, 5, 0.2);
  // A knot that does not lie beyond the last one is dropped together with its shear, which keeps
  // both lists the same length. At a repeated position the first shear wins.
  appendIncreasingKnot(fit, 4, 0.3);
  appendIncreasingKnot(fit, 6, 0.4);
  EXPECT_EQ(fit.knotX, (std::vector<double>{5, 6}));
  EXPECT_EQ(fit.knotShear, (std::vector<double>{0.1, 0.4}));
}

}  // namespace
}  // namespace quendal::bookscan
