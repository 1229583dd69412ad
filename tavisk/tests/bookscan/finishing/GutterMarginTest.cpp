/*
 * Pins down how much blank paper may be cut from the inner edge of a flattened page, using
 * synthetic pages of known geometry. measureCreaseSampledMargin is given a page with its note and
 * coverage plus a support mask, while measureInnerMargin gets the image alone; both return a
 * requested crop, a safe crop and a continuity that is 0 without a usable crease.
 * cleanGutterMargins then takes both pages of a spread, crops them in place and records the
 * outcome in their messages. The inner edge is the right side of the first page and the left side
 * of the second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <opencv2/imgproc.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "bookscan/finishing/GutterMarginCleanup.h"
#include "bookscan/finishing/GutterMarginEvidence.h"

namespace quendal::bookscan {
namespace {

// The crease-sampled measurement depends on this text in the page's message: with another note it
// returns empty evidence.
constexpr const char* kGutterCreaseNote = "; verified crease sampled from adjacent ink-free paper";
constexpr uint8_t kGutterPaper = 230;

// A flattened page of blank paper whose 5 x 9 grid holds each node's page column.
UVDocResult gutterBlankPage(int width = 400, int height = 500) {
  UVDocResult page;
  page.success = true;
  page.image = cv::Mat(height, width, CV_8UC3, cv::Scalar::all(kGutterPaper));
  page.coverage = cv::Mat(height, width, CV_32F, cv::Scalar(1));
  // Storing page columns in the nodes makes a crop easy to follow: at width 400, node 0 holds 0
  // and node 8 holds 399.
  page.grid = cv::Mat(5, 9, CV_32FC2);
  for (int r = 0; r < 5; ++r)
    for (int j = 0; j < 9; ++j)
      page.grid.at<cv::Vec2f>(r, j) = {static_cast<float>(j * (width - 1) / 8.0), float(r)};
  return page;
}

// Columns counted from the inner edge.
int gutterColumn(const UVDocResult& page, bool innerOnRight, int d) {
  return innerOnRight ? page.image.cols - 1 - d : d;
}

// The crease sampling refilled the two inner columns on every row and took all else as paper.
struct CreaseSampledGutterPage {
  UVDocResult page;
  cv::Mat support;
};

// Coverage 0 marks the refilled columns, 399 and 398 when the inner edge is on the right of a
// 400-wide page. The support mask starts at 255 throughout, so the tests add unsupported paper by
// clearing blocks in it.
CreaseSampledGutterPage creaseSampledGutterPage(bool innerOnRight, int width = 400) {
  CreaseSampledGutterPage scene{gutterBlankPage(width), {}};
  scene.page.message = kGutterCreaseNote;
  scene.support = cv::Mat(scene.page.image.size(), CV_8U, cv::Scalar(255));
  for (int d = 0; d < 2; ++d)
    scene.page.coverage.col(gutterColumn(scene.page, innerOnRight, d)).setTo(0);
  return scene;
}

// Unsupported columns d0 .. d0 + w - 1 (from the inner edge) over page rows y0 .. y0 + h - 1.
void unsupportGutterBlock(CreaseSampledGutterPage& scene, bool innerOnRight, int d0, int w, int y0,
                          int h) {
  // The block is mirrored as a whole: d0 = 3 and w = 6 on a 400-wide page give x = 391, and
  // columns 391 to 396 lie 8 to 3 from the right edge.
  const int x = innerOnRight ? scene.page.image.cols - d0 - w : d0;
  scene.support(cv::Rect(x, y0, w, h)).setTo(0);
}

TEST(CreaseSampledMargin, WithoutTheCreaseNoteGivesTheEmptyEvidence) {
  CreaseSampledGutterPage scene = creaseSampledGutterPage(false);
  scene.page.message = "; other note";
  const GutterMarginEvidence evidence = measureCreaseSampledMargin(scene.page, scene.support, false);
  EXPECT_EQ(evidence.requestedCrop, 0);
  EXPECT_EQ(evidence.safeCrop, 0);
  EXPECT_EQ(evidence.continuity, 0);
  EXPECT_EQ(evidence.detail, "");
  // A support mask of another size is refused too.
  CreaseSampledGutterPage sized = creaseSampledGutterPage(false);
  EXPECT_EQ(measureCreaseSampledMargin(sized.page, cv::Mat(10, 10, CV_8U), false).continuity, 0);
}

TEST(CreaseSampledMargin, CreaseOverTooFewRowsGivesTheEmptyEvidence) {
  CreaseSampledGutterPage scene = creaseSampledGutterPage(false);
  // Covers the crease columns again on 300 of the 500 rows. The 200 rows still refilled, 40
  // percent, are too few to count as a crease.
  scene.page.coverage.rowRange(0, 300).col(0).setTo(1);
  scene.page.coverage.rowRange(0, 300).col(1).setTo(1);
  EXPECT_EQ(measureCreaseSampledMargin(scene.page, scene.support, false).continuity, 0);
}

// Block columns count from the inner edge and blockTop is a page row, but the rows printed in
// detail count from the top of the strip.
struct CreaseMarginCase {
  const char* name;
  int blockColumn, blockWidth, blockTop, blockHeight;  // unsupported block, width 0 for none
  int pageWidth;
  int requested, safe;
  const char* detail;
};

class CreaseMarginCases : public ::testing::TestWithParam<std::tuple<CreaseMarginCase, bool>> {};

// Page 400 wide: strip 26, U = V = 12; the strip starts at page row 32.
TEST_P(CreaseMarginCases, MeasuresFromTheInnerEdgeOnBothSides) {
  const auto& [c, innerOnRight] = GetParam();
  CreaseSampledGutterPage scene = creaseSampledGutterPage(innerOnRight, c.pageWidth);
  if (c.blockWidth > 0)
    unsupportGutterBlock(scene, innerOnRight, c.blockColumn, c.blockWidth, c.blockTop, c.blockHeight);
  const GutterMarginEvidence evidence =
      measureCreaseSampledMargin(scene.page, scene.support, innerOnRight);
  EXPECT_EQ(evidence.continuity, 1) << c.name;
  EXPECT_EQ(evidence.requestedCrop, c.requested) << c.name;
  EXPECT_EQ(evidence.safeCrop, c.safe) << c.name;
  EXPECT_EQ(evidence.detail, c.detail) << c.name;
}

// The safe crop stays 12 columns short of a protected block: 13 - 12 = 1 and 20 - 12 = 8. Its
// detail reads column, strip row, width, height, so page row 100 becomes 100 - 32 = 68 and 200
// becomes 168. The track over columns 3 to 8 raises the requested crop from 13 to 20.
INSTANTIATE_TEST_SUITE_P(
    GutterStrips, CreaseMarginCases,
    ::testing::Combine(
        ::testing::Values(
            CreaseMarginCase{"refilled two columns", 0, 0, 0, 0, 400, 13, 13, ""},
            CreaseMarginCase{"protected blank at 13", 13, 4, 100, 4, 400, 13, 1,
                             " protected=13,68,4,4"},
            CreaseMarginCase{"protected blank at 20", 20, 3, 200, 3, 400, 13, 8,
                             " protected=20,168,3,3"},
            CreaseMarginCase{"even roll track", 3, 6, 32, 450, 400, 20, 14,
                             " rollTrack=3,6,printVeto=0"},
            CreaseMarginCase{"small light blank stays unprotected", 24, 2, 300, 2, 400,
                             13, 13, ""}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<CreaseMarginCase, bool>>& info) {
      // Test names may not contain spaces, and the suffix keeps the two sides of one case apart.
      std::string name = std::get<0>(info.param).name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name + (std::get<1>(info.param) ? "_inner_on_right" : "_inner_on_left");
    });

TEST(CreaseSampledMargin, WideningTrackIsListedButNotAccepted) {
  for (bool innerOnRight : {false, true}) {
    // The wider page is needed because the 40-column block ends at column 42, which fits a strip
    // of 65 but not the 26 of a 400-wide page.
    CreaseSampledGutterPage scene = creaseSampledGutterPage(innerOnRight, 1000);  // strip 65
    unsupportGutterBlock(scene, innerOnRight, 3, 6, 32, 450);
    // Overlaps the track on page rows 200 to 229 and widens the joined area from 6 to 40 columns.
    // That area is then reported as protected from strip row 0 and, starting 3 columns in, leaves
    // no safe crop, while the requested crop stays at 13.
    unsupportGutterBlock(scene, innerOnRight, 3, 40, 200, 30);
    const GutterMarginEvidence evidence =
        measureCreaseSampledMargin(scene.page, scene.support, innerOnRight);
    EXPECT_EQ(evidence.requestedCrop, 13);
    EXPECT_EQ(evidence.detail, " rollTrack=3,40,printVeto=0 protected=3,0,40,450");
    EXPECT_EQ(evidence.safeCrop, 0);
  }
}

TEST(CreaseSampledMargin, TrackOverPhotographedPrintIsVetoed) {
  CreaseSampledGutterPage scene = creaseSampledGutterPage(false);
  unsupportGutterBlock(scene, false, 3, 6, 32, 450);
  // These dark pixels cover columns 4 to 7, inside the track's columns 3 to 8. They set the veto
  // flag, and the requested crop is 13 instead of the 20 that the same track earns on blank paper.
  scene.page.image(cv::Rect(4, 200, 4, 2)).setTo(cv::Scalar::all(40));
  const GutterMarginEvidence evidence = measureCreaseSampledMargin(scene.page, scene.support, false);
  // rfind at position 0 is a prefix test, so whatever detail lists after the veto flag is left
  // open here.
  EXPECT_EQ(evidence.detail.rfind(" rollTrack=3,6,printVeto=1", 0), 0u) << evidence.detail;
  EXPECT_EQ(evidence.requestedCrop, 13);
}

// Dark crease band over the inner columns 0 .. 9 of every row.
UVDocResult gutterCreaseBandPage(bool innerOnRight, int bandWidth = 10) {
  UVDocResult page = gutterBlankPage();
  const int x = innerOnRight ? page.image.cols - bandWidth : 0;
  page.image.colRange(x, x + bandWidth).setTo(cv::Scalar::all(60));
  return page;
}

void drawGutterGlyph(UVDocResult& page, bool innerOnRight, int d) {
  // Keeps the glyph's near side d columns from the inner edge: d = 25 on the right gives x = 365,
  // and its last column 374 is 399 - 374 = 25 away.
  const int x = innerOnRight ? page.image.cols - d - 10 : d;
  page.image(cv::Rect(x, 240, 10, 14)).setTo(cv::Scalar::all(0));
}

TEST(InnerMargin, BlankPageHasNoCrease) {
  const GutterMarginEvidence evidence = measureInnerMargin(gutterBlankPage().image, false);
  EXPECT_EQ(evidence.requestedCrop, 0);
  EXPECT_EQ(evidence.safeCrop, 0);
  EXPECT_EQ(evidence.continuity, 0);
}

TEST(InnerMargin, NearestGlyphLimitsTheSafeCrop) {
  struct Case {
    int glyphDistance;  // 0 for none
    int safe;
  };
  for (bool innerOnRight : {false, true}) {
    // The safe crop ends 12 columns before the glyph and is capped by the requested 20: 25 - 12 =
    // 13, 30 - 12 = 18, and 40 - 12 = 28 becomes 20, as with no glyph.
    for (const Case& c : {Case{0, 20}, Case{25, 13}, Case{30, 18}, Case{40, 20}}) {
      UVDocResult page = gutterCreaseBandPage(innerOnRight);
      if (c.glyphDistance > 0) drawGutterGlyph(page, innerOnRight, c.glyphDistance);
      const GutterMarginEvidence evidence = measureInnerMargin(page.image, innerOnRight);
      EXPECT_DOUBLE_EQ(evidence.continuity, 1);
      EXPECT_EQ(evidence.requestedCrop, 20) << c.glyphDistance;
      EXPECT_EQ(evidence.safeCrop, c.safe) << c.glyphDistance << " right " << innerOnRight;
    }
  }
}

TEST(InnerMargin, CreaseBranchingIntoThePageForbidsAnyCrop) {
  UVDocResult page = gutterCreaseBandPage(false);
  // On 60 of the 500 rows the crease grey reaches twice the band's width. A crop is still
  // requested, but the safe crop drops to 0.
  page.image(cv::Rect(0, 200, 20, 60)).setTo(cv::Scalar::all(60));
  const GutterMarginEvidence evidence = measureInnerMargin(page.image, false);
  EXPECT_GT(evidence.requestedCrop, 0);
  EXPECT_EQ(evidence.safeCrop, 0);
}

// The spread: page 1 crease-sampled at its right edge, page 2 blank.
struct GutterSpread {
  std::vector<UVDocResult> pages;
  std::vector<cv::Mat> masks;
};

// The masks run parallel to the pages. Page 2 has an empty mask because it carries no crease note;
// tests that need a crease there swap in a dark-band page.
GutterSpread gutterSpread() {
  CreaseSampledGutterPage first = creaseSampledGutterPage(true);
  GutterSpread spread{{first.page, gutterBlankPage()}, {first.support, cv::Mat()}};
  return spread;
}

TEST(GutterMarginCleanup, PagesOutsideItsReachAreLeftWithoutNote) {
  // Each change alone must stop the cleanup: a missing page, a failed page, content at risk on
  // either page, or an image of 299 columns or 399 rows. The unchanged 400 x 500 pages are
  // processed in the tests below.
  const std::vector<std::function<void(GutterSpread&)>> changes = {
      [](GutterSpread& s) { s.pages.pop_back(); },
      [](GutterSpread& s) { s.pages[1].success = false; },
      [](GutterSpread& s) { s.pages[1].contentRisk = true; },
      [](GutterSpread& s) { s.pages[0].contentRisk = true; },
      [](GutterSpread& s) { s.pages[1].image = cv::Mat(500, 299, CV_8UC3, cv::Scalar::all(230)); },
      [](GutterSpread& s) { s.pages[1].image = cv::Mat(399, 400, CV_8UC3, cv::Scalar::all(230)); },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    // Built afresh for each change, so that one change cannot hide the effect of the next.
    GutterSpread spread = gutterSpread();
    changes[i](spread);
    std::vector<std::string> messages;
    // Taken before the cleanup because page 1 already carries the crease note; its message must
    // stay the same, not empty.
    for (const UVDocResult& page : spread.pages) messages.push_back(page.message);
    cleanGutterMargins(spread.pages, spread.masks);
    for (size_t p = 0; p < spread.pages.size(); ++p) {
      EXPECT_EQ(spread.pages[p].message, messages[p]) << i;
      EXPECT_EQ(spread.pages[0].image.cols, 400) << i;
    }
  }
}

TEST(GutterMarginCleanup, WithoutACreaseBothPagesKeepTheirImages) {
  std::vector<UVDocResult> pages{gutterBlankPage(), gutterBlankPage()};
  // An empty mask list is accepted and leads to the ordinary skip note, not to the failure note.
  cleanGutterMargins(pages, {});
  for (const UVDocResult& page : pages) {
    EXPECT_EQ(page.message, "; gutter-margin-cleanup-v1 skipped: no continuous crease evidence");
    EXPECT_EQ(page.image.cols, 400);
  }
}

TEST(GutterMarginCleanup, OneSafeColumnCountsAsNoMargin) {
  GutterSpread spread = gutterSpread();
  // Clears columns 383 to 386, which lie 16 to 13 from the right edge, so the safe crop is 13 - 12
  // = 1 and the page keeps its full width.
  spread.masks[0](cv::Rect(400 - 13 - 4, 100, 4, 4)).setTo(0);
  cleanGutterMargins(spread.pages, spread.masks);
  EXPECT_EQ(spread.pages[0].message,
            std::string(kGutterCreaseNote) +
                "; source-paper crop requested=13 safe=1 protected=13,68,4,4"
                "; gutter-margin-cleanup-v1 retained: nearby printed material");
  EXPECT_EQ(spread.pages[0].image.cols, 400);
  // Page 2 is blank but still gets the retained note; in the test above, where neither page has a
  // crease, both get the skip note.
  EXPECT_EQ(spread.pages[1].message, "; gutter-margin-cleanup-v1 retained: nearby printed material");
}

TEST(GutterMarginCleanup, CropKeepsPixelsAndGridNodes) {
  GutterSpread spread = gutterSpread();
  // Deliberately wrong, so the 0 expected below shows that the cleanup replaces the value.
  spread.pages[0].invalidFraction = 0.5;
  spread.pages[0].image.at<cv::Vec3b>(10, 0) = {1, 2, 3};
  UVDocResult second = gutterCreaseBandPage(false);
  // Marks the outer edge of page 2. Its crop takes 20 columns from the left, so the pixel moves to
  // 399 - 20 = 379, while page 1 is cut on the right and its mark at column 0 stays put.
  second.image.at<cv::Vec3b>(10, 399) = {4, 5, 6};
  spread.pages[1] = second;
  cleanGutterMargins(spread.pages, spread.masks);

  const UVDocResult& first = spread.pages[0];
  EXPECT_EQ(first.image.cols, 400 - 13);
  EXPECT_EQ(first.coverage.cols, 400 - 13);
  EXPECT_EQ(first.image.at<cv::Vec3b>(10, 0), cv::Vec3b(1, 2, 3));
  EXPECT_EQ(first.invalidFraction, 0);  // the refilled columns went with the crop
  EXPECT_EQ(first.grid.size(), cv::Size(9, 5));
  // The node count is unchanged, but the nodes now span just the remaining columns, 0 to 386.
  EXPECT_NEAR(first.grid.at<cv::Vec2f>(2, 0)[0], 0, 1e-3);
  EXPECT_NEAR(first.grid.at<cv::Vec2f>(2, 8)[0], 386, 1e-3);
  EXPECT_EQ(first.message, std::string(kGutterCreaseNote) +
                               "; source-paper crop requested=13 safe=13"
                               "; gutter-margin-cleanup-v1 applied innerBlankPixels=13"
                               "; printed pixels retained without resampling");

  const UVDocResult& cropped = spread.pages[1];
  EXPECT_EQ(cropped.image.cols, 400 - 20);
  EXPECT_EQ(cropped.image.at<cv::Vec3b>(10, 379), cv::Vec3b(4, 5, 6));
  EXPECT_EQ(cropped.grid.size(), cv::Size(9, 5));
  // Node values still name columns of the uncropped page, so after losing 20 on the left the grid
  // runs from 20 to 399.
  EXPECT_NEAR(cropped.grid.at<cv::Vec2f>(4, 0)[0], 20, 1e-3);
  EXPECT_NEAR(cropped.grid.at<cv::Vec2f>(4, 8)[0], 399, 1e-3);
}

TEST(GutterMarginCleanup, FailureLeavesBothPagesWithTheReason) {
  GutterSpread spread = gutterSpread();
  spread.pages[1] = gutterCreaseBandPage(false);
  spread.pages[1].coverage = cv::Mat(10, 10, CV_32F, cv::Scalar(1));  // cannot follow the crop
  // Page 1 could lose 13 columns by itself, as in the test above, but the failure on page 2 must
  // leave both at 400: the pair is changed together or not at all.
  cleanGutterMargins(spread.pages, spread.masks);
  for (const UVDocResult& page : spread.pages) {
    EXPECT_EQ(page.image.cols, 400);
    EXPECT_NE(page.message.find("; optional gutter cleanup retained original pages: "),
              std::string::npos)
        << page.message;
  }
}

}  // namespace
}  // namespace quendal::bookscan
