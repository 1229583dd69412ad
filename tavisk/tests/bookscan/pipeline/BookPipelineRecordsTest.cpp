/*
 * Pins down the value behaviour of the pipeline's records: their defaults, copies that do not
 * share their points, and moves that empty the source's containers but leave its plain numbers in
 * place. A filled detection from spread() serves as the sample for the copy and move tests.
 */
#include <gtest/gtest.h>

#include <utility>

#include "bookscan/pipeline/BookPipelineRecords.h"

namespace quendal::bookscan {
namespace {

// The fields hold values that differ from the defaults, so one forgotten in a copy or move shows
// up.
DetectionResult spread() {
  DetectionResult detection;
  detection.valid = true;
  detection.sourceWidth = 400;
  detection.sourceHeight = 300;
  detection.pages.resize(2);
  detection.pages[0].outline = {{1, 1}, {100, 1}, {100, 200}};
  detection.pages[1].analysisInnerEdge = {{5, 5}, {6, 6}};
  detection.pages[1].analysisInnerEdgeIndex = 3;
  detection.spine = {{200, 0}, {200, 299}};
  detection.method = "onnx-paper-spine-partition";
  detection.partitionElapsedMs = 1;
  detection.partitionSideContrast = 2;
  detection.partitionSpineMean = 3;
  detection.partitionSpineSupport = 4;
  return detection;
}

TEST(BookPipelineRecords, Defaults) {
  const DetectionResult detection;
  EXPECT_FALSE(detection.valid);
  // A detection needs review until some code clears the flag.
  EXPECT_TRUE(detection.needsReview);
  EXPECT_EQ(detection.partitionElapsedMs, 0);
  EXPECT_EQ(detection.partitionSideContrast, 0);
  EXPECT_EQ(detection.partitionSpineMean, 0);
  EXPECT_EQ(detection.partitionSpineSupport, 0);
  // Edge numbers start at 0, so -1 is what marks an absent inner edge.
  EXPECT_EQ(PageGeometry{}.analysisInnerEdgeIndex, -1);
  const PipelineConfig config;
  EXPECT_EQ(config.threads, 2);
  EXPECT_EQ(config.analysisSize, 960);
  EXPECT_EQ(config.pixelLimit, 12000000);
  EXPECT_TRUE(config.textRefinement);
  const UVDocResult page;
  EXPECT_FALSE(page.success);
  EXPECT_TRUE(page.status.empty());
  EXPECT_EQ(page.textCorrection.localValidationMode, "not-attempted");
}

TEST(BookPipelineRecords, CopiesAreDeepAndMovesEmptyTheSource) {
  DetectionResult original = spread();
  DetectionResult copy = original;
  copy.pages[0].outline[0].x = 50;
  copy.spine.clear();
  EXPECT_EQ(original.pages[0].outline[0].x, 1);
  EXPECT_EQ(original.spine.size(), 2u);

  DetectionResult moved = std::move(original);
  EXPECT_TRUE(original.pages.empty());
  EXPECT_TRUE(original.spine.empty());
  EXPECT_EQ(moved.pages.size(), 2u);
  EXPECT_EQ(moved.partitionSpineSupport, 4);
  EXPECT_EQ(original.partitionSpineSupport, 4);  // plain values are copied

  PageGeometry page = moved.pages[1];
  page.creaseMask = cv::Mat(2, 2, CV_8UC1, cv::Scalar(255));
  page.quad[2] = {7, 8};
  PageGeometry taken = std::move(page);
  EXPECT_TRUE(page.analysisInnerEdge.empty());
  EXPECT_TRUE(page.creaseMask.empty());
  // The index outlives its curve, so a moved-from page breaks the rule that both are supplied
  // together and must be refilled before use.
  EXPECT_EQ(page.analysisInnerEdgeIndex, 3);
  EXPECT_EQ(page.quad[2], cv::Point2f(7, 8));
  EXPECT_EQ(taken.analysisInnerEdge.size(), 2u);
}

TEST(BookPipelineRecords, ProcessResultSurvivesSelfMove) {
  ProcessResult result;
  result.detection = spread();
  result.pages.resize(2);
  result.message = "done";
  result.success = true;
  ProcessResult& alias = result;
  // Going through a reference hides the self-move from compiler warnings. Moving a standard
  // container onto itself may leave it empty, so the assignment has to cope with source and target
  // being one object.
  result = std::move(alias);
  EXPECT_EQ(result.pages.size(), 2u);
  EXPECT_EQ(result.detection.pages.size(), 2u);
  EXPECT_EQ(result.message, "done");
  EXPECT_TRUE(result.success);
}

}  // namespace
}  // namespace quendal::bookscan
