/*
 * Builds small grids of page positions, damages them in one way at a time and checks the verdict
 * and the reason given. A source grid holds photo pixels and is checked directly; a normalized
 * grid runs from -1 to 1 over a frame and is carried through a homography before the same check.
 * The direct check lets a stop request escape as an exception, while the normalized one turns it
 * into a reason.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/surface/SurfaceGridChecks.h"

namespace quendal::bookscan {
namespace {

// rows x cols nodes spanning x0 .. x1, y0 .. y1.
cv::Mat regularGrid(int rows, int cols, float x0, float y0, float x1, float y1) {
  // Both counts must be at least 2, because the node spacing divides by rows - 1 and cols - 1.
  cv::Mat grid(rows, cols, CV_32FC2);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      grid.at<cv::Point2f>(r, c) = {x0 + (x1 - x0) * c / (cols - 1),
                                    y0 + (y1 - y0) * r / (rows - 1)};
  return grid;
}

// Expects the grid to be refused and returns the reason; an accepted grid is reported as a test
// failure here.
std::string failure(const cv::Mat& grid, cv::Size visible = {100, 100}) {
  std::string reason;
  EXPECT_FALSE(checkSurfaceGrid(grid, visible, nullptr, &reason));
  return reason;
}

TEST(SurfaceGridChecks, RegularGridPassesWithAreaRatioOne) {
  double ratio = 0;
  std::string reason;
  EXPECT_TRUE(checkSurfaceGrid(regularGrid(5, 7, 0, 0, 99, 99), {100, 100}, &ratio, &reason));
  // All cells have the same area, so the ratio between them is exactly 1.
  EXPECT_DOUBLE_EQ(ratio, 1.0);
  EXPECT_TRUE(reason.empty());
  // The visible page's last pixel plus the 0.01 tolerance.
  EXPECT_TRUE(checkSurfaceGrid(regularGrid(3, 3, 0, 0, 99.01f, 50), {100, 100}, nullptr, nullptr));
}

TEST(SurfaceGridChecks, EachTestNamesItsFailure) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Cut from a two-row grid, since regularGrid cannot build a single row.
  cv::Mat oneRow = regularGrid(2, 4, 0, 0, 10, 10).row(0).clone();
  cv::Mat nanNode = regularGrid(4, 4, 0, 0, 10, 10);
  // Comparisons with NaN are false, so a test written as "x is below 0 or above the limit" would
  // let this node through. It must be reported as off the page.
  nanNode.at<cv::Point2f>(1, 1) = {nan, 5};
  // The left limit has the same 0.01 tolerance as the right one, and -0.02 exceeds it.
  cv::Mat outside = regularGrid(4, 4, -0.02f, 0, 10, 10);
  cv::Mat swapped = regularGrid(4, 4, 0, 0, 30, 30);
  // Nodes (10, 10) and (20, 10) change places, so the cells between them turn inside out although
  // every node stays on the page.
  std::swap(swapped.at<cv::Point2f>(1, 1), swapped.at<cv::Point2f>(1, 2));
  cv::Mat collapsed = regularGrid(4, 4, 0, 0, 30, 30);
  // The cells around the moved node keep total areas of 50 or 150, so whole-cell area alone would
  // not reveal this. One side of a cell has shrunk to zero length.
  collapsed.at<cv::Point2f>(1, 1) = collapsed.at<cv::Point2f>(1, 0);
  cv::Mat stretched = regularGrid(8, 8, 0, 0, 70, 70);
  // One column pushed far right makes its cells 40 times the others.
  for (int r = 0; r < 8; ++r) stretched.at<cv::Point2f>(r, 7).x = 99;
  // Columns 0 to 6 end up 0.2 apart and the last cell is 97.8 wide, a ratio of 489. The nodes stay
  // in order, so the grid does not fold and the scale test is the one to refuse it.
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 7; ++c) stretched.at<cv::Point2f>(r, c).x *= 0.02f;
  const struct {
    const char* name;
    cv::Mat grid;
    const char* reason;
  } cases[] = {
      {"one row", oneRow, "Invalid surface grid schema"},
      {"single channel", cv::Mat(4, 4, CV_32FC1, cv::Scalar(1)), "Invalid surface grid schema"},
      {"NaN node", nanNode, "Surface grid leaves the photographed visible page"},
      {"left of the page", outside, "Surface grid leaves the photographed visible page"},
      {"swapped nodes", swapped, "Surface grid folds or collapses"},
      {"zero-area cell", collapsed, "Surface grid folds or collapses"},
      {"one huge column", stretched, "Surface grid local area scale is unsafe"},
  };
  for (const auto& c : cases) EXPECT_EQ(failure(c.grid), c.reason) << c.name;
}

TEST(SurfaceGridChecks, AStopPassesOutOfTheCheckButNotOutOfTheNormalizedCheck) {
  const uint8_t cancel = 1;
  // The control keeps a pointer to `cancel`, so the variable has to live until the control is
  // removed.
  installProcessingControl(&cancel, 0, nullptr, nullptr);
  // The grid is valid, which leaves the stop request as the one cause of failure.
  const cv::Mat grid = regularGrid(3, 3, 0, 0, 9, 9);
  EXPECT_THROW(checkSurfaceGrid(grid, {10, 10}, nullptr, nullptr), ProcessingStopped);
  std::string reason;
  EXPECT_FALSE(checkNormalizedPageGrid(regularGrid(3, 3, -1, -1, 1, 1), cv::Matx33d::eye(),
                                       {10, 10}, {10, 10}, nullptr, &reason));
  EXPECT_EQ(reason, kCancelledMessage);
  // The stop stays in force for the caller's next check.
  EXPECT_THROW(throwIfStopped(), ProcessingStopped);
  // Without this, later tests in the same process would be stopped too. The checks above use
  // EXPECT and not ASSERT, so a failure there does not skip the removal.
  removeProcessingControl();
}

TEST(SurfaceGridChecks, NormalizingAndCarryingBackKeepsTheVerdict) {
  const cv::Matx33d homography(1.2, 0.1, 5, -0.05, 0.9, 8, 1e-4, 2e-4, 1);
  const cv::Size frame(40, 60), visible(200, 200);
  // The second grid reaches x = 250 on a page 200 wide, so a refusal and its reason must survive
  // the round trip as well as an acceptance.
  for (const cv::Mat& source :
       {regularGrid(6, 5, 10, 12, 80, 90), regularGrid(6, 5, 10, 12, 250, 90)}) {
    const cv::Mat normalized = normalizeSourceGrid(source, homography, frame);
    std::string sourceReason, carriedReason;
    const bool sourceVerdict = checkSurfaceGrid(source, visible, nullptr, &sourceReason);
    EXPECT_EQ(
        checkNormalizedPageGrid(normalized, homography, frame, visible, nullptr, &carriedReason),
        sourceVerdict);
    EXPECT_EQ(carriedReason, sourceReason);
  }
  // The identity over the frame itself: -1 and +1 are the first and last pixel centres.
  const cv::Mat corners =
      normalizeSourceGrid(regularGrid(2, 2, 0, 0, 39, 59), cv::Matx33d::eye(), frame);
  // For a frame 40 wide, pixel 0 maps to -1 and pixel 39 to +1; the span is width - 1, not width.
  EXPECT_FLOAT_EQ(corners.at<cv::Point2f>(0, 0).x, -1);
  EXPECT_FLOAT_EQ(corners.at<cv::Point2f>(1, 1).y, 1);
}

TEST(SurfaceGridChecks, SingularTransformsThrowOrBecomeTheReason) {
  // The zero last row makes the homogeneous divisor 0 for every point, so no point can be mapped.
  const cv::Matx33d singular(1, 0, 0, 0, 1, 0, 0, 0, 0);
  EXPECT_THROW(
      {
        try {
          mapFramePoint(singular, {1, 1});
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "Singular page surface transform");
          // Passed on so that the outer EXPECT_THROW sees it; the inner handler is there to
          // compare the text.
          throw;
        }
      },
      std::runtime_error);
  std::string reason;
  EXPECT_FALSE(checkNormalizedPageGrid(regularGrid(2, 2, -1, -1, 1, 1), singular, {10, 10},
                                       {10, 10}, nullptr, &reason));
  EXPECT_EQ(reason, "Singular page surface transform");
  EXPECT_THROW(normalizeSourceGrid(regularGrid(2, 2, 0, 0, 5, 5), singular, {10, 10}),
               std::runtime_error);
  // A frame one pixel wide has no distance between its first and last pixel centre, so -1..1
  // cannot be mapped onto it.
  EXPECT_FALSE(checkNormalizedPageGrid(regularGrid(2, 2, -1, -1, 1, 1), cv::Matx33d::eye(), {1, 10},
                                       {10, 10}, nullptr, &reason));
  EXPECT_EQ(reason, "Invalid normalized page grid");
}

TEST(SurfaceGridChecks, BilinearReadingClampsToTheGrid) {
  const cv::Mat grid = regularGrid(3, 5, 0, 0, 40, 20);
  EXPECT_EQ(sampleGridBilinear(grid, 1, 1), cv::Point2f(40, 20));
  EXPECT_EQ(sampleGridBilinear(grid, 1.5f, -3), cv::Point2f(40, 0));
  // 0.375 of 4 column steps is 1.5, giving x = 15; 0.25 of 2 row steps is 0.5, giving y = 5.
  const cv::Point2f middle = sampleGridBilinear(grid, 0.375f, 0.25f);
  EXPECT_FLOAT_EQ(middle.x, 15);
  EXPECT_FLOAT_EQ(middle.y, 5);
}

TEST(SurfaceGridChecks, BorderComparisonIgnoresTheInterior) {
  const cv::Mat a = regularGrid(4, 4, 0, 0, 30, 30);
  cv::Mat b = a.clone();
  // Node (1, 2) is interior in a 4 x 4 grid, so even a large shift passes with tolerance 0. Node
  // (3, 2), moved next, lies on the last row and counts.
  b.at<cv::Point2f>(1, 2) += cv::Point2f(9, 9);
  EXPECT_TRUE(mapBorderWithin(a, b, 0));
  b.at<cv::Point2f>(3, 2) += cv::Point2f(0, 0.5f);
  EXPECT_FALSE(mapBorderWithin(a, b, 0.4));
  EXPECT_TRUE(mapBorderWithin(a, b, 0.6));
  // Grids of different size do not match, whatever the tolerance.
  EXPECT_FALSE(mapBorderWithin(a, regularGrid(4, 5, 0, 0, 30, 30), 100));
  EXPECT_TRUE(mapBorderWithin(cv::Mat(), cv::Mat(), 0));
}

}  // namespace
}  // namespace quendal::bookscan
