/*
 * Checks when warnPhotoBorder flags a page edge close to the photo's border, and that its sentence
 * is written once. Pages get fitted edges inside a 1000 x 800 photo, and the result is read from
 * the detection's flags and message.
 */
#include <gtest/gtest.h>

#include <string>

#include "PageShapes.h"
#include "bookscan/preparation/PageBorderAudits.h"

namespace quendal::bookscan {
namespace {

DetectionResult borderPage(float left, float right) {
  DetectionResult detection;
  detection.needsReview = false;
  PageGeometry page;
  page.quad = {cv::Point2f(left, 100), {right, 100}, {right, 700}, {left, 700}};
  for (int j = 0; j < 4; ++j)
    page.boundaries[j] = testing::straightEdge(page.quad[j], page.quad[(j + 1) % 4], 5);
  detection.pages.push_back(page);
  return detection;
}

// Columns run from 0 to 999, so an edge at 998 is 1 pixel from the right border and warns, while
// 997.5 is 1.5 pixels away and does not.
TEST(PhotoBorderWarning, PhysicalEdgesWithinOnePixelOfTheBorderWarn) {
  struct Case {
    const char* name;
    DetectionResult detection;
    bool warned;
  } cases[] = {
      {"edge at x = 1.0", borderPage(1.0f, 500), true},
      {"edge at x = 1.5", borderPage(1.5f, 500), false},
      {"edge at x = 998", borderPage(100, 998), true},
      {"edge at x = 997.5", borderPage(100, 997.5f), false},
      {"no pages", DetectionResult{}, false},
  };
  for (const Case& c : cases) {
    DetectionResult detection = c.detection;
    // The case without pages does not come from borderPage, so the flag is cleared here and a true
    // value can only come from the call.
    detection.needsReview = false;
    warnPhotoBorder({1000, 800}, detection);
    EXPECT_EQ(detection.boundaryRisk, c.warned) << c.name;
    EXPECT_EQ(detection.needsReview, c.warned) << c.name;
    EXPECT_EQ(detection.message.empty(), !c.warned) << c.name;
  }
}

TEST(PhotoBorderWarning, SentenceIsAppendedOnceAndOutlinesDoNotCount) {
  DetectionResult detection = borderPage(0, 500);
  warnPhotoBorder({1000, 800}, detection);
  warnPhotoBorder({1000, 800}, detection);
  EXPECT_EQ(detection.message, std::string(" ") + kPhotoBorderWarning);
  DetectionResult outlineOnly;
  PageGeometry page;
  // Touches x = 0 and y = 0, but the page's boundaries stay unfilled.
  page.outline = {cv::Point2f(0, 0), {500, 0}, {500, 500}};
  outlineOnly.pages.push_back(page);
  warnPhotoBorder({1000, 800}, outlineOnly);
  EXPECT_FALSE(outlineOnly.boundaryRisk);
}

}  // namespace
}  // namespace quendal::bookscan
