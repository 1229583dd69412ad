/*
 * Checks how chooseCommonPageSampling picks the output size of the pages in a detection. The ratio
 * comes either from the output size the page already has or from its measured edges, and the
 * height then follows from the pixel limit and the tallest page. The pages are synthetic
 * rectangles and the stages are scripted, so an empty photo is enough.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ScriptedBookStages.h"
#include "bookscan/preparation/CommonPageSampling.h"

namespace quendal::bookscan {
namespace {

using testing::ScriptedBookStages;
using testing::straightEdge;

// A page whose physical edges measure width x height pixels, with the given output size.
PageGeometry samplingPage(float width, float height, int outputWidth, int outputHeight) {
  PageGeometry page;
  page.quad = {cv::Point2f(0, 0), {width, 0}, {width, height}, {0, height}};
  // Edge j runs from corner j to the next one: 0 is the top, 1 the right, 2 the bottom and 3 the
  // left.
  for (int j = 0; j < 4; ++j) page.boundaries[j] = straightEdge(page.quad[j], page.quad[(j + 1) % 4]);
  page.outputWidth = outputWidth;
  page.outputHeight = outputHeight;
  return page;
}

struct AspectCase {
  const char* name;
  int outputWidth, outputHeight;
  int64_t pixelLimit;
  int expectedWidth, expectedHeight;
};

TEST(CommonPageSampling, SizeFollowsKeptAspectWithinLimits) {
  // The height is sqrt(limit / ratio), capped by the page's own height. For 5 x 4 the ratio is
  // 1.25, sqrt(5 / 1.25) = 2 and the width 2.5 rounds to 2. For 7 x 4 it is 1.75, sqrt(8 / 1.75) =
  // 2.14 gives height 2, and 3.5 rounds to 4.
  const AspectCase cases[] = {
      {"0.75 at twelve megapixels", 3000, 4000, 12000000, 3000, 4000},
      {"height capped by the tallest page", 300, 400, 12000000, 300, 400},
      {"width 2.5 rounds to even 2", 5, 4, 5, 2, 2},
      {"width 3.5 rounds to even 4", 7, 4, 8, 4, 2},
      {"height 1 becomes 2", 1, 1, 100, 2, 2},
  };
  const ScriptedBookStages stages;
  for (const AspectCase& c : cases) {
    DetectionResult detection;
    // The physical page is square in each case, so an unequal result can only come from the output
    // size.
    detection.pages = {samplingPage(100, 100, c.outputWidth, c.outputHeight)};
    chooseCommonPageSampling(stages, cv::Mat(), detection, c.pixelLimit, true);
    EXPECT_EQ(detection.pages[0].outputWidth, c.expectedWidth) << c.name;
    EXPECT_EQ(detection.pages[0].outputHeight, c.expectedHeight) << c.name;
  }
}

TEST(CommonPageSampling, SizesBeyondLimitsAreRefused) {
  struct Case {
    int outputWidth, outputHeight;
    const char* message;
  } cases[] = {
      {2000, 40000, "Common page height exceeds resource limit"},
      {120000, 10000, "Common page sampling size exceeds resource limit"},
  };
  const ScriptedBookStages stages;
  for (const Case& c : cases) {
    DetectionResult detection;
    detection.pages = {samplingPage(100, 100, c.outputWidth, c.outputHeight)};
    try {
      chooseCommonPageSampling(stages, cv::Mat(), detection, 100000000, true);
      // Without this, a call that doesn't throw would pass unnoticed.
      ADD_FAILURE() << c.message;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

TEST(CommonPageSampling, SimilarPagesOfOneSpreadShareTheirRatio) {
  // Edge ratios are (width + 1) / (height + 1).
  struct Case {
    const char* name;
    float secondWidth;
    bool partial;
    bool shared;
  } cases[] = {
      {"1.0 and 1.16", 1160.16f, false, true},
      {"1.0 and 1.2", 1200.2f, false, false},
      {"partial spread", 1160.16f, true, false},
  };
  const ScriptedBookStages stages;
  for (const Case& c : cases) {
    DetectionResult detection;
    detection.partial = c.partial;
    detection.pages = {samplingPage(1000, 1000, 10, 5000), samplingPage(c.secondWidth, 1000, 10, 5000)};
    chooseCommonPageSampling(stages, cv::Mat(), detection, 12000000, false);
    const PageGeometry& first = detection.pages[0];
    const PageGeometry& second = detection.pages[1];
    // The height is common to both pages even when their ratios stay apart.
    EXPECT_EQ(first.outputHeight, second.outputHeight) << c.name;
    EXPECT_EQ(first.outputWidth == second.outputWidth, c.shared) << c.name;
    if (c.shared) {
      EXPECT_EQ(first.outputHeight, 3333) << c.name;  // sqrt(12000000 / 1.08)
      EXPECT_NEAR(first.outputWidth, 3600, 1) << c.name;
    }
  }
}

TEST(CommonPageSampling, EdgesAreRefittedFromTheSurface) {
  ScriptedBookStages stages;
  DetectionResult detection;
  detection.pages = {samplingPage(100, 100, 100, 100)};
  // With the edges cleared and the quad narrowed to 50, the right size can only come from edges
  // fitted during the call.
  detection.pages[0].boundaries = {};
  detection.pages[0].quad = {cv::Point2f(0, 0), {50, 0}, {50, 100}, {0, 100}};
  chooseCommonPageSampling(stages, cv::Mat(), detection, 12000000, false);
  EXPECT_EQ(detection.pages[0].boundaries[1].front(), cv::Point2f(50, 0));
  EXPECT_EQ(detection.pages[0].outputWidth, 50);  // 100 x 51 / 101, rounded
  EXPECT_EQ(detection.pages[0].outputHeight, 100);
}

}  // namespace
}  // namespace quendal::bookscan
