/*
 * Tests sampling a coordinate grid, inverting it and moving text rows through it. Sampling maps an
 * output position to the source position stored there, so moving a source row to the output needs
 * the inverse. Positions are 0 to 1 fractions of the grid, while the warped grids hold values in
 * the -1 to 1 frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bookscan/textrows/TextRowGrids.h"

namespace quendal::bookscan {
namespace {

// Identity grid whose sampled y is moved by dy(u, v) normalised units.
cv::Mat warpedGrid(int rows, int cols, double (*dy)(double u, double v)) {
  cv::Mat grid(rows, cols, CV_32FC2);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const double u = c / (cols - 1.0), v = r / (rows - 1.0);
      grid.at<cv::Vec2f>(r, c) = {static_cast<float>(2 * u - 1),
                                  static_cast<float>(2 * v - 1 + dy(u, v))};
    }
  return grid;
}

TEST(TextRowGrids, EmptyGridIsTheUnclampedIdentity) {
  // Without a grid the result is 2u - 1 and 2v - 1 with no clamping: 1.2 becomes 1.4 and -0.5
  // becomes -2.
  const cv::Point2f p = sampleGrid(cv::Mat(), 1.2, -0.5);
  EXPECT_FLOAT_EQ(p.x, 1.4f);
  EXPECT_FLOAT_EQ(p.y, -2.0f);
}

TEST(TextRowGrids, SamplersBlendNodesAndHoldToTheGrid) {
  cv::Mat grid(2, 3, CV_32FC2);
  // x is 10 per column and y is 100 per row, so results can be read off directly. Three columns
  // span two steps, so u = 0.25 lies half a step in and gives x = 5. The position (1.5, -1) is
  // held to the last column and first row, giving (20, 0).
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) grid.at<cv::Vec2f>(r, c) = {float(10 * c), float(100 * r)};
  struct Case {
    double u, v, x, y;
  } cases[] = {
      {0, 0, 0, 0}, {0.25, 0.5, 5, 50}, {1, 1, 20, 100}, {1.5, -1, 20, 0}, {0.75, 1, 15, 100}};
  for (const Case& c : cases) {
    const cv::Point2f f = sampleGrid(grid, c.u, c.v);
    const cv::Point2d d = sampleGridPoint(grid, {c.u, c.v});
    EXPECT_NEAR(f.x, c.x, 1e-5) << c.u << "," << c.v;
    EXPECT_NEAR(f.y, c.y, 1e-5) << c.u << "," << c.v;
    EXPECT_NEAR(d.x, c.x, 1e-12) << c.u << "," << c.v;
    EXPECT_NEAR(d.y, c.y, 1e-12) << c.u << "," << c.v;
  }
}

TEST(TextRowGrids, InversionFindsTheOutputOfAWarpedGridAndRefusesAMirror) {
  const cv::Mat grid =
      warpedGrid(45, 31, [](double u, double v) { return 0.05 * std::sin(3 * u) * (1 - v); });
  const cv::Point2d truth(0.37, 0.61);
  // The target is sampled from a known position, so the inversion has to lead from the centre back
  // to that position.
  const cv::Point2d target = sampleGridPoint(grid, truth);
  cv::Point2d uv(0.5, 0.5);
  ASSERT_TRUE(invertGridPoint(grid, target, uv));
  EXPECT_NEAR(uv.x, truth.x, 1e-5);
  EXPECT_NEAR(uv.y, truth.y, 1e-5);

  cv::Mat mirrored;
  // Flip code 1 reverses the columns, so x falls as u grows. The inversion must refuse this
  // orientation and leave the caller's guess unchanged.
  cv::flip(grid, mirrored, 1);
  cv::Point2d guess(0.5, 0.5);
  EXPECT_FALSE(invertGridPoint(mirrored, target, guess));
  EXPECT_EQ(guess, cv::Point2d(0.5, 0.5));
  // A start already on the target needs no step.
  cv::Point2d onTarget(0.2, 0.3);
  EXPECT_TRUE(invertGridPoint(mirrored, sampleGridPoint(mirrored, onTarget), onTarget));
}

TEST(TextRowGrids, RowsMapToTheOutputRowsThatSampleThem) {
  // With 801 rows there are 800 steps, so 10 pixels are 2 * 10 / 800 = 0.025 in the normalised
  // frame.
  const cv::Size page(1000, 801);
  const TextRow row{{0, 100}, {500, 400}, {999, 700}};
  // Each output row samples 10 pixels lower down: content moves up by 10.
  const cv::Mat shifted = warpedGrid(45, 31, [](double, double) { return 2 * 10.0 / 800; });
  const TextRow up = mapRowThroughGrid(row, shifted, page);
  const TextRow same =
      mapRowThroughGrid(row, warpedGrid(45, 31, [](double, double) { return 0.0; }), page);
  ASSERT_EQ(up.size(), row.size());
  for (size_t i = 0; i < row.size(); ++i) {
    // x must come back bit for bit, since only the height of a point is mapped.
    EXPECT_EQ(up[i].x, row[i].x);
    EXPECT_NEAR(up[i].y, row[i].y - 10, 1e-5);
    EXPECT_NEAR(same[i].y, row[i].y, 1e-5);
  }
  // Rows the grid does not reach end on the first row.
  EXPECT_NEAR(mapRowThroughGrid({{500, 5}}, shifted, page)[0].y, 0, 1e-5);
  // An empty grid returns the row exactly, with no rounding from a trip through normalised
  // coordinates.
  EXPECT_EQ(mapRowThroughGrid(row, cv::Mat(), page), row);
}

}  // namespace
}  // namespace quendal::bookscan
