/*
 * Checks how initializeSharedGutter gives two facing pages one common inner edge near the spine.
 * Unsuitable input is passed over without a message, inconsistent edges add a rejection and ask
 * for review, and a gutter that loses ink or folds the surface is dropped with its reason in the
 * message. ScriptedBookStages lets a test force those last two failures on an otherwise good
 * spread. bendEdgeEnd is tested separately.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScriptedBookStages.h"
#include "bookscan/preparation/SharedGutter.h"

namespace quendal::bookscan {
namespace {

using testing::ScriptedBookStages;
using testing::straightEdge;

constexpr const char* kSharedGutterRejected =
    " Shared gutter initialization lacks consistent source support; review both inner edges.";
constexpr const char* kSharedGutterApplied =
    " Both physical pages initialized with one source-supported shared gutter.";

// Two pages meeting on x = 200 over rows 10 .. 10 + innerLength, with fitted edges, and a
// spine of the given point count along the same line.
DetectionResult gutterSpread(float innerLength, int spinePoints = 9) {
  DetectionResult detection;
  detection.valid = true;
  const float bottom = 10 + innerLength;
  const float lefts[] = {20, 200};
  for (float left : lefts) {
    PageGeometry page;
    // Corners run clockwise from the top left, so boundary 1 is the right edge going down and
    // boundary 3 the left edge going up. The gutter is therefore boundary 1 of the first page and
    // boundary 3 of the second.
    page.quad = {cv::Point2f(left, 10), {left + 180, 10}, {left + 180, bottom}, {left, bottom}};
    for (int j = 0; j < 4; ++j)
      page.boundaries[j] = straightEdge(page.quad[j], page.quad[(j + 1) % 4], 9);
    detection.pages.push_back(page);
  }
  detection.spine = straightEdge({200, 10}, {200, bottom}, spinePoints);
  return detection;
}

std::string addedText(const DetectionResult& detection) { return detection.message; }

TEST(SharedGutter, GateAndConsistencyDecideTheOutcome) {
  const cv::Mat source(300, 400, CV_8UC3, cv::Scalar::all(200));
  struct Case {
    const char* name;
    DetectionResult detection;
    const char* message;
  };
  DetectionResult spineOutside = gutterSpread(200);
  // Point 4 is the middle one of 9. Columns end at 399, so x = 400 is just outside the photo.
  spineOutside.spine[4].x = 400;
  DetectionResult shiftedTop = gutterSpread(200);
  shiftedTop.pages[1].boundaries[3].back().x += 20;  // 0.1 x S from the first page's corner
  const Case cases[] = {
      {"spine of 3 points", gutterSpread(200, 3), ""},
      {"spine of 8193 points", gutterSpread(200, 8193), ""},
      {"spine point at x = width", spineOutside, ""},
      {"inner edges of 7.9 pixels", gutterSpread(7.9f), kSharedGutterRejected},
      {"inner edges of 8.0 pixels", gutterSpread(8.0f), kSharedGutterApplied},
      {"top corners too far apart", shiftedTop, kSharedGutterRejected},
      {"consistent spread", gutterSpread(200), kSharedGutterApplied},
  };
  const ScriptedBookStages stages;
  for (const Case& c : cases) {
    DetectionResult detection = c.detection;
    initializeSharedGutter(stages, source, detection);
    EXPECT_EQ(addedText(detection), c.message) << c.name;
    const bool rejected = std::string(c.message) == kSharedGutterRejected;
    EXPECT_EQ(detection.needsReview && detection.boundaryRisk, rejected) << c.name;
    // Only an applied gutter may alter the edges; after the other outcomes the first page must be
    // as it was.
    if (std::string(c.message) != kSharedGutterApplied) {
      EXPECT_EQ(detection.pages[0].boundaries, c.detection.pages[0].boundaries) << c.name;
    }
  }
}

TEST(SharedGutter, SuccessJoinsBothPagesOnOneLine) {
  const cv::Mat source(300, 400, CV_8UC3, cv::Scalar::all(200));
  DetectionResult detection = gutterSpread(200);
  // Puts this corner at (197, 210) against (200, 210) on the second page. The 3 pixel gap is still
  // accepted, and the spine's end at (200, 210) decides for the second page's corner.
  detection.pages[0].boundaries[1].back().x -= 3;  // the first page's bottom corner is off
  initializeSharedGutter(ScriptedBookStages(), source, detection);
  const Polyline& right = detection.pages[0].boundaries[1];
  const Polyline& left = detection.pages[1].boundaries[3];
  // std::equal below reads as many points from the left edge as the right one has, so the sizes
  // must match first.
  ASSERT_EQ(right.size(), left.size());
  EXPECT_TRUE(std::equal(right.begin(), right.end(), left.rbegin()));
  EXPECT_EQ(right.back(), cv::Point2f(200, 210));  // the corner nearer the spine
  // The top and bottom edges must meet the new gutter exactly at its ends, or the page boundaries
  // would no longer close.
  EXPECT_EQ(detection.pages[0].boundaries[0].back(), right.front());
  EXPECT_EQ(detection.pages[1].boundaries[0].front(), right.front());
  EXPECT_EQ(detection.pages[0].boundaries[2].front(), right.back());
  EXPECT_EQ(detection.pages[1].boundaries[2].back(), right.back());
}

TEST(SharedGutter, PageThatLosesInkKeepsThePair) {
  const cv::Mat source(300, 400, CV_8UC3, cv::Scalar::all(200));
  ScriptedBookStages stages;
  // Only the second page starts at x = 200, so it alone loses ink; the first, at x = 20, reports
  // none.
  stages.inkLoss = [](const PageGeometry& page) { return page.quad[0].x == 200 ? 0.0021 : 0.0; };
  DetectionResult detection = gutterSpread(200);
  const DetectionResult before = detection;
  initializeSharedGutter(stages, source, detection);
  EXPECT_EQ(detection.message,
            " Shared gutter kept for review: Shared gutter page 2 would exclude credible source ink"
            " fraction 0.002100");
  EXPECT_TRUE(detection.needsReview && detection.boundaryRisk);
  EXPECT_EQ(detection.pages[1].boundaries, before.pages[1].boundaries);
}

TEST(SharedGutter, FoldingSurfaceKeepsThePair) {
  const cv::Mat source(300, 400, CV_8UC3, cv::Scalar::all(200));
  ScriptedBookStages stages;
  // The exception must not leave initializeSharedGutter; its text becomes the reason in the
  // message.
  stages.composeCheck = [](const BookPageSurface&) {
    throw std::runtime_error("Boundary surface folds");
  };
  DetectionResult detection = gutterSpread(200);
  initializeSharedGutter(stages, source, detection);
  EXPECT_EQ(detection.message, " Shared gutter kept for review: Boundary surface folds");
}

TEST(SharedGutter, BendMovesTheEndAndLeavesTheFarEnd) {
  Polyline edge = straightEdge({0, 0}, {10, 0}, 3);
  // The back end moves by 4 in y, and the middle point, halfway along, by 4 x 0.5 = 2.
  bendEdgeEnd(edge, {10, 4}, true);
  EXPECT_EQ(edge[0], cv::Point2f(0, 0));
  EXPECT_FLOAT_EQ(edge[1].y, 2.0f);  // smoothstep(0.5) = 0.5
  EXPECT_EQ(edge[2], cv::Point2f(10, 4));
  // One point has no length to measure a fraction along, so it must simply land on the target.
  Polyline single = {cv::Point2f(1, 1)};
  bendEdgeEnd(single, {5, 5}, false);
  EXPECT_EQ(single[0], cv::Point2f(5, 5));
}

}  // namespace
}  // namespace quendal::bookscan
