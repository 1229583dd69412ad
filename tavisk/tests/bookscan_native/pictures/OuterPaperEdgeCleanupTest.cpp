// Outer paper edge cleanup: the strip and edge-line band sizes, the page block's band found on
// either page, what is never masked (blank paper, protected pictures, uncovered pixels), the two
// fills and the refusal of malformed inputs.

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "bookscan/native/pictures/OuterPaperEdgeCleanup.h"

namespace quendal::bookscan::native_spread {
namespace {

// Builds flat grey pages with a dark band, line or stroke at a known place and checks which pixels
// the cleanup masks and how the fills repaint them. The photo, an identity map and a full coverage
// go into the cleanup, which returns a strip along the outer side of the page, a mask in the
// strip's own coordinates and the count of masked pixels. Because the map is the identity, page
// and photo coordinates agree and the expected columns can be read off the drawing. The fill tests
// bypass the detection with a hand-made cleanup, so they depend only on the strip and mask they
// set.
cv::Mat outerEdgeIdentityMap(cv::Size size) {
  cv::Mat map(size, CV_32FC2);
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) map.at<cv::Vec2f>(y, x) = cv::Vec2f(x, y);
  return map;
}

// A page of paper grey 220 whose outer `band` columns are the page block's dark edges (90).
cv::Mat pageBlockPhoto(cv::Size size, int band, bool rightPage) {
  cv::Mat page(size, CV_8UC3, cv::Scalar::all(220));
  // A band of 0 leaves blank paper, on which the tests then draw their own marks or expect an
  // empty mask.
  if (band > 0)
    page(cv::Rect(rightPage ? size.width - band : 0, 0, band, size.height))
        .setTo(cv::Scalar::all(90));
  return page;
}

// The three images share one size. Coverage is 255 everywhere until a test lowers it, so by
// default no pixel is held back for lack of it.
struct OuterEdgePage {
  cv::Mat photo;
  cv::Mat map;
  cv::Mat coverage;
};

OuterEdgePage outerEdgePage(cv::Size size, int band, bool rightPage) {
  return {pageBlockPhoto(size, band, rightPage), outerEdgeIdentityMap(size),
          cv::Mat(size, CV_8UC1, cv::Scalar(255))};
}

OuterEdgeCleanup cleanupOf(const OuterEdgePage& page, bool rightPage,
                           const cv::Mat& pictures = cv::Mat()) {
  // The fifth argument stays empty in all tests that go through this helper; only the malformed
  // input test passes something there.
  return outerPaperEdgeCleanup(page.photo, page.map, page.coverage, pictures, cv::Mat(), rightPage);
}

// The mask's columns on a row, counted from the page's outer side.
int maskedFromOuterSide(const OuterEdgeCleanup& cleanup, int row, bool rightPage) {
  const cv::Mat maskRow = cleanup.mask.row(row);
  int count = 0;
  // The count ends at the innermost masked column, gaps included: columns 0, 1 and 5 give 6, while
  // countNonZero gives 3. Comparing the two therefore shows whether the run is unbroken.
  for (int k = 0; k < maskRow.cols; ++k)
    if (maskRow.at<uchar>(rightPage ? maskRow.cols - 1 - k : k)) count = k + 1;
  return count;
}

TEST(OuterPaperEdgeCleanup, SmallPagesAreLeftAlone) {
  // One size is a column too narrow and the other a row too low. Both have a 60-column band that
  // would otherwise be masked, and a width of 400 does get a strip in the next test.
  for (const cv::Size size : {cv::Size(399, 800), cv::Size(800, 499)}) {
    const OuterEdgeCleanup cleanup = cleanupOf(outerEdgePage(size, 60, false), false);
    EXPECT_EQ(cleanup.strip, cv::Rect()) << size;
    EXPECT_TRUE(cleanup.mask.empty());
    EXPECT_EQ(cleanup.pixels, 0);
  }
}

TEST(OuterPaperEdgeCleanup, StripSizes) {
  struct Case {
    int width;
    int strip;
  } cases[] = {{2000, 279}, {500, 104}, {400, 92}, {3000, 279}};
  // The strip widens with the page, from 92 columns at 400 to 104 at 500, and then stops growing:
  // 2000 and 3000 both give 279.
  for (const Case& c : cases) {
    for (const bool rightPage : {false, true}) {
      const OuterEdgeCleanup cleanup =
          cleanupOf(outerEdgePage({c.width, 600}, 0, rightPage), rightPage);
      // The strip takes the full height and touches the outer side, so on a right page of 500
      // columns it starts at 500 - 104 = 396.
      EXPECT_EQ(cleanup.strip, cv::Rect(rightPage ? c.width - c.strip : 0, 0, c.strip, 600))
          << c.width;
      EXPECT_EQ(cleanup.mask.size(), cleanup.strip.size());
      EXPECT_EQ(cleanup.pixels, 0) << "blank paper has no edge";
    }
  }
}

// A top sheet's edge line two columns wide at `column` over rows 150..349, with the page
// block's lighter grey outside it: too short for the seam, long enough for the line.
TEST(OuterPaperEdgeCleanup, EdgeLineBandWidth) {
  struct Case {
    int width;
    int column;
    int pixels;
  } cases[] = {
      {2000, 103, 400}, {2000, 104, 200}, {2000, 105, 0},  // the band's 131 columns less 27
      {500, 24, 400},   {500, 25, 200},   {500, 26, 0},    // 52 less 27
  };
  // The last column that can be masked is 131 - 27 = 104 on the wide page. A line at 103 covers
  // 103 and 104 and is masked whole (2 * 200 pixels), one at 104 loses its inner column, and one
  // at 105 is out of reach. On the narrow page the limit is 52 - 27 = 25.
  for (const Case& c : cases) {
    OuterEdgePage page = outerEdgePage({c.width, 600}, 0, false);
    page.photo(cv::Rect(0, 150, c.column, 200)).setTo(cv::Scalar::all(180));
    page.photo(cv::Rect(c.column, 150, 2, 200)).setTo(cv::Scalar::all(150));
    const OuterEdgeCleanup cleanup = cleanupOf(page, false);
    EXPECT_EQ(cleanup.pixels, c.pixels) << c.width << " " << c.column;
    // All masked pixels lie in the line itself, so the lighter grey outside it is left alone.
    EXPECT_EQ(cv::countNonZero(cleanup.mask.colRange(c.column, c.column + 2)), c.pixels);
  }
}

TEST(OuterPaperEdgeCleanup, PageBlockBandOnEitherSide) {
  for (const bool rightPage : {false, true}) {
    SCOPED_TRACE(rightPage ? "right page" : "left page");
    const OuterEdgeCleanup cleanup = cleanupOf(outerEdgePage({800, 600}, 60, rightPage), rightPage);
    ASSERT_GT(cleanup.pixels, 0);
    EXPECT_EQ(cleanup.pixels, cv::countNonZero(cleanup.mask));
    // The first and last rows are included because the mask has to reach the page's ends. The
    // drawn band is 60 columns wide, and the bounds leave room for a seam found slightly off it.
    for (const int row : {0, 100, 300, 599}) {
      const int masked = maskedFromOuterSide(cleanup, row, rightPage);
      EXPECT_GE(masked, 55) << row;
      EXPECT_LE(masked, 70) << row;
      EXPECT_EQ(cv::countNonZero(cleanup.mask.row(row)), masked) << "one run from the outer side";
    }
  }
}

TEST(OuterPaperEdgeCleanup, ProtectedAndUncoveredPixelsStay) {
  OuterEdgePage page = outerEdgePage({800, 600}, 60, false);
  // A value of 15 is one below the lowest coverage that may be masked.
  page.coverage(cv::Rect(0, 200, 30, 50)).setTo(15);
  cv::Mat pictures = cv::Mat::zeros(page.photo.size(), CV_8UC1);
  pictures(cv::Rect(40, 400, 100, 60)).setTo(255);
  const OuterEdgeCleanup cleanup = cleanupOf(page, false, pictures);
  ASSERT_GT(cleanup.pixels, 0);
  EXPECT_EQ(cv::countNonZero(cleanup.mask(cv::Rect(0, 200, 30, 50))), 0) << "coverage below 16";
  // The hole protects its own pixels only: the rest of the band on the same rows is still masked.
  EXPECT_GT(cv::countNonZero(cleanup.mask(cv::Rect(30, 200, 30, 50))), 0);
  // The picture fills rows 400 to 459, and the protection reaches 8 rows beyond it on both sides,
  // 392 to 467. It holds across the whole strip, including columns 0 to 39, where there is no
  // picture.
  EXPECT_EQ(cv::countNonZero(cleanup.mask.rowRange(392, 468)), 0) << "rows beside the picture";
  EXPECT_GT(cv::countNonZero(cleanup.mask.row(380)), 0);
}

TEST(OuterPaperEdgeCleanup, TextJustInsideTheSeamStays) {
  OuterEdgePage page = outerEdgePage({800, 600}, 60, false);
  // The stroke starts 5 columns inside the band's edge at column 60, close enough to be taken for
  // part of it.
  page.photo(cv::Rect(65, 300, 20, 3)).setTo(cv::Scalar::all(60));  // a stroke beside the seam
  const OuterEdgeCleanup cleanup = cleanupOf(page, false);
  ASSERT_GT(cleanup.pixels, 0);
  // The stroke covers rows 300 to 302, and the rows stay unmasked from 4 above it to 4 below it.
  // Rows 250 and 350 show that the band is still masked elsewhere.
  EXPECT_EQ(cv::countNonZero(cleanup.mask.rowRange(296, 307)), 0);
  EXPECT_GT(cv::countNonZero(cleanup.mask.row(250)), 0);
  EXPECT_GT(cv::countNonZero(cleanup.mask.row(350)), 0);
}

// A cleanup of the 5 outermost columns of a 24-column strip, on rows 1 and 2, at the left or
// right side of a 48-column page.
OuterEdgeCleanup handMadeCleanup(bool rightPage) {
  OuterEdgeCleanup cleanup;
  cleanup.strip = cv::Rect(rightPage ? 24 : 0, 0, 24, 4);
  cleanup.mask = cv::Mat::zeros(4, 24, CV_8UC1);
  // Mask columns count from the strip, not the page: on the right, 19 to 23 in a strip that starts
  // at 24 are page columns 43 to 47.
  cleanup.mask(cv::Rect(rightPage ? 19 : 0, 1, 5, 2)).setTo(255);
  cleanup.pixels = 10;
  return cleanup;
}

TEST(OuterPaperEdgeCleanup, ToneFillSetsWholeBilevelBlocks) {
  // Scale 0 stands for a page without a bilevel image; otherwise each tone pixel corresponds to a
  // block of scale x scale bits.
  for (const int scale : {0, 2, 4, 8}) {
    for (const bool rightPage : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "scale " << scale << (rightPage ? " right" : " left"));
      const OuterEdgeCleanup cleanup = handMadeCleanup(rightPage);
      ToneAndBilevel pages{cv::Mat(4, 48, CV_8UC1, cv::Scalar(40)), cv::Mat()};
      // The paper beside the mask, 6 to 14 columns inward.
      const int paperFrom = rightPage ? 29 : 10;
      pages.tone(cv::Rect(paperFrom, 0, 9, 4)).setTo(200);
      pages.tone.at<uchar>(1, rightPage ? 47 : 0) = 250;  // masked and lighter: kept
      // Eight pixels are packed into a byte and the row length is rounded up, so 48 columns at
      // scale 2 take 12 bytes.
      if (scale > 0) pages.bilevel = cv::Mat::zeros(4 * scale, (48 * scale + 7) / 8, CV_8UC1);
      fillOuterEdgeTone(cleanup, rightPage, pages, scale);
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 48; ++x) {
          const bool masked = (y == 1 || y == 2) && (rightPage ? x >= 43 : x < 5);
          const int tone = pages.tone.at<uchar>(y, x);
          if (x >= paperFrom && x < paperFrom + 9)
            EXPECT_EQ(tone, 200);
          else if (masked)
            EXPECT_EQ(tone, y == 1 && x == (rightPage ? 47 : 0) ? 250 : 200) << y << "," << x;
          else
            EXPECT_EQ(tone, 40) << y << "," << x;
        }
      }
      if (scale == 0) continue;
      for (int r = 0; r < pages.bilevel.rows; ++r)
        for (int column = 0; column < 48 * scale; ++column) {
          const int y = r / scale;
          const int x = column / scale;
          const bool masked = (y == 1 || y == 2) && (rightPage ? x >= 43 : x < 5);
          // The leftmost pixel is the highest bit of its byte, and a set bit is white. The block
          // under the pixel kept at 250 must turn white as well, because the bilevel fill follows
          // the mask and not the tone.
          const bool white = pages.bilevel.at<uchar>(r, column / 8) & (0x80 >> (column % 8));
          EXPECT_EQ(white, masked) << r << "," << column;
        }
    }
  }
}

