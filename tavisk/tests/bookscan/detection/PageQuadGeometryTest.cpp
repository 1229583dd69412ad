/*
 * Small shapes with corners known in advance go through the functions that fit a quad to a page
 * contour, size its output and build the page record. One helper compares corners index by index,
 * so the order top-left, top-right, bottom-right, bottom-left is checked too; another asserts that
 * no contour point falls outside the quad. The last tests cover picking a contour from a mask and
 * quads that leave the image.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "bookscan/detection/PageQuadGeometry.h"

namespace quendal::bookscan {
namespace {

// The contour runs through the centres of the border pixels, so a rectangle 60 wide at x 20 spans
// 20 to 79, not 80.
Contour filledRectangleContour(cv::Rect rect) {
  cv::Mat mask = cv::Mat::zeros(rect.br().y + 10, rect.br().x + 10, CV_8U);
  cv::rectangle(mask, rect, 255, cv::FILLED);
  std::vector<Contour> contours;
  cv::findContours(mask, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  return contours.at(0);
}

// The signed distance is negative outside the polygon; the 1e-3 of slack keeps points on an edge
// from failing through float rounding.
bool encloses(const Quad& quad, const Contour& contour) {
  const std::vector<cv::Point2f> polygon(quad.begin(), quad.end());
  for (const cv::Point& p : contour)
    if (cv::pointPolygonTest(polygon, cv::Point2f(p), true) < -1e-3) return false;
  return true;
}

void expectCorners(const Quad& quad, const Quad& expected) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(quad[i].x, expected[i].x, 1e-3) << "corner " << i;
    EXPECT_NEAR(quad[i].y, expected[i].y, 1e-3) << "corner " << i;
  }
}

TEST(PageQuadGeometry, ARectangleKeepsItsOwnCorners) {
  const Quad quad = fitPageQuad(filledRectangleContour({20, 30, 60, 40}));
  expectCorners(quad, {cv::Point2f(20, 30), {79, 30}, {79, 69}, {20, 69}});
}

TEST(PageQuadGeometry, CornersRunClockwiseFromTheTopLeft) {
  const cv::RotatedRect turned({200, 200}, {220, 120}, 30);
  cv::Point2f points[4];
  turned.points(points);
  Contour contour;
  for (const cv::Point2f& p : points) contour.emplace_back(cvRound(p.x), cvRound(p.y));
  const Quad quad = fitPageQuad(contour);
  double area = 0;
  // Sums to twice the signed area; since y grows downward, a positive sum means the opposite turn
  // from the textbook one.
  for (int i = 0; i < 4; ++i) area += quad[i].cross(quad[(i + 1) % 4]);
  EXPECT_GT(area, 0);  // clockwise on the screen
  for (int i = 1; i < 4; ++i) EXPECT_LE(quad[0].x + quad[0].y, quad[i].x + quad[i].y);
}

TEST(PageQuadGeometry, ATriangleGetsItsMinimumAreaRectangle) {
  const Contour triangle = {{10, 10}, {110, 10}, {60, 90}};
  const Quad quad = fitPageQuad(triangle);
  EXPECT_TRUE(encloses(quad, triangle));
  // Base 100 times height 80 makes the expected area 8000, twice the triangle's own.
  EXPECT_NEAR(std::abs(cv::contourArea(std::vector<cv::Point2f>(quad.begin(), quad.end()))),
              cv::minAreaRect(triangle).size.area(), 1.0);
}

TEST(PageQuadGeometry, ABulgeWidensTheQuadInsteadOfBeingCut) {
  // A curled top edge: a bump of 6 pixels above a 200 x 120 page.
  Contour page = {{0, 10}, {90, 10}, {100, 4}, {110, 10}, {200, 10}, {200, 130}, {0, 130}};
  for (cv::Point& p : page) p += cv::Point(20, 20);
  const Quad quad = fitPageQuad(page);
  EXPECT_TRUE(encloses(quad, page));
  // The shift by 20 puts the top edge at y 30 and the bump's peak at y 24, so both top corners
  // must rise to the peak.
  EXPECT_LE(quad[0].y, 24.01f);
  EXPECT_LE(quad[1].y, 24.01f);
}

TEST(PageQuadGeometry, OutputSizes) {
  EXPECT_EQ(quadOutputSize({cv::Point2f(0, 0), {1, 0}, {1, 1}, {0, 1}}), cv::Size(2, 2));
  EXPECT_EQ(quadOutputSize({cv::Point2f(0, 0), {10.5f, 0}, {10.5f, 4.5f}, {0, 4.5f}}),
            cv::Size(11, 5));  // halves away from zero
  // The longer of two opposite sides counts: 100 against 80.6 for the width, and 50.99 against
  // 41.2 for the height, which rounds to 51.
  EXPECT_EQ(quadOutputSize({cv::Point2f(0, 0), {100, 0}, {90, 50}, {10, 40}}), cv::Size(100, 51));
}

TEST(PageQuadGeometry, PageRecordsAreScaled) {
  const Quad quad = {cv::Point2f(1, 2), {51, 2}, {51, 32}, {1, 32}};
  const PageGeometry page = makePageGeometry(quad, {{1, 2}, {51, 32}}, 2.0);
  EXPECT_EQ(page.quad[2], cv::Point2f(102, 64));
  EXPECT_EQ(page.outline[1], cv::Point2f(102, 64));
  EXPECT_EQ(page.outputWidth, 100);
  EXPECT_EQ(page.outputHeight, 60);
  for (const Polyline& boundary : page.boundaries) EXPECT_TRUE(boundary.empty());
  EXPECT_TRUE(page.creaseMask.empty());
  EXPECT_EQ(page.analysisInnerEdgeIndex, -1);
}

TEST(PageQuadGeometry, LargestMaskContourNeedsMoreThanTheMinimum) {
  cv::Mat mask = cv::Mat::zeros(100, 100, CV_8U);
  cv::rectangle(mask, cv::Rect(10, 10, 11, 11), 255, cv::FILLED);  // contour area 100
  // The comparison is strict: an area equal to the minimum is rejected.
  EXPECT_TRUE(largestMaskContour(mask, 100).empty());
  EXPECT_FALSE(largestMaskContour(mask, 99.5).empty());

  cv::rectangle(mask, cv::Rect(40, 10, 30, 30), 255, cv::FILLED);
  const Contour largest = largestMaskContour(mask, 10);
  EXPECT_EQ(cv::boundingRect(largest), cv::Rect(40, 10, 30, 30));
}

TEST(PageQuadGeometry, LargestMaskContourClosesGapsButLeavesTheCallersMask) {
  cv::Mat mask = cv::Mat::zeros(100, 100, CV_8U);
  cv::rectangle(mask, cv::Rect(10, 10, 40, 40), 255, cv::FILLED);
  cv::rectangle(mask, cv::Rect(51, 10, 40, 40), 255, cv::FILLED);  // a one-pixel gap at x 50
  const Contour joined = largestMaskContour(mask, 10);
  // The blocks cover columns 10 to 49 and 51 to 90, so one joined contour spans 81 columns.
  EXPECT_EQ(cv::boundingRect(joined).width, 81);
  EXPECT_EQ(mask.at<uint8_t>(30, 50), 0);
}

TEST(PageQuadGeometry, QuadsThatLeaveTheImageFallBackToTheBoundingBox) {
  // The fitted quad follows the long top edge and widens upward over the point at (50, 0).
  const Contour poking = {{0, 10}, {50, 0}, {99, 0}, {99, 99}, {0, 99}};
  bool replaced = false;
  const Quad quad = fitQuadInsideImage(poking, {100, 100}, &replaced);
  EXPECT_TRUE(replaced);
  expectCorners(quad, {cv::Point2f(0, 0), {99, 0}, {99, 99}, {0, 99}});

  const Contour inside = filledRectangleContour({20, 30, 60, 40});
  // The flag is still true from the call above, so this also shows that it is written when nothing
  // is replaced.
  EXPECT_EQ(fitQuadInsideImage(inside, {100, 100}, &replaced), fitPageQuad(inside));
  EXPECT_FALSE(replaced);
}

}  // namespace
}  // namespace quendal::bookscan
