/*
 * Exercises the finishing passes on flat synthetic pages, first the spine hairline and outer layer
 * passes alone, then selectSourcePaper, which chains passes over a page set. The spread helpers
 * paint a photo, describe its two pages and sample them, and each test then disturbs one input and
 * compares pixels, coverage and notes. Passes report by appending a note that starts with a
 * semicolon to the page's message, so tests match the exact text when one pass ran and search for
 * it when several did. The bottom scene serves the tests about cropping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "BottomCropScenes.h"
#include "bookscan/finishing/GutterMarginCleanup.h"
#include "bookscan/finishing/OuterPaperLayer.h"
#include "bookscan/finishing/SourcePaperSelection.h"
#include "bookscan/finishing/SpineHairline.h"

namespace quendal::bookscan {
namespace {

// A spread photographed flat: two pages of paper side by side on a dark table, the spine at
// column 500, glyphs away from the gutter.
constexpr int kFinishingSpreadWidth = 1000, kFinishingSpreadHeight = 800;
// The left page covers columns 50 to 499 and the right one 500 to 949, so they meet without a gap
// and fill the 900-pixel sheet painted below.
const cv::Rect kFinishingLeftPage(50, 50, 450, 700), kFinishingRightPage(500, 50, 450, 700);

// Glyphs stand eight to a row, so 30 of them fill three rows and part of a fourth. On the left
// page they end at column 382 and on the right they begin at 580, which keeps them well away from
// lines drawn beside the spine.
cv::Mat finishingSpreadPhoto(int glyphsPerPage) {
  cv::Mat photo(kFinishingSpreadHeight, kFinishingSpreadWidth, CV_8UC3, cv::Scalar(80, 90, 100));
  photo(cv::Rect(50, 50, 900, 700)).setTo(cv::Scalar::all(testing::kBottomScenePaper));
  for (const cv::Rect& page : {kFinishingLeftPage, kFinishingRightPage})
    for (int i = 0; i < glyphsPerPage; ++i)
      cv::rectangle(photo, cv::Rect(page.x + 80 + (i % 8) * 35, page.y + 100 + (i / 8) * 45, 8, 12),
                    cv::Scalar::all(40), cv::FILLED);
  return photo;
}

// One is taken off each size because the outline runs through pixel centres: the right page's
// corners lie at columns 500 and 949, not 950. The quad goes clockwise from the top left.
PageGeometry finishingSpreadGeometry(const cv::Rect& page) {
  const cv::Rect2f r(page.x, page.y, page.width - 1, page.height - 1);
  PageGeometry geometry;
  geometry.outline = testing::bottomSceneRectangle(r);
  geometry.quad = {cv::Point2f(r.x, r.y),
                   {r.x + r.width, r.y},
                   {r.x + r.width, r.y + r.height},
                   {r.x, r.y + r.height}};
  return geometry;
}

DetectionResult finishingSpreadDetection() {
  DetectionResult detection;
  detection.valid = true;
  detection.sourceWidth = kFinishingSpreadWidth;
  detection.sourceHeight = kFinishingSpreadHeight;
  detection.method = "onnx-paper-spine-partition-experimental";
  detection.experimentalPartition = true;
  detection.partitionSpineMean = 0.8;
  detection.partitionSpineSupport = 0.9;
  detection.spine = {cv::Point2f(500, 50), {500, 400}, {500, 749}};
  detection.pages = {finishingSpreadGeometry(kFinishingLeftPage),
                     finishingSpreadGeometry(kFinishingRightPage)};
  return detection;
}

// Lowering leftFrameStart from -0.92 to -0.96 moves just the outer side of the left page's frame,
// so its first columns sample the photo beyond the paper. The right page keeps the default frame
// and serves as the control.
std::vector<UVDocResult> finishingSpreadPages(const cv::Mat& photo,
                                              const DetectionResult& detection,
                                              float leftFrameStart = -0.92f) {
  return {testing::modelFramePage(photo, detection.pages[0], {450, 700},
                                  {leftFrameStart, 0.92f, -0.92f, 0.92f}),
          testing::modelFramePage(photo, detection.pages[1], {450, 700})};
}

// The count of rows the hairline pass examines, leaving out both page ends. For 700 rows the
// bounds 45.5 and 675.5 round to 46 and 676, which gives 630. The rounding must agree with the
// pass, since the tests compare the number as text.
std::string finishingWitnessRows(int rows) {
  const int from = static_cast<int>(std::nearbyint(0.065 * rows));
  const int to = static_cast<int>(std::nearbyint(0.965 * rows));
  return std::to_string(to - from);
}

// Size and type are compared first because cv::norm throws on matrices that differ in either. A
// maximum norm of zero means that no channel of any pixel differs.
bool finishingSamePixels(const cv::Mat& a, const cv::Mat& b) {
  return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}

TEST(SpineHairline, NineteenGlyphsLeaveThePagesUntouched) {
  const cv::Mat photo = finishingSpreadPhoto(19);
  // A real line lies beside the spine, so the low glyph count is what holds the pass back. Such
  // pages do not even get a note, whereas 30 glyphs without a line yield a retained note in the
  // next test.
  cv::line(photo, {497, 50}, {497, 749}, cv::Scalar::all(60), 2);
  const DetectionResult detection = finishingSpreadDetection();
  std::vector<UVDocResult> pages = finishingSpreadPages(photo, detection);
  const std::vector<UVDocResult> before = pages;
  repaintSpineHairline(pages, photo, detection);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(finishingSamePixels(pages[i].image, before[i].image));
    EXPECT_EQ(pages[i].message, before[i].message);
  }
}

TEST(SpineHairline, WithoutAWitnessedLineThePageIsRetained) {
  const cv::Mat photo = finishingSpreadPhoto(30);
  const DetectionResult detection = finishingSpreadDetection();
  std::vector<UVDocResult> pages = finishingSpreadPages(photo, detection);
  // Copying a Mat shares its pixels, so a clone is needed to notice a change made in place.
  const cv::Mat image = pages[0].image.clone();
  repaintSpineHairline(pages, photo, detection);
  EXPECT_EQ(pages[0].message, "; source-spine-hairline-v1 retained: native paper witness rows=0/" +
                                  finishingWitnessRows(700));
  EXPECT_TRUE(finishingSamePixels(pages[0].image, image));
}

TEST(SpineHairline, ALineAlongTheGutterIsRepaintedWithWitnessedPaper) {
  cv::Mat photo = finishingSpreadPhoto(30);
  // Photo columns 496 and 497 lie just left of the spine and become columns 446 and 447 of the
  // left page, which is where the checks below look.
  photo(cv::Rect(496, 50, 2, 700)).setTo(cv::Scalar::all(60));
  const DetectionResult detection = finishingSpreadDetection();
  std::vector<UVDocResult> pages = finishingSpreadPages(photo, detection);
  repaintSpineHairline(pages, photo, detection);
  const std::string applied = "; source-spine-hairline-v1 applied maskPixels=";
  ASSERT_EQ(pages[0].message.rfind(applied, 0), 0u) << pages[0].message;
  EXPECT_NE(pages[0].message.find(" witnessedRows=" + finishingWitnessRows(700) + ";"),
            std::string::npos);
  // The line is gone and the repainted pixels no longer count as sampled.
  cv::Mat grey;
  cv::cvtColor(pages[0].image, grey, cv::COLOR_BGR2GRAY);
  double darkest = 0;
  cv::minMaxLoc(grey(cv::Rect(440, 10, 10, 680)), &darkest);  // the line ends stay vetoed
  EXPECT_GE(darkest, 200);
  // Repainted pixels are filled in rather than read from the photo, so they must lose their
  // coverage and raise the invalid share.
  EXPECT_GT(pages[0].invalidFraction, 0);
  EXPECT_EQ(pages[0].coverage.at<float>(350, 446), 0.0f);
}

TEST(OuterPaperLayer, DarkOuterMarginOfTheLeftPageIsRenderedWhite) {
  const cv::Mat photo = finishingSpreadPhoto(30);
  const DetectionResult detection = finishingSpreadDetection();
  std::vector<UVDocResult> pages = finishingSpreadPages(photo, detection, -0.96f);
  const std::vector<UVDocResult> before = pages;
  selectOuterPaperLayer(pages, photo, detection);
  const std::string note = "; source-outer-layer-selection-v1 pixels=";
  ASSERT_EQ(pages[0].message.rfind(note, 0), 0u) << pages[0].message;
  // The conversion stops at the first character that is not a digit, so text after the count does
  // no harm.
  const int pixels = std::stoi(pages[0].message.substr(note.size()));
  EXPECT_GT(pixels, 0);
  // Only the left margin changed, and exactly the pixels the note counts.
  const int margin = 12;  // max(8, rint(0.025 * 450))
  cv::Mat diff;
  cv::absdiff(pages[0].image, before[0].image, diff);
  cv::cvtColor(diff, diff, cv::COLOR_BGR2GRAY);
  EXPECT_EQ(cv::countNonZero(diff.colRange(margin, diff.cols)), 0);
  // Coverage is the record of what was rendered white: the number of zeros in the margin must
  // equal the note's count.
  EXPECT_EQ(cv::countNonZero(pages[0].coverage.colRange(0, margin) == 0), pixels);
  EXPECT_EQ(pages[1].message, "");
  EXPECT_TRUE(finishingSamePixels(pages[1].image, before[1].image));
}

TEST(OuterPaperLayer, CleanPaperOutsideTheOutlineChangesNothing) {
  cv::Mat photo = finishingSpreadPhoto(30);
  // The strip left of the paper is painted as paper over the photo's full height. Page frame and
  // geometry stay as in the test above, so the dark surroundings are what made that margin count
  // as table.
  photo.colRange(0, 50).setTo(cv::Scalar::all(testing::kBottomScenePaper));
  const DetectionResult detection = finishingSpreadDetection();
  std::vector<UVDocResult> pages = finishingSpreadPages(photo, detection, -0.96f);
  const cv::Mat image = pages[0].image.clone();
  selectOuterPaperLayer(pages, photo, detection);
  EXPECT_EQ(pages[0].message, "");
  EXPECT_TRUE(finishingSamePixels(pages[0].image, image));
}

TEST(SourcePaperSelection, ClassicalDetectionGetsTheGutterCleanupOnly) {
  cv::Mat photo = finishingSpreadPhoto(30);
  // The line by the spine and the wider left frame give both the spine pass and the outer layer
  // pass something to change. Equality with the gutter cleanup alone therefore shows that neither
  // ran for this method.
  photo(cv::Rect(496, 50, 2, 700)).setTo(cv::Scalar::all(60));
  DetectionResult detection = finishingSpreadDetection();
  detection.method = "classical-opencv";
  std::vector<UVDocResult> pages = finishingSpreadPages(photo, detection, -0.96f);
  std::vector<UVDocResult> cleaned = pages;
  cleanGutterMargins(cleaned, {});
  selectSourcePaper(pages, {}, photo, detection);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(pages[i].message, cleaned[i].message);
    EXPECT_TRUE(finishingSamePixels(pages[i].image, cleaned[i].image));
  }
}

TEST(SourcePaperSelection, AFailingSpinePassKeepsThePagesAndTheCropStillRuns) {
  const cv::Mat photo = finishingSpreadPhoto(30);
  const DetectionResult detection = finishingSpreadDetection();
  std::vector<UVDocResult> pages = finishingSpreadPages(photo, detection);
  pages[0].grid = cv::Mat(1, 1, CV_32FC2, cv::Scalar(0, 0));  // the spine pass cannot map it
  selectSourcePaper(pages, {}, photo, detection);
  const std::string retained = "; optional source spine cleanup retained prior: ";
  // The spine pass works on the two pages together, so one bad grid leaves the note on both. The
  // crop judges each page by itself: the first lacks a usable grid, while the second may be cut or
  // kept, so its check stops before the verdict.
  for (const UVDocResult& page : pages)
    EXPECT_NE(page.message.find(retained), std::string::npos) << page.message;
  EXPECT_NE(pages[0].message.find(
                "; source-paper-bottom-crop-v5 retained: missing source grid/support/outline"),
            std::string::npos)
      << pages[0].message;
  EXPECT_NE(pages[1].message.find("; source-paper-bottom-crop-v5 "), std::string::npos)
      << pages[1].message;
}

// A model detection of the bottom scene's photo with the given pages.
DetectionResult bottomSceneDetection(const cv::Mat& photo, std::vector<PageGeometry> pages) {
  // The method must not be the classical one, or selectSourcePaper would stop after the gutter
  // cleanup and never reach the crop.
  DetectionResult detection;
  detection.valid = true;
  detection.method = "onnx-page-spine";
  detection.sourceWidth = photo.cols;
  detection.sourceHeight = photo.rows;
  detection.pages = std::move(pages);
  return detection;
}

TEST(SourcePaperSelection, ABottomCropShortensImageAndCoverageAndKeepsTheGridSize) {
  const cv::Mat photo = testing::bottomScenePhoto();
  const PageGeometry geometry = testing::bottomSceneGeometry();
  std::vector<UVDocResult> pages = {
      testing::subRectanglePage(photo, geometry, testing::kBottomScenePage)};
  const UVDocResult before = pages[0];
  selectSourcePaper(pages, {}, photo, bottomSceneDetection(photo, {geometry}));
  const UVDocResult& page = pages[0];
  const std::string applied = "source-paper-bottom-crop-v5 applied blankRows=";
  const size_t at = page.message.find(applied);
  ASSERT_NE(at, std::string::npos) << page.message;
  const int k = std::stoi(page.message.substr(at + applied.size()));
  EXPECT_GE(k, 3);
  EXPECT_EQ(page.image.rows, before.image.rows - k);
  EXPECT_EQ(page.coverage.size(), page.image.size());
  EXPECT_EQ(page.grid.size(), before.grid.size());
  // The grid keeps spanning the page: its last row now maps to the last kept row.
  const cv::Vec2f last = page.grid.at<cv::Vec2f>(1, 0), old = before.grid.at<cv::Vec2f>(1, 0);
  // Rows are counted from 0 to H - 1, so the span shrinks by (H - k - 1) / (H - 1). With H = 710
  // and k = 40 the last grid row ends at 669/709 of its old distance from the first.
  const cv::Vec2f first = before.grid.at<cv::Vec2f>(0, 0);
  EXPECT_NEAR(
      last[1],
      first[1] + (old[1] - first[1]) * (before.image.rows - k - 1) / (before.image.rows - 1), 1e-5);
  // The crop looks for the table in the last 57 of 710 rows, so the first 600 must come through
  // unchanged.
  EXPECT_TRUE(finishingSamePixels(page.image.rowRange(0, 600), before.image.rowRange(0, 600)));
}

// The two pages of a spread are finished side by side: a page whose mapping fails keeps itself
// with its note, and the other comes out as it does when finished alone.
TEST(SourcePaperSelection, EachPageOfASpreadIsFinishedOnItsOwn) {
  const cv::Mat photo = testing::bottomScenePhoto();
  const PageGeometry geometry = testing::bottomSceneGeometry();
  const UVDocResult page = testing::subRectanglePage(photo, geometry, testing::kBottomScenePage);
  std::vector<UVDocResult> alone = {page};
  selectSourcePaper(alone, {}, photo, bottomSceneDetection(photo, {geometry}));

  const DetectionResult detection = bottomSceneDetection(photo, {geometry, geometry});
  std::vector<UVDocResult> spread = {page, page};
  // A 2 by 2 grid of NaN is not empty, so it passes the check for a missing grid and fails later,
  // when the mapping is found singular. That takes the path where an error is caught and turned
  // into a note.
  spread[0].grid = cv::Mat(2, 2, CV_32FC2, cv::Scalar::all(NAN));
  const cv::Mat unmappable = spread[0].image.clone();
  selectSourcePaper(spread, {}, photo, detection);
  EXPECT_NE(spread[0].message.find(
                "; optional bottom crop retained page: singular bottom-margin source mapping"),
            std::string::npos)
      << spread[0].message;
  EXPECT_TRUE(finishingSamePixels(spread[0].image, unmappable));
  // Text before the first source-paper note is dropped, because a spread can collect other notes
  // than a single page does. The remainder must occur unchanged in the second page's message.
  const std::string note = alone[0].message.substr(alone[0].message.find("; source-paper-"));
  EXPECT_NE(note.find("source-paper-bottom-crop-v5 applied"), std::string::npos) << note;
  EXPECT_NE(spread[1].message.find(note), std::string::npos) << spread[1].message;
  EXPECT_TRUE(finishingSamePixels(spread[1].image, alone[0].image));
  EXPECT_EQ(cv::norm(spread[1].coverage, alone[0].coverage, cv::NORM_INF), 0.0);
}

}  // namespace
}  // namespace quendal::bookscan