TEST(OuterPaperEdgeCleanup, ColourFillPaintsThePaperBeside) {
  for (const bool rightPage : {false, true}) {
    const OuterEdgeCleanup cleanup = handMadeCleanup(rightPage);
    cv::Mat image(4, 48, CV_8UC3, cv::Scalar(10, 20, 30));
    const int innermost = rightPage ? 43 : 4;
    const int side = rightPage ? -1 : 1;
    // The paper colour lies 7 to 17 columns inward of the mask, columns 11 to 21 on the left page
    // and 26 to 36 on the right. That differs from the range used for the tone fill.
    for (int d = 7; d <= 17; ++d) image.col(innermost + side * d).setTo(cv::Scalar(100, 150, 201));
    cv::Mat expected = image.clone();
    expected(cv::Rect(rightPage ? 43 : 0, 1, 5, 2)).setTo(cv::Scalar(100, 150, 201));
    fillOuterEdgeColour(cleanup, rightPage, image);
    // A largest difference of 0 over the whole image also proves that nothing outside the mask was
    // touched.
    EXPECT_EQ(cv::norm(image, expected, cv::NORM_INF), 0) << rightPage;
  }
}

TEST(OuterPaperEdgeCleanup, RefusesMalformedInputs) {
  const OuterEdgePage page = outerEdgePage({800, 600}, 60, false);
  const cv::Mat grey(page.photo.size(), CV_8UC1, cv::Scalar(200));
  const cv::Mat smallMask = cv::Mat::zeros(10, 10, CV_8UC1);
  const cv::Mat doubleMap(page.map.size(), CV_64FC2, cv::Scalar::all(0));
  // Each call spoils a single argument: the photo's channels, the map's depth, or the size of one
  // of the three masks. Empty masks in the fourth and fifth places are valid, as the tests above
  // pass them.
  EXPECT_THROW(outerPaperEdgeCleanup(grey, page.map, page.coverage, {}, {}, false),
               std::invalid_argument);
  EXPECT_THROW(outerPaperEdgeCleanup(page.photo, doubleMap, page.coverage, {}, {}, false),
               std::invalid_argument);
  EXPECT_THROW(outerPaperEdgeCleanup(page.photo, page.map, smallMask, {}, {}, false),
               std::invalid_argument);
  EXPECT_THROW(outerPaperEdgeCleanup(page.photo, page.map, page.coverage, smallMask, {}, false),
               std::invalid_argument);
  EXPECT_THROW(outerPaperEdgeCleanup(page.photo, page.map, page.coverage, {}, smallMask, true),
               std::invalid_argument);
  // The strip of the right page spans columns 24 to 47, which a page of 20 columns does not have.
  ToneAndBilevel pages{cv::Mat(4, 20, CV_8UC1, cv::Scalar(40)), cv::Mat()};
  EXPECT_THROW(fillOuterEdgeTone(handMadeCleanup(true), true, pages, 0), std::invalid_argument)
      << "a tone page without the strip";
  // Eight rows of 12 bytes fit the 48 x 4 page at scale 2. At the scale of 4 passed below, 16 rows
  // of 24 bytes would be needed.
  ToneAndBilevel wrongScale{cv::Mat(4, 48, CV_8UC1, cv::Scalar(40)),
                            cv::Mat::zeros(8, 12, CV_8UC1)};
  EXPECT_THROW(fillOuterEdgeTone(handMadeCleanup(false), false, wrongScale, 4),
               std::invalid_argument);
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
