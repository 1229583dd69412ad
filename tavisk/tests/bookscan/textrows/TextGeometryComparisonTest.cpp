/*
 * Exercises the gate that decides whether a candidate grid shows text better than the established
 * one. Each call passes the photo, an identity grid, the established grid and the candidate; bow
 * and scale are the only distortions used. The tests go from inputs refused before any row is
 * compared, through an accepted straightening, to candidates refused for no gain, smaller glyphs
 * or a bent row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "TextPages.h"
#include "bookscan/textrows/TextGeometryComparison.h"

namespace quendal::bookscan {
namespace {

// 97 x 65 grid of identity x and y plus dy(u) normalised units, all about the page centre
// scaled by 1 / scale: a scale below 1 shows the source smaller in the output.
cv::Mat comparisonGrid(double bow, double scale = 1.0) {
  cv::Mat grid(97, 65, CV_32FC2);
  for (int r = 0; r < grid.rows; ++r)
    for (int c = 0; c < grid.cols; ++c) {
      // Dividing by the last index puts u and v at exactly 0 and 1 on the border nodes.
      const double u = c / 64.0, v = r / 96.0;
      // Nodes store x, then y, in the -1 to 1 frame. A scale of 0.9 stretches the sampled range to
      // about -1.11 to 1.11, so the source appears 10 % smaller. The bow moves y only and vanishes
      // at the left and right edges.
      grid.at<cv::Vec2f>(r, c) = {
          static_cast<float>((2 * u - 1) / scale),
          static_cast<float>((2 * v - 1) / scale + bow * std::sin(std::numbers::pi * u))};
    }
  return grid;
}

// 10 pixels of bow on the 1400-row page.
const double kBow = 2 * 10.0 / 1399;

TEST(TextGeometryComparison, RefusesReferencesAndGridsOutsideTheContract) {
  const cv::Mat grid = comparisonGrid(0);
  // Pairs of sizes fix the limits: 399 and 2501 rows are refused as images, while 400 and 2500 get
  // as far as the glyph search and fail there because the page is blank. The blank page with a
  // one-column grid reports the grid, so grids are checked before glyphs. The reshaped grid also
  // has a single column, with 6305 rows.
  struct Case {
    cv::Mat image;
    cv::Mat candidate;
    const char* reason;
  } cases[] = {
      {cv::Mat(1400, 999, CV_8UC3, cv::Scalar::all(255)), grid, "insufficient reference image"},
      {cv::Mat(399, 1000, CV_8UC3, cv::Scalar::all(255)), grid, "insufficient reference image"},
      {cv::Mat(2501, 1000, CV_8UC3, cv::Scalar::all(255)), grid, "insufficient reference image"},
      {cv::Mat(1400, 1000, CV_8UC1, cv::Scalar::all(255)), grid, "insufficient reference image"},
      {cv::Mat(400, 1000, CV_8UC3, cv::Scalar::all(255)), grid, "insufficient glyph evidence"},
      {cv::Mat(2500, 1000, CV_8UC3, cv::Scalar::all(255)), grid, "insufficient glyph evidence"},
      {cv::Mat(1400, 1000, CV_8UC3, cv::Scalar::all(255)), cv::Mat(97, 1, CV_32FC2),
       "invalid comparison grid"},
      {testing::textPage().photo, comparisonGrid(0).reshape(2, 97 * 65), "invalid comparison grid"},
  };
  for (const Case& c : cases) {
    const TextGeometryComparison result = compareTextGeometry(c.image, grid, grid, c.candidate);
    EXPECT_EQ(result.reason, c.reason) << c.image.size();
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(result.sharedRows, 0);
  }
}

TEST(TextGeometryComparison, AcceptsACandidateThatStraightensBowedRows) {
  // The 10 pixel bow is in the established grid and the candidate is the identity, so accepting it
  // must bring the median bend from above 1.5 to below 0.5 pixels.
  const TextGeometryComparison result = compareTextGeometry(
      testing::textPage().photo, comparisonGrid(0), comparisonGrid(kBow), comparisonGrid(0));
  EXPECT_TRUE(result.accepted) << result.reason;
  EXPECT_EQ(result.reason, "shared text curvature and glyph scale checks passed");
  EXPECT_GE(result.sharedRows, 12);
  EXPECT_GT(result.establishedCurveMedian, 1.5);
  EXPECT_LT(result.candidateCurveMedian, 0.5);
  EXPECT_GE(result.establishedCurveP90, result.establishedCurveMedian);
}

TEST(TextGeometryComparison, RefusesEqualOrWorseCandidates) {
  const cv::Mat& page = testing::textPage().photo;
  struct Case {
    double establishedBow, candidateBow, candidateScale;
    const char* reason;
  } cases[] = {
      {0, 0, 1, "no substantial typical or tail improvement"},
      // Straighter rows, but every glyph 10 % smaller.
      {kBow, 0, 0.9, "glyph scale distortion increases"},
  };
  for (const Case& c : cases) {
    const TextGeometryComparison result =
        compareTextGeometry(page, comparisonGrid(0), comparisonGrid(c.establishedBow),
                            comparisonGrid(c.candidateBow, c.candidateScale));
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(result.reason, c.reason);
    // These refusals come after the rows have been matched, so the count is still reported, unlike
    // in the early exits.
    EXPECT_GE(result.sharedRows, 12);
  }
  // A candidate that bows straight rows makes the first row it meets regress.
  const TextGeometryComparison bowed =
      compareTextGeometry(page, comparisonGrid(0), comparisonGrid(0), comparisonGrid(kBow));
  // Calling rfind with position 0 is a prefix test; the text after it holds the row's height,
  // which is not fixed here.
  EXPECT_EQ(bowed.reason.rfind("individual text row regresses y=", 0), 0u) << bowed.reason;
  EXPECT_EQ(bowed.sharedRows, 0);
}

}  // namespace
}  // namespace quendal::bookscan
