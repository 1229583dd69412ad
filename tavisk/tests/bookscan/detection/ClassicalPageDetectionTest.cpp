/*
 * Checks the classical detector on drawn photos of bright paper on a darker table, so the true
 * corners and the spine are known to the pixel. A shadow down the middle of the paper is what
 * turns one region into two pages; without it, or with the wrong proportions or layout, the result
 * is a single page or a refusal. The later tests go below the detector to its parts: the filters
 * that collect page candidates from a mask and an edge image, the overlap of two rectangles, and
 * the search for a mask's edge row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <opencv2/imgproc.hpp>

#include "PageShapes.h"
#include "bookscan/detection/ClassicalPageDetection.h"

namespace quendal::bookscan {
namespace {

using testing::quadCentre;

constexpr const char* kSingleAutomatic =
    "Classical single-page candidate; no reliable spine was found. Confirm the page layout.";

// Bright paper on a darker table; with gutterX >= 0 a shadow runs down the paper there.
cv::Mat paperPhoto(cv::Rect paper, int gutterX, cv::Size size = {960, 720}) {
  cv::Mat grey(size, CV_8U, cv::Scalar(70));
  for (int y = paper.y; y < paper.y + paper.height; ++y)
    for (int x = paper.x; x < paper.x + paper.width; ++x) {
      // The shadow is a bell curve: the paper falls from 225 to 135 at gutterX and is back to
      // about 192 at 14 pixels to either side. Even its darkest part stays well above the table's
      // 70, so the paper remains one region.
      const double shade = gutterX < 0 ? 0 : 90 * std::exp(-std::pow((x - gutterX) / 14.0, 2));
      grey.at<uint8_t>(y, x) = cv::saturate_cast<uint8_t>(225 - shade);
    }
  cv::Mat bgr;
  cv::cvtColor(grey, bgr, cv::COLOR_GRAY2BGR);
  return bgr;
}

// The paper covers columns 100 .. 859 and rows 110 .. 609; a gutter at 480 runs down its middle.
const cv::Rect kSpreadPaper(100, 110, 760, 500);

TEST(ClassicalPageDetection, AUniformImageHasNoPage) {
  const DetectionResult result =
      detectClassical(cv::Mat(720, 960, CV_8UC3, cv::Scalar::all(128)), Layout::Automatic, 1.0);
  EXPECT_FALSE(result.valid);
  EXPECT_EQ(result.method, "classical-opencv");
  EXPECT_EQ(result.message,
            "No reliable page boundary: retain the original and adjust the boundary manually.");
}

TEST(ClassicalPageDetection, SplitsASpreadAtItsShadow) {
  const DetectionResult result =
      detectClassical(paperPhoto(kSpreadPaper, 480), Layout::Automatic, 1.0);
  ASSERT_TRUE(result.valid) << result.message;
  EXPECT_TRUE(result.needsReview);
  EXPECT_FALSE(result.partial);
  EXPECT_EQ(result.method, "classical-opencv-shadow-supported-spine");
  EXPECT_EQ(result.message,
            "Observed page contours and supported spine detected; review before accepting.");
  ASSERT_EQ(result.pages.size(), 2u);
  // The blurred masks reach a pixel or two beyond the paper.
  EXPECT_NEAR(result.pages[0].quad[0].x, 100, 3);
  EXPECT_NEAR(result.pages[0].quad[0].y, 110, 3);
  EXPECT_NEAR(result.pages[1].quad[2].x, 859, 3);
  EXPECT_GE(result.spine.size(), 20u);
  for (const cv::Point2f& p : result.spine) EXPECT_NEAR(p.x, 480, 3);
}

// A spread seen at a slant with a thumb as bright as the paper reaching from the right page's
// outer edge almost to the photo's edge: the right half's own quad would leave the photo, so its
// corners become the half's bounding box, desk included. The split says so instead of passing
// for a clean one.
TEST(ClassicalPageDetection, ASplitWhoseHalfRunsIntoTheDeskIsARisk) {
  const auto slantedSpread = [](bool thumb) {
    cv::Mat grey(720, 960, CV_8U, cv::Scalar(70));
    const std::vector<cv::Point> paper{{100, 110}, {850, 130}, {900, 600}, {80, 620}};
    cv::fillConvexPoly(grey, paper, cv::Scalar(225));
    // The shadow is applied to pixels of exactly 225, which at this point are the paper. The thumb
    // has to be drawn afterwards, or it would be shaded too.
    for (int y = 0; y < grey.rows; ++y)
      for (int x = 0; x < grey.cols; ++x)
        if (grey.at<uint8_t>(y, x) == 225)
          grey.at<uint8_t>(y, x) =
              cv::saturate_cast<uint8_t>(225 - 90 * std::exp(-std::pow((x - 480) / 14.0, 2)));
    if (thumb)
      cv::ellipse(grey, cv::Point(900, 360), cv::Size(50, 16), 0, 0, 360, cv::Scalar(225),
                  cv::FILLED);
    cv::Mat bgr;
    cv::cvtColor(grey, bgr, cv::COLOR_GRAY2BGR);
    return bgr;
  };
  const DetectionResult result = detectClassical(slantedSpread(true), Layout::Automatic, 1.0);
  ASSERT_TRUE(result.valid) << result.message;
  ASSERT_EQ(result.pages.size(), 2u);
  // The right half's box: the thumb's tip is its right side.
  EXPECT_NEAR(result.pages[1].quad[1].x, 950, 3);
  // Equal heights of the two top corners give away an upright box; the paper's own top edge
  // slopes.
  EXPECT_NEAR(result.pages[1].quad[1].y, result.pages[1].quad[0].y, 0.5);
  EXPECT_TRUE(result.needsReview);
  EXPECT_TRUE(result.boundaryRisk);
  EXPECT_EQ(result.message,
            "Observed page contours and supported spine detected; review before accepting. An "
            "in-image analysis enclosure replaces extrapolated crop corners; it is not an "
            "estimate of the true page corners. The observed page outline is retained for review "
            "and masking.");
  // Without the thumb the same slanted paper splits with no risk, so the slant alone is not what
  // raises the flag.
  const DetectionResult clean = detectClassical(slantedSpread(false), Layout::Automatic, 1.0);
  ASSERT_TRUE(clean.valid) << clean.message;
  EXPECT_FALSE(clean.boundaryRisk);
  EXPECT_EQ(clean.message,
            "Observed page contours and supported spine detected; review before accepting.");
}

TEST(ClassicalPageDetection, CoordinatesFollowTheScale) {
  // The scale multiplies the coordinates found in the analysis image: 100 becomes 200 and the
  // spine's 480 becomes 960. The tolerance doubles with them.
  const DetectionResult result =
      detectClassical(paperPhoto(kSpreadPaper, 480), Layout::Automatic, 2.0);
  ASSERT_TRUE(result.valid);
  EXPECT_NEAR(result.pages[0].quad[0].x, 200, 6);
  for (const cv::Point2f& p : result.spine) EXPECT_NEAR(p.x, 960, 6);
}

TEST(ClassicalPageDetection, ARequestedSinglePageIsNeverSplit) {
  const DetectionResult result =
      detectClassical(paperPhoto(kSpreadPaper, 480), Layout::SinglePage, 1.0);
  ASSERT_TRUE(result.valid);
  EXPECT_EQ(result.pages.size(), 1u);
  EXPECT_TRUE(result.spine.empty());
  EXPECT_EQ(result.method, "classical-opencv");
  EXPECT_EQ(result.message, "Classical page boundary; review before accepting.");
}

TEST(ClassicalPageDetection, ATurnedSpreadIsSplitFromItsRectifiedTopLeft) {
  cv::Mat turned;
  // A clockwise turn sends (x, y) to (719 - y, x) in a photo 720 high. Corner 0 stays the spread's
  // own top left, so it is now at the upper right of the photo and the pages lie one above the
  // other.
  cv::rotate(paperPhoto(kSpreadPaper, 480), turned, cv::ROTATE_90_CLOCKWISE);
  const DetectionResult result = detectClassical(turned, Layout::Automatic, 1.0);
  ASSERT_TRUE(result.valid) << result.message;
  ASSERT_EQ(result.pages.size(), 2u);
  // The spread's top-left corner (100, 110) now lies at (609, 100).
  EXPECT_NEAR(result.pages[0].quad[0].x, 609, 2);
  EXPECT_NEAR(result.pages[0].quad[0].y, 100, 2);
  EXPECT_LT(quadCentre(result.pages[0]).y, quadCentre(result.pages[1]).y);
}

TEST(ClassicalPageDetection, OutcomesWithoutASplit) {
  struct Case {
    const char* name;
    cv::Mat photo;
    Layout layout;
    bool valid;
    bool partial;
    const char* message;
  };
  const Case cases[] = {
      {"plain page", paperPhoto(kSpreadPaper, -1), Layout::Automatic, true, false,
       kSingleAutomatic},
      {"spread asked, no spine", paperPhoto(kSpreadPaper, -1), Layout::TwoPageSpread, false, false,
       "A page region was found but no reliable spine: no automatic spread split was applied."},
      {"spread asked at the border", paperPhoto({0, 110, 700, 500}, -1), Layout::TwoPageSpread,
       false, true,
       "A partial page region reaches the photo border, but no reliable spine was found. No "
       "spread split was applied."},
      {"page at the border", paperPhoto({0, 110, 700, 500}, -1), Layout::Automatic, false, true,
       "Detected page reaches the photo border; no reliable complete single-page boundary was "
       "found."},
      // Three times as wide as tall: in neither orientation a spread's proportions.
      {"wide strip", paperPhoto({60, 220, 840, 280}, 480), Layout::Automatic, true, false,
       kSingleAutomatic},
  };
  for (const Case& c : cases) {
    const DetectionResult result = detectClassical(c.photo, c.layout, 1.0);
    EXPECT_EQ(result.valid, c.valid) << c.name;
    EXPECT_EQ(result.partial, c.partial) << c.name;
    EXPECT_EQ(result.message, c.message) << c.name;
    // A partial region is reported through the flag and the message but hands out no page.
    EXPECT_EQ(result.pages.size(), c.valid ? 1u : 0u) << c.name;
    EXPECT_EQ(result.method, "classical-opencv") << c.name;
  }
}

TEST(ClassicalPageDetection, TwoComparableSeparatePagesAreAmbiguous) {
  cv::Mat photo = paperPhoto({100, 150, 320, 420}, -1);
  cv::Mat second = paperPhoto({540, 150, 320, 420}, -1);
  // The brighter pixel wins, which puts both sheets on one table with a gap of 120 columns.
  // Neither is clearly the better candidate.
  cv::max(photo, second, photo);
  const DetectionResult result = detectClassical(photo, Layout::Automatic, 1.0);
  EXPECT_FALSE(result.valid);
  EXPECT_EQ(result.message, "Multiple comparable page regions: choose the book before processing.");
}

// One region of a 200 x 200 image, bright on dark, through the candidate filters.
std::vector<PageCandidate> candidatesOf(cv::Rect region) {
  cv::Mat grey(200, 200, CV_8U, cv::Scalar(50));
  grey(region).setTo(200);
  // The mask and the edge image come from the same drawing, so the filters see a region and its
  // outline that agree.
  cv::Mat mask = grey > 100, edges;
  cv::Canny(grey, edges, 35, 100, 3, false);
  std::vector<PageCandidate> candidates;
  collectPageCandidates(mask, grey, edges, candidates);
  return candidates;
}

TEST(ClassicalPageDetection, CandidateFilters) {
  struct Case {
    const char* name;
    cv::Rect region;
    bool kept;
  };
  // Contours run through pixel centres, so a region 41 wide measures 40; that is why the sizes are
  // one more than the names say. For example 191 by 191 measures 190 * 190 = 36100 of 40000, or 90
  // %, and 171 by 51 measures 170 to 50, or 3.4.
  const Case cases[] = {
      {"short side 40", {50, 50, 41, 101}, true},
      {"short side 39", {50, 50, 40, 101}, false},
      {"90 % of the image", {5, 5, 191, 191}, true},
      {"95 % of the image", {2, 2, 196, 196}, false},
      {"touches the left side", {0, 50, 100, 100}, true},
      {"touches the left and top sides", {0, 0, 100, 100}, false},
      {"long side 3.4 times the short", {10, 50, 171, 51}, false},
  };
  for (const Case& c : cases) {
    const std::vector<PageCandidate> found = candidatesOf(c.region);
    EXPECT_EQ(found.size(), c.kept ? 1u : 0u) << c.name;
  }
  // Both regions have the same size and contrast; only the contact with the left side differs.
  const double inside = candidatesOf({50, 50, 100, 100}).at(0).score;
  const double atSide = candidatesOf({0, 50, 100, 100}).at(0).score;
  EXPECT_GT(inside, atSide);  // a border touch costs 0.12
}

TEST(ClassicalPageDetection, RectangleOverlap) {
  // Shared area over joint area: 50 / (100 + 100 - 50). Rectangles that merely share an edge, as
  // in the next line, score 0.
  EXPECT_DOUBLE_EQ(rectOverlap({0, 0, 10, 10}, {5, 0, 10, 10}), 50.0 / 150.0);
  EXPECT_EQ(rectOverlap({0, 0, 10, 10}, {10, 0, 10, 10}), 0);
  EXPECT_EQ(rectOverlap({0, 0, 10, 10}, {0, 0, 10, 10}), 1);
}

TEST(ClassicalPageDetection, MedianEdgeRows) {
  cv::Mat mask = cv::Mat::zeros(50, 20, CV_8U);
  const int tops[] = {9, 7, 5, 11, 3};  // columns 8 .. 12
  for (int i = 0; i < 5; ++i) mask(cv::Range(tops[i], 40), cv::Range(8 + i, 9 + i)).setTo(255);
  // Columns 8 .. 12 are read around column 10, and the middle of 3, 5, 7, 9, 11 is 7. One ragged
  // column therefore cannot move the edge.
  EXPECT_EQ(medianEdgeRow(mask, 10, MaskSide::top), 7);
  EXPECT_EQ(medianEdgeRow(mask, 10, MaskSide::bottom), 39);
  // Columns 0 .. 4 hold no mask pixel, and -1 reports that there is no edge.
  EXPECT_EQ(medianEdgeRow(mask, 2, MaskSide::top), -1);
  // Empty columns are left out, not counted as 0, and with an even number the larger of the two
  // middle values is taken.
  EXPECT_EQ(medianEdgeRow(mask, 13, MaskSide::top), 11);  // rows 11 and 3 in columns 11 .. 15
}

}  // namespace
}  // namespace quendal::bookscan
