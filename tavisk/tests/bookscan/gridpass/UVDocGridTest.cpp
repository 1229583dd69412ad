/*
 * Checks how a grid is sampled at raster positions, and that detaching a result gives it grids of
 * its own while the image stays shared. Both tests use grids whose node values reveal their row
 * and column.
 */
#include <gtest/gtest.h>

#include "bookscan/gridpass/UVDocGrid.h"
#include "bookscan/pipeline/UVDocResult.h"

namespace quendal::bookscan {
namespace {

// Column goes into x and 100 x row into y, so swapped axes show at once.
cv::Mat numberedGrid(int rows, int cols) {
  cv::Mat grid(rows, cols, CV_32FC2);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) grid.at<cv::Vec2f>(r, c) = {float(c), float(100 * r)};
  return grid;
}

TEST(UVDocGrid, SamplesNodesAtTheRasterCornersAndHoldsPastThem) {
  const cv::Mat grid = numberedGrid(45, 31);
  const cv::Size target(488, 712);
  struct Case {
    float x, y, gx, gy;
  } cases[] = {
      {0, 0, 0, 0},                // first node
      {487, 711, 30, 4400},        // last index: last node
      {2000, 5000, 30, 4400},      // past the raster: still the last node
      {-5, -5, 0, 0},              // before it: the first
      {243.5f, 355.5f, 15, 2200},  // centre
  };
  // For the centre, 243.5 / 487 x 30 = 15 and 355.5 / 711 x 44 = 22, hence y 2200.
  for (const Case& c : cases) {
    const cv::Point2f g = sampleGridAt(grid, c.x, c.y, target);
    EXPECT_NEAR(g.x, c.gx, 1e-3) << c.x << "," << c.y;
    EXPECT_NEAR(g.y, c.gy, 1e-2) << c.x << "," << c.y;
  }
}

TEST(UVDocGrid, DetachedResultsOwnTheirGridsAndShareTheImage) {
  UVDocResult live;
  live.image = cv::Mat(4, 4, CV_8UC3, cv::Scalar::all(7));
  live.grid = numberedGrid(3, 3);
  live.textCorrection.correction = numberedGrid(2, 2);
  live.status = "ok";
  // Copying a cv::Mat shares its data, so until detached these grids are also those of live.
  UVDocResult shared = live;
  UVDocResult stored = detachResultMatrices(std::move(shared));
  EXPECT_EQ(stored.status, "ok");
  stored.grid.at<cv::Vec2f>(0, 0) = {-9, -9};
  stored.textCorrection.correction.at<cv::Vec2f>(0, 0) = {-9, -9};
  EXPECT_EQ(live.grid.at<cv::Vec2f>(0, 0), cv::Vec2f(0, 0));
  EXPECT_EQ(live.textCorrection.correction.at<cv::Vec2f>(0, 0), cv::Vec2f(0, 0));
  EXPECT_EQ(stored.image.data, live.image.data);
  EXPECT_TRUE(shared.grid.empty());
}

}  // namespace
}  // namespace quendal::bookscan
