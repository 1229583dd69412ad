/*
 * Synthetic class and spine maps on a 384 x 384 grid are split into two page sides, and the
 * labels, measures and reason strings are compared with the drawn scene. A scene is rendered
 * first, then handed to the neural partition alone, without the photo's grey values. Labels are 0
 * off the paper and 1 or 2 on its sides, and pixel access is row first, then column. The last
 * tests exercise the geometric helpers directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PartitionScenes.h"
#include "bookscan/detection/PaperSpinePartition.h"

namespace quendal::bookscan {
namespace {

using testing::GridMaps;
using testing::PartitionScene;
using testing::renderGrid;

// Calls the inner step directly, so a failure reason here comes from the neural maps and not from
// a later recovery.
PaperSpinePartition partition(const GridMaps& maps, int closing = 3) {
  return detail::partitionNeuralPaper(maps.classes, maps.spine, maps.letterbox, closing);
}

TEST(PaperSpinePartition, SplitsThePaperAlongASupportedSpine) {
  const GridMaps maps = renderGrid({});
  const PaperSpinePartition result = partition(maps);
  ASSERT_TRUE(result.valid) << result.reason;
  EXPECT_EQ(result.reason, "candidate_requires_visual_review");
  EXPECT_FALSE(result.edgeRisk);
  EXPECT_NEAR(result.sideContrast, 1.7, 0.05);
  EXPECT_NEAR(result.spineMean, 0.95, 0.05);
  EXPECT_GE(result.spineSupport, 0.7);
  // The share is taken of the letterbox, not of the whole grid: 57600 / 110592 is about 0.52.
  EXPECT_NEAR(result.paperFraction, 240.0 * 240 / (384.0 * 288), 0.01);
  EXPECT_EQ(result.labels.at<uint8_t>(200, 100), 1);
  EXPECT_EQ(result.labels.at<uint8_t>(200, 290), 2);
  EXPECT_EQ(result.labels.at<uint8_t>(200, 20), 0);
  // Both columns beside the gutter must be set; the mask holds ones, so the sum is 2.
  EXPECT_EQ(result.spine.at<uint8_t>(200, 192) + result.spine.at<uint8_t>(200, 191), 1 + 1);
  ASSERT_FALSE(result.spinePath.empty());
  for (const cv::Point2f& p : result.spinePath) EXPECT_NEAR(p.x, 191.5, 1.5);
}

// Numbering follows the page class and not the position: with the classes swapped, the left side
// becomes 2.
TEST(PaperSpinePartition, SideOneIsTheSideOfPageClassOne) {
  PartitionScene scene;
  scene.classOneLeft = false;
  const PaperSpinePartition result = partition(renderGrid(scene));
  ASSERT_TRUE(result.valid);
  EXPECT_EQ(result.labels.at<uint8_t>(200, 100), 2);
  EXPECT_EQ(result.labels.at<uint8_t>(200, 290), 1);
}

TEST(PaperSpinePartition, UnusableMapsAreInvalidInput) {
  const GridMaps good = renderGrid({});
  struct Case {
    const char* name;
    cv::Point at;
    int channel;  // 3: the spine map
    float value;
  };
  // The range check has no tolerance, as the first value is the next float above 1. It also covers
  // the whole map: row 10 lies above the letterbox, which starts at row 48.
  const Case cases[] = {
      {"above one", {100, 200}, 1, 1.0000001f},
      {"negative", {100, 200}, 0, -0.001f},
      {"not a number outside the letterbox", {10, 10}, 3, std::numeric_limits<float>::quiet_NaN()},
  };
  for (const Case& c : cases) {
    GridMaps maps = good;
    // Copying a cv::Mat shares its pixels, so without the clones a bad value would leak into
    // `good` and into the cases after it.
    maps.classes = good.classes.clone();
    maps.spine = good.spine.clone();
    if (c.channel == 3)
      maps.spine.at<float>(c.at) = c.value;
    else
      maps.classes.at<cv::Vec3f>(c.at)[c.channel] = c.value;
    const PaperSpinePartition result = partition(maps);
    EXPECT_FALSE(result.valid) << c.name;
    EXPECT_EQ(result.reason, "invalid_input") << c.name;
  }
  GridMaps exact = good;
  exact.spine = good.spine.clone();
  exact.spine.at<float>(0, 0) = 1.0f;
  exact.spine.at<float>(0, 1) = 0.0f;
  EXPECT_TRUE(partition(exact).valid);

  // A letterbox one column wider than the grid is refused, and so, below, is a one-channel map in
  // place of the three-channel classes.
  EXPECT_EQ(detail::partitionNeuralPaper(good.classes, good.spine, {0, 48, 385, 288}, 3).reason,
            "invalid_input");
  EXPECT_EQ(detail::partitionNeuralPaper(good.spine, good.spine, good.letterbox, 3).reason,
            "invalid_input");
}

TEST(PaperSpinePartition, ReasonsOfTheNeuralPartition) {
  struct Case {
    const char* name;
    PartitionScene scene;
    const char* reason;
  };
  PartitionScene small;
  small.paper = {150, 150, 80, 80};  // 6 % of the letterbox
  PartitionScene noSpine;
  noSpine.spineRows = {0, 0};
  PartitionScene shortSpine;
  shortSpine.spineRows = {160, 240};  // a third of the paper's length
  PartitionScene speck;
  speck.spineRows = {200, 202};  // 2 rows x 4 columns: too few pixels to count
  const Case cases[] = {
      {"paper too small", small, "paper_too_small"},
      {"no spine", noSpine, "no_elongated_spine"},
      {"spine component of 8 pixels", speck, "no_elongated_spine"},
      {"spine along a third", shortSpine, "no_longitudinal_spine"},
  };
  for (const Case& c : cases) {
    const PaperSpinePartition result = partition(renderGrid(c.scene));
    EXPECT_FALSE(result.valid) << c.name;
    EXPECT_EQ(result.reason, c.reason) << c.name;
    // A rejected partition still carries a label mask, but with no pixel set, so no partial split
    // gets out.
    EXPECT_EQ(cv::countNonZero(result.labels), 0) << c.name;
  }
}

TEST(PaperSpinePartition, PaperAtTheLetterboxBorderIsAnEdgeRisk) {
  PartitionScene scene;
  scene.paper = {72, 49, 240, 280};  // one row inside the letterbox's top
  scene.spineRows = {49, 329};
  const PaperSpinePartition result = partition(renderGrid(scene));
  ASSERT_TRUE(result.valid) << result.reason;
  // The risk does not reject the split; it sets the flag and replaces the usual reason.
  EXPECT_TRUE(result.edgeRisk);
  EXPECT_EQ(result.reason, "image_edge_missing_possible");
}

TEST(PaperSpinePartition, TheRotatedFrameOfTheGrid) {
  detail::SpineAxis axis;
  axis.centerX = 191.5;
  axis.centerY = 200;
  const detail::RotatedFrame frame = detail::rotatedFrame(axis, {384, 384});
  // The side exceeds the grid's diagonal of about 543.1, and the centre is (548 - 1) / 2 in
  // pixel-centre coordinates. The axis centre must land exactly there.
  EXPECT_EQ(frame.size, 548);
  EXPECT_EQ(frame.centre, 273.5);
  const cv::Point2d centre = detail::toFrame(frame.rotation, 191.5, 200);
  EXPECT_NEAR(centre.x, 273.5, 1e-4);
  EXPECT_NEAR(centre.y, 273.5, 1e-4);
}

TEST(PaperSpinePartition, LargestFilledComponent) {
  cv::Mat labels = cv::Mat::zeros(60, 60, CV_8U);
  cv::rectangle(labels, cv::Rect(5, 5, 30, 30), 2, cv::FILLED);
  labels(cv::Rect(15, 15, 8, 8)).setTo(0);                         // a hole
  cv::rectangle(labels, cv::Rect(45, 45, 10, 10), 1, cv::FILLED);  // a smaller region
  cv::Mat region = cv::Mat::ones(60, 60, CV_8U);
  region.col(10).setTo(0);  // cuts five columns off the larger region
  const cv::Mat filled = detail::largestFilledComponent(labels, region);
  EXPECT_EQ(filled.at<uint8_t>(18, 18), 1);
  EXPECT_EQ(filled.at<uint8_t>(50, 50), 0);
  EXPECT_EQ(filled.at<uint8_t>(20, 10), 0);  // outside the region
  // The cut leaves columns 11 to 34, which is 24 of the 30. The full 24 x 30 count holds only if
  // the 64 pixels of the hole are filled, and the output is 1 although the label was 2.
  EXPECT_EQ(cv::countNonZero(filled), 24 * 30);
  EXPECT_EQ(cv::countNonZero(detail::largestFilledComponent(cv::Mat::zeros(9, 9, CV_8U),
                                                            cv::Mat::ones(9, 9, CV_8U))),
            0);
}

TEST(PaperSpinePartition, InterpolatedTable) {
  const std::vector<double> table = {10, 20, 40};
  EXPECT_EQ(detail::interpolateTable(table, -3), 10);
  EXPECT_EQ(detail::interpolateTable(table, 0.5), 15);
  // A quarter of the way from 20 to 40 gives 25. Positions before the first or past the last entry
  // take the end values instead of extrapolating.
  EXPECT_EQ(detail::interpolateTable(table, 1.25), 25);
  EXPECT_EQ(detail::interpolateTable(table, 2), 40);
  EXPECT_EQ(detail::interpolateTable(table, 7), 40);
}

}  // namespace
}  // namespace quendal::bookscan
