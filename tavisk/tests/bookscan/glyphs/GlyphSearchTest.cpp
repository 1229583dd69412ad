/*
 * Checks the path from ink to recognised glyphs in three separate steps. Segmentation cuts a row
 * at its blank runs and proposes unmatched boxes, the score board decides whether one character
 * wins clearly enough, and a last pass drops boxes that overlap a better one. The limits are
 * probed from both sides.
 */
#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include "bookscan/glyphs/GlyphSearch.h"

namespace quendal::bookscan {
namespace {

// One row band of blocks 30 rows high, the blocks' left columns and widths given.
struct SearchRowScene {
  cv::Mat ink = cv::Mat::zeros(200, 600, CV_8UC1);
  std::vector<GlyphRow> rows{{80, 110, 0, 0, {}}};

  void block(int x, int width, int height = 30) {
    ink(cv::Rect(x, 80, width, height)).setTo(255);
    // A left edge of 0 means that no block has been placed yet, so scenes must not start a block
    // at column 0.
    rows[0].left = rows[0].left == 0 ? x : std::min(rows[0].left, x);
    rows[0].right = std::max(rows[0].right, x + width - 1);
  }
};

TEST(SegmentRowGlyphs, CandidateWidthIsCountedBetweenBlankRunCentres) {
  // The blank runs beside a block of width w cut 26 + w columns apart (both counted).
  struct Case {
    int width;
    size_t candidates;
  };
  // Width 58 gives 84 columns, the most allowed, and 59 gives 85. Width 10 gives 36, well inside
  // the cut range; it fails because an ink box needs at least 12 columns.
  for (const Case c : {Case{10, 0}, Case{20, 1}, Case{58, 1}, Case{59, 0}}) {
    SearchRowScene scene;
    scene.block(200, c.width);
    const auto candidates = segmentRowGlyphs(scene.ink, scene.rows);
    ASSERT_EQ(candidates.size(), c.candidates) << c.width;
    if (c.candidates == 0) continue;
    EXPECT_EQ(candidates[0].box, cv::Rect(200, 80, c.width, 30));
    // Segmentation only places boxes. Entry -1, mse 1 and ncc 0 mark a candidate that has not been
    // matched.
    EXPECT_EQ(candidates[0].entryIndex, -1);
    EXPECT_EQ(candidates[0].mse, 1.0);
    EXPECT_EQ(candidates[0].ncc, 0.0);
  }
}

TEST(SegmentRowGlyphs, CutsSeventeenApartMakeACandidateAndEightyFourStopTheScan) {
  // Single blank columns between ink columns put cuts exactly on them.
  struct Case {
    int secondCut;  // first cut at column 100
    bool candidate;
  };
  // Counting both cuts, the distances are 17, 18, 84 and 85 columns, of which 18 to 84 are
  // accepted. The ink between cuts 100 and 116 is 15 columns wide, so its refusal comes from the
  // cuts and not from the box width.
  for (const Case c : {Case{116, false}, Case{117, true}, Case{183, true}, Case{184, false}}) {
    cv::Mat ink = cv::Mat::zeros(200, 400, CV_8UC1);
    ink(cv::Rect(60, 80, 40, 30)).setTo(255);
    ink(cv::Rect(101, 80, c.secondCut - 101, 30)).setTo(255);
    ink(cv::Rect(c.secondCut + 1, 80, 300 - c.secondCut, 30)).setTo(255);
    const std::vector<GlyphRow> rows{{80, 110, 60, 300, {}}};
    // The blocks on either side may be candidates too, so the test looks for the exact middle box
    // instead of counting.
    bool found = false;
    for (const RowGlyph& g : segmentRowGlyphs(ink, rows))
      found |= g.box == cv::Rect(101, 80, c.secondCut - 101, 30);
    EXPECT_EQ(found, c.candidate) << c.secondCut;
  }
}

TEST(SegmentRowGlyphs, InkBoxesOutsideTheSizeLimitsAreNoCandidates) {
  struct Case {
    int width;
    int height;
    bool candidate;
  };
  for (const Case c : {Case{30, 23, false}, Case{30, 24, true}, Case{30, 80, true},
                       Case{30, 81, false}, Case{11, 30, false}, Case{12, 30, true}}) {
    cv::Mat ink = cv::Mat::zeros(300, 600, CV_8UC1);
    ink(cv::Rect(200, 100, c.width, c.height)).setTo(255);
    const std::vector<GlyphRow> rows{{100, 100 + c.height, 200, 200 + c.width - 1, {}}};
    EXPECT_EQ(segmentRowGlyphs(ink, rows).size(), c.candidate ? 1u : 0u)
        << c.width << " x " << c.height;
  }
}

TEST(GlyphScoreBoard, AcceptsOnlyABestClearlyAheadOfAnotherCharacter) {
  struct Offer {
    std::uint32_t character;
    double ncc;
    double mse;
  };
  struct Case {
    std::vector<Offer> offers;
    bool decided;
    double rival;
  };
  // With mse at 0.02 the score is 1 - ncc + 0.01, lower being better. A lead of 0.002 leaves the
  // result open and a lead of 0.01 settles it. The rival stays at its starting value 1.0 until a
  // second character is offered.
  const Case cases[] = {
      {{{1, 0.96, 0.02}, {2, 0.958, 0.02}}, false, 0.052},  // 0.05 against 0.052
      {{{2, 0.958, 0.02}, {1, 0.96, 0.02}}, false, 0.052},  // the rival came first
      {{{1, 0.96, 0.02}, {2, 0.95, 0.02}}, true, 0.06},
      {{{1, 0.96, 0.02}, {1, 0.959, 0.02}}, true, 1.0},  // same character: no rival
      {{{1, 0.959, 0.02}, {1, 0.96, 0.02}}, true, 1.0},
      {{{1, 0.96, 0.02}}, true, 1.0},
      {{}, false, 1.0},
  };
  for (const Case& c : cases) {
    GlyphScoreBoard board;
    int entry = 0;
    // Each offer gets its own entry number, so two entries of the same character do not count as
    // rivals.
    for (const Offer& o : c.offers) board.offer(entry++, o.character, {}, o.mse, o.ncc);
    EXPECT_EQ(board.decided(), c.decided) << board.best << " / " << board.rival;
    EXPECT_NEAR(board.rival, c.rival, 1e-12);
  }
  GlyphScoreBoard board;
  board.offer(3, 1, {0.5, 0, 0, -0.25, 0, 0}, 0.02, 0.96);
  EXPECT_EQ(board.bestEntry, 3);
  EXPECT_EQ(board.affine[3], -0.25);
  EXPECT_EQ(board.ncc, 0.96);
}

TEST(KeepDisjointGlyphs, TouchingBoxesStayAndOverlapKeepsTheLowerMse) {
  RowGlyph a, b, c;
  a.box = {10, 0, 20, 30};
  a.mse = 0.02;
  b.box = {30, 0, 20, 30};  // touches a
  b.mse = 0.01;
  c.box = {49, 0, 20, 30};  // overlaps b by one column
  c.mse = 0.015;
  // Passed in reverse to show that the result is ordered by column. Boxes b and c share column 49,
  // and c loses with 0.015 against 0.01.
  const auto kept = keepDisjointGlyphs({c, b, a});
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].box.x, 10);
  EXPECT_EQ(kept[1].box.x, 30);
}

}  // namespace
}  // namespace quendal::bookscan
