/*
 * Checks how a model result, a page quad and an output size are composed into a map from output
 * pixels to photo positions. The helpers build a valid result with an identity grid and a
 * rectangular page, and the tests spoil or alter one part of them before calling
 * composeUVDocSourceMap. Unusable input must give invalid_argument, a grid that yields no finite
 * map runtime_error.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "bookscan/gridpass/UVDocGrid.h"
#include "bookscan/gridpass/UVDocSourceMap.h"

namespace quendal::bookscan {
namespace {

// Nodes hold x and y from -1 to 1, so column 15 of 31 gets x = 0. Both counts must be at least 2,
// or the division by zero gives NaN.
cv::Mat identityGrid(int rows, int cols) {
  cv::Mat grid(rows, cols, CV_32FC2);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      grid.at<cv::Vec2f>(r, c) = {2.0f * c / (cols - 1) - 1, 2.0f * r / (rows - 1) - 1};
  return grid;
}

UVDocResult modelPage() {
  UVDocResult result;
  result.success = true;
  result.usedModel = true;
  result.grid = identityGrid(45, 31);
  return result;
}

// The quad is 1000 wide and 1400 high, listed clockwise from the top left.
PageGeometry rectanglePage() {
  PageGeometry page;
  page.quad = {cv::Point2f(100, 50), cv::Point2f(1100, 50), cv::Point2f(1100, 1450),
               cv::Point2f(100, 1450)};
  return page;
}

TEST(UVDocSourceMap, RefusesPagesThatAreNotVerifiedModelPages) {
  struct Case {
    const char* what;
    void (*spoil)(UVDocResult&, cv::Size&);
  } cases[] = {
      {"fallback page", [](UVDocResult& r, cv::Size&) { r.usedModel = false; }},
      {"failed page", [](UVDocResult& r, cv::Size&) { r.success = false; }},
      {"content risk", [](UVDocResult& r, cv::Size&) { r.contentRisk = true; }},
      {"no grid", [](UVDocResult& r, cv::Size&) { r.grid = cv::Mat(); }},
      {"wrong grid type", [](UVDocResult& r, cv::Size&) { r.grid = cv::Mat(45, 31, CV_64FC2); }},
      {"one column", [](UVDocResult&, cv::Size& s) { s.width = 1; }},
      {"one row", [](UVDocResult&, cv::Size& s) { s.height = 1; }},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh valid result, so its one defect alone causes the refusal.
    UVDocResult result = modelPage();
    cv::Size size(400, 600);
    c.spoil(result, size);
    try {
      composeUVDocSourceMap(result, rectanglePage(), size);
      ADD_FAILURE() << c.what;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Cannot compose an unverified UVDoc result") << c.what;
    }
  }
}

TEST(UVDocSourceMap, IdentityGridReachesPastTheQuadByTheModelMargin) {
  const PageGeometry page = rectanglePage();
  const cv::Mat map = composeUVDocSourceMap(modelPage(), page, {488, 712});
  ASSERT_EQ(map.type(), CV_32FC2);
  ASSERT_EQ(map.size(), cv::Size(488, 712));
  // Model pixel (0, 0) lies 19.48 x 28.44 model pixels outside the quad's corner.
  const cv::Vec2f corner = map.at<cv::Vec2f>(0, 0);
  // This gives about (56.52, -10.87): positions outside the photo are kept, not clamped. Across
  // the width, 2 * 19.48 + 448.04 = 487, the last column.
  EXPECT_NEAR(corner[0], 100 - 19.48 * 1000 / 448.04, 1e-2);
  EXPECT_NEAR(corner[1], 50 - 28.44 * 1400 / 654.12, 1e-2);
  const cv::Vec2f last = map.at<cv::Vec2f>(711, 487);
  EXPECT_NEAR(last[0], 1100 + 19.48 * 1000 / 448.04, 1e-2);
  EXPECT_NEAR(last[1], 1450 + 28.44 * 1400 / 654.12, 1e-2);
}

TEST(UVDocSourceMap, TwoByTwoOutputTakesTheGridCorners) {
  UVDocResult result = modelPage();
  result.grid.at<cv::Vec2f>(0, 0) = {-0.5f, -0.25f};
  const cv::Mat small = composeUVDocSourceMap(result, rectanglePage(), {2, 2});
  // At 31 x 45 each output pixel falls on a grid node, which makes the corners comparable.
  const cv::Mat big = composeUVDocSourceMap(result, rectanglePage(), {31, 45});
  EXPECT_EQ(small.at<cv::Vec2f>(0, 0), big.at<cv::Vec2f>(0, 0));
  EXPECT_EQ(small.at<cv::Vec2f>(1, 1), big.at<cv::Vec2f>(44, 30));
}

TEST(UVDocSourceMap, NonFiniteGridNodeIsASingularMap) {
  UVDocResult result = modelPage();
  // One bad node in the interior is enough, although the corners stay finite.
  result.grid.at<cv::Vec2f>(20, 15) = {std::numeric_limits<float>::quiet_NaN(), 0};
  try {
    composeUVDocSourceMap(result, rectanglePage(), {310, 450});
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Singular UVDoc source map");
  }
}

}  // namespace
}  // namespace quendal::bookscan
