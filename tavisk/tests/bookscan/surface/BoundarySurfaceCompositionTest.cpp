/*
 * Checks how composeBoundarySurface lays a lattice of 97 rows and 65 columns over a page bounded
 * by four edges, optionally bent by a model grid. Tests build the page with surfaceOf and the grid
 * with rectangleModelGrid, then pass both through compose, or through composeFailure when a
 * refusal is expected. Map positions are normalised: -1 is the first and 1 the last pixel of the
 * source, so the checks turn them back into pixels with (x + 1) * 0.5 * 399 across and 499 down.
 * The last test covers the polyline helpers by themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SurfacePages.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/surface/BoundarySurfaceComposition.h"

namespace quendal::bookscan {
namespace {

using testing::straightEdge;

constexpr const char* kBaseNote =
    "; physical edges with projected UVDoc boundary correspondence + bounded interior residual";
const cv::Size kSource(400, 500);

// The edges must be in place before refreshSurfaceOutline draws from them. The method text matters
// as well, because the notes of the composed maps begin with it.
BookPageSurface surfaceOf(const std::array<cv::Point2f, 4>& c) {
  BookPageSurface surface;
  for (int i = 0; i < 4; ++i) surface.edges[i] = straightEdge(c[i], c[(i + 1) % 4]);
  surface.method = "Four explicit physical edges accepted";
  refreshSurfaceOutline(kSource, surface);
  return surface;
}

// 320 x 384: every lattice node lands on a float exactly.
constexpr float kLeft = 40, kTop = 60, kWidth = 320, kHeight = 384;
const std::array<cv::Point2f, 4> kRectangle{cv::Point2f(kLeft, kTop),
                                            {kLeft + kWidth, kTop},
                                            {kLeft + kWidth, kTop + kHeight},
                                            {kLeft, kTop + kHeight}};

// The rectangle as a model grid of the source frame (identity homography), with an interior
// bulge of `bulge` pixels to the right.
cv::Mat rectangleModelGrid(int rows, int cols, float bulge) {
  cv::Mat grid(rows, cols, CV_32FC2);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // The cast comes before the division; in whole numbers every fraction below 1 would become
      // 0. A grid of one row divides 0 by 0 and gets NaN for v, so such a grid serves only the
      // wrong-shape check.
      const float u = static_cast<float>(c) / (cols - 1), v = static_cast<float>(r) / (rows - 1);
      // The product of the sines is 0 along all four borders and 1 at the centre, so the bulge
      // bends the interior and leaves the border on the page's edges.
      const float x = kLeft + kWidth * u + bulge * std::sin(CV_PI * u) * std::sin(CV_PI * v);
      const float y = kTop + kHeight * v;
      // Pixels become normalised positions over size minus one: x = 40 gives 40 * 2 / 399 - 1,
      // about -0.80.
      grid.at<cv::Point2f>(r, c) = {x * 2 / (kSource.width - 1) - 1,
                                    y * 2 / (kSource.height - 1) - 1};
    }
  return grid;
}

BoundarySurfaceMap compose(const cv::Mat& grid, const BookPageSurface& surface,
                           bool collar = false) {
  return composeBoundarySurface(grid, cv::Matx33d::eye(), kSource, surface, collar);
}

// An empty result means that nothing was thrown. Only std::runtime_error is turned into text;
// other exceptions go on to the test.
std::string composeFailure(const cv::Mat& grid, const BookPageSurface& surface) {
  try {
    compose(grid, surface);
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

TEST(BoundarySurfaceComposition, RectangleWithoutGridIsItsExactLattice) {
  const BookPageSurface surface = surfaceOf(kRectangle);
  // An empty matrix stands for no model grid, which is why the prior weight below is 0.
  const BoundarySurfaceMap result = compose(cv::Mat(), surface);
  ASSERT_EQ(result.map.rows, 97);
  ASSERT_EQ(result.map.cols, 65);
  ASSERT_EQ(result.map.type(), CV_32FC2);
  for (int r = 0; r < 97; r += 8)
    for (int c = 0; c < 65; c += 8) {
      const cv::Point2f p = result.map.at<cv::Point2f>(r, c);
      // Column 32, for example, must come back as 40 + 320 * 32 / 64 = 200 pixels.
      EXPECT_NEAR((p.x + 1) * 0.5 * 399, kLeft + kWidth * c / 64, 1e-3);
      EXPECT_NEAR((p.y + 1) * 0.5 * 499, kTop + kHeight * r / 96, 1e-3);
    }
  // v = r / 96 is not a float exactly, so the cells differ in their last bits.
  EXPECT_NEAR(result.areaRatio, 1.0, 1e-4);
  EXPECT_EQ(result.priorWeight, 0);
  EXPECT_EQ(result.note, surface.method + kBaseNote);
}

TEST(BoundarySurfaceComposition, ModelGridOfTheWrongShapeIsRefused) {
  const BookPageSurface surface = surfaceOf(kRectangle);
  // One channel cannot hold an x and a y for each node. The second grid has the right type but a
  // single row, which spans no height.
  EXPECT_EQ(composeFailure(cv::Mat(5, 5, CV_32FC1, cv::Scalar(0)), surface),
            "Invalid UVDoc interior prior");
  EXPECT_EQ(composeFailure(rectangleModelGrid(1, 5, 0), surface), "Invalid UVDoc interior prior");
}

TEST(BoundarySurfaceComposition, MatchingBorderKeepsTheWholeBulge) {
  const BookPageSurface surface = surfaceOf(kRectangle);
  const BoundarySurfaceMap result = compose(rectangleModelGrid(17, 13, 12), surface);
  EXPECT_EQ(result.priorWeight, 1);
  EXPECT_EQ(result.note, surface.method + kBaseNote);
  // Row 48 and column 32 are the middle of the lattice, where the full 12 pixels apply: 40 + 160 +
  // 12 = 212.
  const cv::Point2f centre = result.map.at<cv::Point2f>(48, 32);
  EXPECT_NEAR((centre.x + 1) * 0.5 * 399, kLeft + kWidth / 2 + 12, 0.5);
}

TEST(BoundarySurfaceComposition, ReversedTopSideIsRegularized) {
  const BookPageSurface surface = surfaceOf(kRectangle);
  cv::Mat grid = rectangleModelGrid(17, 13, 0);
  // grid.row(0) is a header onto the grid's own memory, so the flip writes into the grid; the
  // clone keeps the source row intact meanwhile. Afterwards the top row runs right to left while
  // the rows below still run left to right.
  cv::flip(grid.row(0).clone(), grid.row(0), 1);
  const BoundarySurfaceMap result = compose(grid, surface);
  EXPECT_NE(result.note.find("; nonmonotone or unsafe boundary correspondence regularized"),
            std::string::npos)
      << result.note;
  // The top row lies on the top edge, evenly spaced.
  const cv::Point2f top = result.map.at<cv::Point2f>(0, 16);
  // Column 16 of 64 is a quarter of the way along: 40 + 80 = 120 pixels.
  EXPECT_NEAR((top.x + 1) * 0.5 * 399, kLeft + kWidth / 4, 0.5);
  EXPECT_NEAR((top.y + 1) * 0.5 * 499, kTop, 0.5);
}

TEST(BoundarySurfaceComposition, FoldingInteriorReducesThePrior) {
  const BookPageSurface surface = surfaceOf(kRectangle);
  // At the centre a bulge of 400 gives 40 + 160 + 400 = 600 pixels, far past the page's right edge
  // at 360, so the lattice folds when the grid is taken at full weight.
  const BoundarySurfaceMap result = compose(rectangleModelGrid(17, 13, 400), surface);
  EXPECT_LT(result.priorWeight, 1);
  EXPECT_NE(result.note.find("; unsafe prior reduced before sampling"), std::string::npos);
}

TEST(BoundarySurfaceComposition, CollarOnAGridCloseToTheEdgesTakesThePower24) {
  const BookPageSurface surface = surfaceOf(kRectangle);
  cv::Mat grid = rectangleModelGrid(17, 13, 5);
  // In pixels this is 0.004 * 399 / 2 = 0.80 to the right and 0.003 * 499 / 2 = 0.75 up. Unlike
  // the bulge it shifts the border nodes as well.
  grid += cv::Scalar(0.004, -0.003);  // about a pixel off the edges
  const BoundarySurfaceMap result = compose(grid, surface, true);
  EXPECT_EQ(result.priorWeight, 1);
  EXPECT_EQ(result.note, surface.method + "; localized UVDoc boundary collar power=24");
  // The collar moves the border exactly onto the edges.
  const cv::Point2f left = result.map.at<cv::Point2f>(40, 0);
  // The tolerance is far below the 0.80 pixel shift, so a border left where the grid had it would
  // fail.
  EXPECT_NEAR((left.x + 1) * 0.5 * 399, kLeft, 1e-2);
}

TEST(BoundarySurfaceComposition, UnsafeSurfacesAreRejectedWithTheCheckReason) {
  // A bow tie: the right and left edges cross.
  const BookPageSurface crossing =
      surfaceOf({cv::Point2f(50, 60), {350, 60}, {50, 460}, {350, 460}});
  EXPECT_EQ(composeFailure(cv::Mat(), crossing),
            "Physical boundary surface rejected: Surface grid folds or collapses");
  EXPECT_EQ(composeFailure(rectangleModelGrid(9, 9, 0), crossing),
            "Physical boundary surface rejected: Surface grid folds or collapses");
  // A NaN node has no image under the homography.
  cv::Mat nanGrid = rectangleModelGrid(9, 9, 0);
  nanGrid.at<cv::Point2f>(4, 4).x = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(composeFailure(nanGrid, surfaceOf(kRectangle)), "Singular page surface transform");
}

TEST(BoundarySurfaceComposition, StopsPassThrough) {
  // The control is given the address of this local, so it has to be removed before the test
  // returns. EXPECT_THROW lets the test carry on after a failure, and the removal is still
  // reached; a control left installed could stop later tests.
  const uint8_t cancel = 1;
  installProcessingControl(&cancel, 0, nullptr, nullptr);
  EXPECT_THROW(compose(cv::Mat(), surfaceOf(kRectangle)), ProcessingStopped);
  removeProcessingControl();
}

TEST(BoundarySurfaceComposition, CorrespondenceHelpers) {
  const Polyline edge = straightEdge({0, 0}, {100, 0}, 5);
  // The point (25, 7) drops onto the edge at x = 25, a quarter of its length. A point before the
  // start is held at 0, and a polyline of one point has no length to divide by, so it gives 0 too.
  EXPECT_DOUBLE_EQ(polylineProjectionFraction(edge, {25, 7}), 0.25);
  EXPECT_DOUBLE_EQ(polylineProjectionFraction(edge, {-5, 0}), 0.0);
  EXPECT_DOUBLE_EQ(polylineProjectionFraction({{1, 1}}, {5, 5}), 0.0);
  // The fraction counts vertices, not length: 0.75 * 2 segments = 1.5, halfway along the second
  // one. By length it would be 30 of 40 pixels, at (10, 20).
  EXPECT_EQ(polylineNodeAt({{0, 0}, {10, 0}, {10, 30}}, 0.75f), cv::Point2f(10, 15));
  double weightMin = 1;
  const Polyline side = straightEdge({0, 3}, {100, 3}, 11);
  // The side runs parallel to the edge, 3 pixels away. Each of its 11 points lands on the edge at
  // its own fraction, so point 3 gets x = 30 and y = 0, and the weight keeps its starting value of
  // 1.
  const Polyline matched = projectBoundaryCorrespondence(edge, side, weightMin, 1.0);
  EXPECT_EQ(weightMin, 1);
  EXPECT_EQ(matched.size(), 11u);
  EXPECT_NEAR(matched[3].x, 30, 1e-4);
  EXPECT_EQ(matched[3].y, 0);
}

}  // namespace
}  // namespace quendal::bookscan
