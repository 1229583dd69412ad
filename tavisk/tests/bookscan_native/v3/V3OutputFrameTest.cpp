/*
 * Exercises the crop and frame arithmetic on synthetic paper with an em of 10 px, so each expected
 * margin can be checked by hand. One shared text block goes through cropV3Chart while dark
 * columns, a footer or the side vary. Heading search and outline tracing are called directly with
 * the crop edges that block yields, 50, 56, 312 and 240, so a changed margin has to be carried
 * into those tests as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <opencv2/imgproc.hpp>

#include "bookscan/native/v3/V3OutputFrame.h"

namespace quendal::bookscan::native_spread {
namespace {

constexpr double kFrameEm = 10;

// A text block from x 100 to 300, rows at chart y 100 to 200, on a 400 x 300 paper chart.
V3FrameEvidence blockEvidence(int side) {
  V3FrameEvidence evidence;
  evidence.side = side;
  evidence.em = kFrameEm;
  evidence.threshold = 128;
  evidence.minLeft = 100;
  evidence.maxRight = 300;
  evidence.span = 200;
  evidence.firstPosition = 100;
  evidence.lastPosition = 200;
  evidence.lastTarget = 150;
  return evidence;
}

cv::Mat paper(int width = 400) { return cv::Mat(300, width, CV_8UC1, cv::Scalar(220)); }

cv::Mat fullCoverage(int width = 400) { return cv::Mat(300, width, CV_8UC1, cv::Scalar(255)); }

// Ink at 30 lies below the evidence's threshold of 128 and the paper at 220 above it, so only
// painted columns count as dark.
void darkColumn(cv::Mat& gray, int x) { gray.col(x).setTo(30); }

TEST(V3OutputFrame, TheNarrowMarginStopsBeforeTheNearestDarkColumn) {
  struct Case {
    const char* name;
    int side;
    int width;
    std::vector<int> columns;
    bool shadedColumns;  // dark only where coverage is below 250
    // Side 1 has 5 em on the left (100 - 50) and 1.2 em on the right (300 + 12 = 312); side 2 has
    // 5 em on the right. A column at 305 pulls the right edge to 303.5, while one at 313 is
    // already outside. On side 2 the column nearer the text decides: 93 gives 95.5, though 89
    // alone gives 91.5.
    double cropLeft, cropRight;
  } cases[] = {
      {"side 1, clear", 1, 400, {}, false, 50, 312},
      {"side 1, narrow chart", 1, 310, {}, false, 50, 308},
      {"side 1, column 0.5 em right", 1, 400, {305}, false, 50, 303.5},
      {"side 1, column past the margin", 1, 400, {313}, false, 50, 312},
      {"side 1, unsupported column", 1, 400, {305}, true, 50, 312},
      {"side 2, two columns", 2, 400, {89, 93}, false, 95.5, 350},
      {"side 2, far column", 2, 400, {89}, false, 91.5, 350},
  };
  for (const Case& c : cases) {
    cv::Mat gray = paper(c.width), coverage = fullCoverage(c.width);
    for (const int x : c.columns) {
      darkColumn(gray, x);
      // The column stays dark in gray, so its low coverage is the sole reason it leaves the margin
      // alone.
      if (c.shadedColumns) coverage.col(x).setTo(249);
    }
    const V3ChartFrame frame = cropV3Chart(blockEvidence(c.side), gray, coverage);
    EXPECT_DOUBLE_EQ(frame.cropLeft, c.cropLeft) << c.name;
    EXPECT_DOUBLE_EQ(frame.cropRight, c.cropRight) << c.name;
    // 4.4 em above the first row: 100 - 44.
    EXPECT_DOUBLE_EQ(frame.cropTop, 56) << c.name;
    EXPECT_DOUBLE_EQ(frame.cropBottom, 240) << c.name;  // 4 em below the last row
    const double left = c.side == 1 ? 55 : 30;
    EXPECT_EQ(frame.left, left) << c.name;
    // Chart x 100 lands on output x left, so the crop's right edge lands on 312 + 55 - 100 = 267
    // and the width is 268. The limit of 285 is the 200 px span plus 55 and 30.
    EXPECT_EQ(frame.width, std::min<int>(std::floor(frame.cropRight + left - 100) + 1, 285))
        << c.name;
    EXPECT_EQ(frame.height, 190) << c.name;  // 4 em below the last target
  }
}

TEST(V3OutputFrame, AFooterTakesTheNarrowerBottomMargin) {
  V3FrameEvidence evidence = blockEvidence(1);
  evidence.footerCentre = 230;
  evidence.footerTarget = 181;
  const V3ChartFrame frame = cropV3Chart(evidence, paper(), fullCoverage());
  // With a footer the margin is 2.2 em below its centre, 230 + 22; the height below uses the
  // footer's target in the same way, 181 + 22 = 203.
  EXPECT_DOUBLE_EQ(frame.cropBottom, 252);
  EXPECT_EQ(frame.height, 203);
}

TEST(V3OutputFrame, HeadingTopLiesAboveTheFirstHeadingComponent) {
  cv::Mat gray = paper();
  const cv::Mat coverage = fullCoverage();
  // Blank paper returns the crop top that was passed in.
  EXPECT_EQ(findHeadingTop(gray, coverage, 100, 300, 50, 312, 56, kFrameEm), 56);
  cv::rectangle(gray, cv::Rect(150, 40, 60, 8), cv::Scalar(30), cv::FILLED);
  // 1.25 em above the bar's top: 40 - 12.5.
  EXPECT_NEAR(findHeadingTop(gray, coverage, 100, 300, 50, 312, 56, kFrameEm), 27.5, 1);
  // A heading near the chart's top takes the frame up to chart y 1.
  cv::Mat high = paper();
  cv::rectangle(high, cv::Rect(150, 12, 60, 8), cv::Scalar(30), cv::FILLED);
  EXPECT_EQ(findHeadingTop(high, coverage, 100, 300, 50, 312, 56, kFrameEm), 1);
  // A mark too short for a heading is not one.
  cv::Mat dot = paper();
  cv::rectangle(dot, cv::Rect(150, 40, 12, 8), cv::Scalar(30), cv::FILLED);
  EXPECT_EQ(findHeadingTop(dot, coverage, 100, 300, 50, 312, 56, kFrameEm), 56);
}

TEST(V3OutputFrame, SourceOutlineRunsClockwiseAndCloses) {
  cv::Mat map(300, 400, CV_32FC2);
  // The two axes get different factors, so swapped coordinates would show in the corner values.
  for (int y = 0; y < map.rows; ++y)
    for (int x = 0; x < map.cols; ++x) map.at<cv::Vec2f>(y, x) = {x + 7.0f, 2.0f * y};
  V3ChartFrame frame;
  frame.cropLeft = 50;
  frame.cropTop = 56;
  frame.cropRight = 312;
  frame.cropBottom = 240;
  const std::vector<cv::Point2d> outline = traceSourceOutline(map, frame);
  // Four sides of 241 points, each including both its corners.
  ASSERT_EQ(outline.size(), 964u);
  EXPECT_EQ(outline.front(), cv::Point2d(57, 112));
  EXPECT_EQ(outline.back(), outline.front());
  EXPECT_EQ(outline[240], outline[241]);  // the top-right corner, twice
  EXPECT_EQ(outline[241], cv::Point2d(319, 112));
  // Index 482 starts the third side at the bottom-right corner, chart (312, 240).
  EXPECT_EQ(outline[482], cv::Point2d(319, 480));
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
