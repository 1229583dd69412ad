// The experimental partition through the colour-coded model, and its quad and mask helpers.

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "ColourModelScenes.h"
#include "bookscan/detection/BookDetector.h"
#include "bookscan/detection/ExperimentalPartition.h"
#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan {
namespace {

using testing::kClassOne;
using testing::kClassTwo;

// The colours add up: blue marks the spine while red or green still marks the page beneath. One
// pixel can thus carry both a page class and the spine.
const cv::Scalar kSpineOnClassOne(255, 0, 255);  // blue and red
const cv::Scalar kSpineOnClassTwo(255, 255, 0);  // blue and green

constexpr const char* kCandidate =
    "Experimental paper union and supported spine candidate. Visual review is required; no "
    "automatic crop is approved.";

// Two pages side by side; the model's spine covers rows spineTop .. spineBottom of the gutter.
// With a fold, a dark crease runs down the whole gutter and the top edge dips into it.
cv::Mat partitionPhoto(int spineTop, int spineBottom, bool fold) {
  cv::Mat photo = testing::blackPhoto({960, 720});
  cv::rectangle(photo, cv::Rect(100, 100, 380, 520), kClassOne, cv::FILLED);
  cv::rectangle(photo, cv::Rect(480, 100, 380, 520), kClassTwo, cv::FILLED);
  // The band is 20 pixels wide, 10 on each side of the pages' meeting line at x = 480. Equal rows,
  // as in 0 and 0, draw no spine.
  if (spineBottom > spineTop) {
    cv::rectangle(photo, cv::Rect(470, spineTop, 10, spineBottom - spineTop), kSpineOnClassOne,
                  cv::FILLED);
    cv::rectangle(photo, cv::Rect(480, spineTop, 10, spineBottom - spineTop), kSpineOnClassTwo,
                  cv::FILLED);
  }
  if (fold) {
    // The crease is painted last, so it cuts through the spine colours as well. The notch then
    // reaches from just above the paper at row 99 down to row 112.
    cv::rectangle(photo, cv::Rect(479, 100, 2, 520), cv::Scalar::all(0), cv::FILLED);
    const std::vector<cv::Point> notch = {{465, 99}, {495, 99}, {480, 112}};
    cv::fillConvexPoly(photo, notch, cv::Scalar::all(0));
  }
  return photo;
}

DetectionResult detectPartition(const cv::Mat& photo, Layout layout = Layout::Automatic) {
  const BookDetector detector(
      BookDetectorConfig{960, testing::detectorModel("book_colour"), 1, true});
  return detector.detect(photo, layout);
}

TEST(ExperimentalPartition, ASpreadWithASupportedSpineIsACandidate) {
  // The spine runs the full 520 rows of the pages, so the model's own spine is enough and no
  // recovery is needed.
  const DetectionResult result = detectPartition(partitionPhoto(100, 620, false));
  ASSERT_TRUE(result.valid) << result.message;
  EXPECT_TRUE(result.needsReview);
  EXPECT_TRUE(result.experimentalPartition);
  // valid and partitionCandidate only mean that there is something to look at; needsReview stays
  // set, and the message says that no crop is approved.
  EXPECT_TRUE(result.partitionCandidate);
  EXPECT_FALSE(result.partial);
  EXPECT_FALSE(result.boundaryRisk);
  EXPECT_EQ(result.method, "onnx-paper-spine-partition-experimental");
  EXPECT_EQ(result.partitionReason, "candidate_requires_visual_review");
  EXPECT_EQ(result.message, kCandidate);
  EXPECT_GE(result.partitionSpineMean, 0.55);
  EXPECT_GE(result.partitionSpineSupport, 0.7);
  EXPECT_GT(result.partitionSideContrast, 1.5);
  EXPECT_GE(result.partitionElapsedMs, 0);
  ASSERT_EQ(result.pages.size(), 2u);
  EXPECT_NEAR(result.pages[0].quad[0].x, 100, 4);  // top-left first
  EXPECT_NEAR(result.pages[0].quad[0].y, 100, 4);
  EXPECT_NEAR(result.pages[1].quad[2].x, 859, 4);
  EXPECT_NEAR(result.pages[1].quad[2].y, 619, 4);
  ASSERT_FALSE(result.spine.empty());
  for (const cv::Point2f& p : result.spine) EXPECT_NEAR(p.x, 480, 6);
}

TEST(ExperimentalPartition, OnlySpreadsArePartitioned) {
  const DetectionResult result =
      detectPartition(partitionPhoto(100, 620, false), Layout::SinglePage);
  EXPECT_FALSE(result.valid);
  EXPECT_TRUE(result.experimentalPartition);
  EXPECT_EQ(result.method, "onnx-paper-spine-partition-experimental");
  EXPECT_EQ(result.partitionReason, "spread_only_experiment");
  EXPECT_EQ(result.message,
            "Experimental spine partition only supports a spread review candidate.");
  // The layout is refused before any partition work is timed, so the elapsed time stays 0.
  EXPECT_EQ(result.partitionElapsedMs, 0);
}

TEST(ExperimentalPartition, RejectionsKeepThePhoto) {
  // Without blue pixels there is nothing to split along, and the rejection names that as its
  // reason.
  const DetectionResult noSpine = detectPartition(partitionPhoto(0, 0, false));
  EXPECT_FALSE(noSpine.valid);
  EXPECT_FALSE(noSpine.partitionCandidate);
  EXPECT_EQ(noSpine.partitionReason, "no_elongated_spine");
  EXPECT_EQ(noSpine.message,
            "Experimental partition rejected: no_elongated_spine; original image retained.");

  // The spine covers 160 of 520 rows, about 31 %, which is too short. The detector then looks for
  // a crease in the photo itself, and as none was drawn the message carries a second rejection.
  const DetectionResult noFold = detectPartition(partitionPhoto(280, 440, false));
  EXPECT_FALSE(noFold.valid);
  EXPECT_EQ(noFold.partitionReason, "no_longitudinal_spine");
  EXPECT_TRUE(noFold.message.rfind("Experimental partition rejected: no_longitudinal_spine; "
                                   "original image retained. Source crease recovery rejected: ",
                                   0) == 0)
      << noFold.message;
  EXPECT_TRUE(noFold.message.ends_with("."));
}

TEST(ExperimentalPartition, ASourceCreaseCandidateHasAnInImageEnclosure) {
  // The same short spine as in the rejected case, now with the dark fold. The crease in the photo
  // makes the difference, and the reason records that the spine was recovered from it.
  const DetectionResult result = detectPartition(partitionPhoto(280, 440, true));
  ASSERT_TRUE(result.valid) << result.message;
  EXPECT_EQ(result.partitionReason, "source_crease_recovery_requires_review");
  // The canvas's classical page region completes the notch, the colour boundary replaces the
  // recovered exterior, and the corners are the sides' bounding boxes.
  EXPECT_EQ(result.method,
            "onnx-paper-spine-partition-experimental-source-crease-recovery-source-outline-"
            "completion-source-color-boundary-in-image-enclosure");
  EXPECT_EQ(result.message.rfind(kCandidate, 0), 0u);
  EXPECT_NE(result.message.find(" An in-image analysis enclosure replaces extrapolated crop "
                                "corners;"),
            std::string::npos);
  ASSERT_EQ(result.pages.size(), 2u);
  // Bounding-box corners, in page order.
  EXPECT_LT(result.pages[0].quad[0].x, result.pages[1].quad[0].x);
  // The two top corners are level because they come from a bounding box.
  EXPECT_EQ(result.pages[0].quad[0].y, result.pages[0].quad[1].y);
}

TEST(ExperimentalPartition, AStopDuringTheRefinementIsReportedAndStaysInForce) {
  const uint8_t cancel = 1;
  // The flag is already set when detection starts. The stop inside the refinement must end up in
  // the result, not escape as an exception, and it must not be used up: a later throwIfStopped
  // still has to throw so that the caller's remaining work ends too.
  installProcessingControl(&cancel, 0, nullptr, nullptr);
  const DetectionResult result = detectPartition(partitionPhoto(280, 440, true));
  EXPECT_THROW(throwIfStopped(), ProcessingStopped);
  // The control was given the address of a local variable, so it has to be removed before this
  // test returns. It would otherwise also stop the tests that follow.
  removeProcessingControl();
  EXPECT_FALSE(result.valid);
  EXPECT_TRUE(result.experimentalPartition);
  EXPECT_EQ(result.method, "onnx-paper-spine-partition-experimental-unavailable");
  EXPECT_EQ(result.message,
            "Experimental neural partition unavailable: Book processing cancelled; original "
            "image retained.");
}

// The axis points from page 1 to page 2. The corners keep their cyclic order, and only the
// starting corner is chosen so that the top edge runs along the axis.
TEST(ExperimentalPartition, QuadsFollowThePageAxis) {
  const Quad quad = {cv::Point2f(0, 0), {10, 0}, {10, 20}, {0, 20}};
  EXPECT_EQ(detail::orientQuadToAxis(quad, {1, 0}), quad);
  // A quad that starts three corners further on is brought back to the same start, so the result
  // does not depend on how the corners arrived.
  EXPECT_EQ(detail::orientQuadToAxis(rotateQuad(quad, 3), {1, 0}), quad);
  // Page 2 to the left of page 1: bottom-right, bottom-left, top-left, top-right.
  EXPECT_EQ(detail::orientQuadToAxis(quad, {-1, 0}), rotateQuad(quad, 2));
  EXPECT_EQ(detail::orientQuadToAxis(quad, {0, 0}), quad);  // no axis: the first of equals
}

TEST(ExperimentalPartition, SpikesAreTrimmedToTheirNeighbours) {
  cv::Mat paper = cv::Mat::zeros(60, 60, CV_8U);
  // The block's columns start at row 20, which is the median top that the two spikes are measured
  // against.
  paper(cv::Rect(10, 20, 40, 30)).setTo(1);
  paper(cv::Rect(20, 17, 1, 3)).setTo(1);  // column 20 starts 3 rows above the others
  paper(cv::Rect(30, 16, 1, 4)).setTo(1);  // column 30 starts 4 rows above
  detail::trimPaperSpikes(paper);
  // A spike of 3 rows is within the allowance and stays whole. The one of 4 rows is cut down to a
  // single row above the median, not to 3.
  EXPECT_EQ(paper.at<uint8_t>(17, 20), 1);
  EXPECT_EQ(paper.at<uint8_t>(16, 30), 0);
  EXPECT_EQ(paper.at<uint8_t>(18, 30), 0);
  EXPECT_EQ(paper.at<uint8_t>(19, 30), 1);  // one row above the median top
  // The block's 1200 pixels, the 3 kept in column 20 and the 1 left in column 30, so nothing else
  // was touched.
  EXPECT_EQ(cv::countNonZero(paper), 40 * 30 + 3 + 1);
}

}  // namespace
}  // namespace quendal::bookscan
