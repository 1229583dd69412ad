/*
 * Builds a mask of glyph-sized ink and reads the vertical ink profile around the sample points of
 * a text row. Pages are drawn from exact rectangles, so pixel counts and row numbers can be worked
 * out by hand. The mask comes first and supplies the median glyph height; the profile step then
 * takes that mask, the row and the list of all rows. One flag switches from a strip around each
 * sample to a single pixel column.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "bookscan/textrows/GlyphMask.h"
#include "bookscan/textrows/GlyphProfiles.h"

namespace quendal::bookscan {
namespace {

cv::Mat glyphProfilePaper() { return cv::Mat(600, 1000, CV_8UC3, cv::Scalar::all(240)); }

// A filled cv::Rect covers exactly width times height pixels, which the size limits tested below
// depend on.
void glyphProfileInk(cv::Mat& page, cv::Rect box) {
  cv::rectangle(page, box, cv::Scalar::all(20), cv::FILLED);
}

// Being masked and being measured are separate decisions: the 60 px and 8 px high boxes enter the
// mask but leave the median at 0. Second boxes touch the first and join its component, giving 3 *
// 9 + 3 = 30 and 50 * 60 + 1 = 3001 pixels.
TEST(GlyphMask, OnlyGlyphSizedComponentsAreMaskedAndMeasured) {
  struct Case {
    const char* name;
    std::vector<cv::Rect> boxes;
    bool masked;
    double medianHeight;
  } cases[] = {
      {"61 high", {{100, 100, 5, 61}}, false, 0},
      {"60 high", {{100, 100, 5, 60}}, true, 0},
      {"81 wide", {{100, 100, 81, 5}}, false, 0},
      {"area 3000", {{100, 100, 50, 60}}, true, 0},
      {"area 3001", {{100, 100, 50, 60}, {150, 100, 1, 1}}, false, 0},
      {"9 high, area 30", {{100, 100, 3, 9}, {103, 100, 1, 3}}, true, 9},
      {"8 high", {{100, 100, 4, 8}}, true, 0},
      {"two pixels", {{100, 100, 2, 1}}, false, 0},
  };
  for (const Case& c : cases) {
    cv::Mat page = glyphProfilePaper();
    for (const cv::Rect& box : c.boxes) glyphProfileInk(page, box);
    const GlyphMask glyphs = buildGlyphMask(page);
    ASSERT_EQ(glyphs.mask.type(), CV_8U);
    EXPECT_EQ(glyphs.mask.at<uint8_t>(101, 101), c.masked ? 1 : 0) << c.name;
    EXPECT_EQ(glyphs.mask.at<uint8_t>(300, 500), 0) << c.name;
    EXPECT_EQ(glyphs.medianGlyphHeight, c.medianHeight) << c.name;
  }
}

// One 8 x 20 glyph at rows 100 to 119 and columns 496 to 503.
struct GlyphProfileScene {
  cv::Mat page = glyphProfilePaper();
  GlyphMask mask;
  // The page member is initialised before this body runs, so the glyph is drawn on finished paper
  // and the mask is built last.
  GlyphProfileScene() {
    glyphProfileInk(page, {496, 100, 8, 20});
    mask = buildGlyphMask(page);
  }
};

TEST(GlyphProfiles, StripLinesFollowTheInkOfTheWindow) {
  const GlyphProfileScene scene;
  const TextRow row{{500, 110}};
  // The row is in its own list of rows but does not bound its window, since the ink is followed
  // from row 100 to row 119.
  const GlyphProfileTrace trace = measureGlyphProfiles(row, scene.mask, {row}, false);
  ASSERT_EQ(trace.inkSums.size(), 1u);
  EXPECT_EQ(trace.inkSums[0], 160);
  EXPECT_DOUBLE_EQ(trace.centroidLine[0].y, 109.5);
  // Each ink row adds 8 pixels. The 12 % mark is 19.2, which two rows (16) miss and the third
  // reaches; the 88 % mark is 140.8, passed by the eighteenth row.
  EXPECT_EQ(trace.upperLine[0].y, 102);  // 24 of 160 ink pixels reach 12 %
  EXPECT_EQ(trace.lowerLine[0].y, 117);  // 144 reach 88 %
  EXPECT_EQ(trace.topLine[0].y, 100);
  EXPECT_EQ(trace.bottomLine[0].y, 119);
  EXPECT_EQ(trace.centroidLine[0].x, 500);
}

TEST(GlyphProfiles, NeighbouringRowsBoundTheWindow) {
  const GlyphProfileScene scene;
  const TextRow row{{500, 110}};
  // A row 14 px above halves its gap: the window starts at row 103.
  const TextRows rows{row, {{300, 96}, {700, 96}}};
  const GlyphProfileTrace trace = measureGlyphProfiles(row, scene.mask, rows, false);
  EXPECT_EQ(trace.topLine[0].y, 103);
  EXPECT_EQ(trace.bottomLine[0].y, 117);  // the same gap below without a row there
  // A row beyond 18 px of the sample's column is no neighbour.
  const TextRows far{row, {{600, 96}, {900, 96}}};
  EXPECT_EQ(measureGlyphProfiles(row, scene.mask, far, false).topLine[0].y, 100);
}

TEST(GlyphProfiles, FaintStripsReportTheSampleAndEmptyColumnsAreDropped) {
  cv::Mat page = glyphProfilePaper();
  glyphProfileInk(page, {100, 100, 8, 20});  // sets the median glyph height
  glyphProfileInk(page, {500, 300, 3, 5});   // 15 ink pixels
  const GlyphMask mask = buildGlyphMask(page);
  const TextRow row{{501, 304}, {700, 304}};
  const GlyphProfileTrace strip = measureGlyphProfiles(row, mask, {row}, false);
  ASSERT_EQ(strip.inkSums.size(), 2u);
  EXPECT_EQ(strip.inkSums[0], 15);
  // The ink fills rows 300 to 304, so a measured centroid would be 302. Getting 304 shows that the
  // sample's own height was used.
  for (const TextRow* line :
       {&strip.centroidLine, &strip.upperLine, &strip.lowerLine, &strip.topLine, &strip.bottomLine})
    EXPECT_EQ((*line)[0].y, 304);
  const GlyphProfileTrace single = measureGlyphProfiles(row, mask, {row}, true);
  // The sample at column 700 meets no ink. Strip mode keeps an entry for it, while single-column
  // mode drops it, so indices of the trace need not match those of the row.
  ASSERT_EQ(single.inkSums.size(), 1u);
  EXPECT_EQ(single.inkSums[0], 5);
  EXPECT_EQ(single.centroidLine.size(), 1u);
  EXPECT_EQ(single.bottomLine[0], cv::Point2d(501, 304));
}

}  // namespace
}  // namespace quendal::bookscan
