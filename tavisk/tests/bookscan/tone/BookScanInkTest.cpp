/*
 * Runs binarizeBookScanInk on drawn pages and checks its refusals, its stage report, its pixel
 * counters and the binary image, where ink is 0 and paper 255. inkRequestFor builds the request, a
 * test then changes a mask or a strength, and the repair tests compare two runs that differ in
 * repairStrokes alone. StageRecorder objects are made before the run so that they can note its
 * stages or stop it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "Refusal.h"
#include "StageRecorder.h"
#include "TextPages.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/tone/BookScanInk.h"

namespace quendal::bookscan {
namespace {

using tavisk::testing::refusal;
using testing::StageRecorder;
using testing::textPage;

qd_bookscan_effect_request inkRequestFor(const cv::Mat& page) {
  qd_bookscan_effect_request request;
  request.page = page;
  request.preset = 2;
  return request;
}

TEST(BookScanInk, RefusesBadStrengthsBeforeAnyWork) {
  // Above the range, not a number, and below the range. NaN needs its own case because it compares
  // false with both limits, so a plain test for too small or too large would let it through.
  for (float value : {1.2f, std::numeric_limits<float>::quiet_NaN(), -0.5f}) {
    StageRecorder recorder;
    BinarizationConfig config;
    config.speckleRemoval = value;
    EXPECT_EQ(refusal([&] { binarizeBookScanInk(inkRequestFor(textPage().photo), config); }),
              "Book binarization strengths must be finite and within [0,1]");
    EXPECT_TRUE(recorder.stages.empty());
  }
}

TEST(BookScanInk, RepairMaskMayNotCoverObservedPaper) {
  const cv::Mat page(120, 160, CV_8UC3, cv::Scalar(220, 220, 220));
  cv::Mat mask = cv::Mat::zeros(page.size(), CV_8UC1);
  mask.at<uint8_t>(10, 10) = 255;
  cv::Mat coverage(page.size(), CV_8UC1, cv::Scalar(255));
  coverage.colRange(0, 40).setTo(0);
  struct Case {
    cv::Mat coverage;
    cv::Point marked;
    bool refused;
  };
  // Without coverage the whole page counts as observed, so the mark is refused. With it, columns 0
  // to 39 are uncovered: a mark at column 60 is refused and one at column 10 accepted.
  for (const Case& c : {Case{cv::Mat(), {10, 10}, true}, Case{coverage, {60, 10}, true},
                        Case{coverage, {10, 10}, false}}) {
    qd_bookscan_effect_request request = inkRequestFor(page);
    request.coverage = c.coverage;
    request.paper_repair_mask = cv::Mat::zeros(page.size(), CV_8UC1);
    request.paper_repair_mask.at<uint8_t>(c.marked) = 255;
    EXPECT_EQ(refusal([&] { binarizeBookScanInk(request, {}); }),
              c.refused ? "Paper presentation repair cannot replace observed ink coverage" : "");
  }
}

TEST(BookScanInk, ReportsItsStageAndMethod) {
  StageRecorder recorder;
  const BookBinarizationResult result = binarizeBookScanInk(inkRequestFor(textPage().photo), {});
  EXPECT_EQ(recorder.stages, std::vector<std::string>{"book-binarization"});
  EXPECT_EQ(result.evidenceMethod, "book-scan-ink-v2");
  EXPECT_GT(result.characterHeight, 20);
  EXPECT_GT(result.initialInkPixels, 0);
  // These fields stay empty or zero even on a page of text, so a caller must not read them as
  // measurements of this method.
  EXPECT_TRUE(result.paperLevel.empty());
  EXPECT_EQ(result.referenceInkContrast, 0);
  EXPECT_EQ(result.uncertainInkPixels, 0);
}

TEST(BookScanInk, StopsWhenTheRunIsCancelled) {
  StageRecorder recorder;
  recorder.cancel = 1;
  EXPECT_THROW(binarizeBookScanInk(inkRequestFor(textPage().photo), {}), ProcessingStopped);
}

// The text page with small dark specks in the top margin, away from the text.
cv::Mat markedPage() {
  cv::Mat page = textPage().photo.clone();
  // Ten specks, from x = 100 to 820. The offset x % 30 is 10, 0 or 20, so they lie in rows 20 to
  // 41, inside the 60 rows that the clean-up test counts.
  for (int x = 100; x < 900; x += 80)
    cv::rectangle(page, {x, 20 + x % 30, 2, 2}, cv::Scalar(60, 60, 60), cv::FILLED);
  return page;
}

TEST(BookScanInk, CleanUpFollowsItsStrengths) {
  struct Case {
    float speckle, bleed;
    bool removes;
  };
  for (const Case& c : {Case{0.5f, 0.5f, true}, Case{0.0f, 0.0f, false}}) {
    BinarizationConfig config;
    config.speckleRemoval = c.speckle;
    config.bleedthroughSuppression = c.bleed;
    const BookBinarizationResult result = binarizeBookScanInk(inkRequestFor(markedPage()), config);
    EXPECT_EQ(result.removedInkPixels > 0, c.removes) << c.speckle;
    const int marginInk = cv::countNonZero(result.binary.rowRange(0, 60) == 0);
    EXPECT_EQ(marginInk == 0, c.removes) << marginInk;
  }
}

TEST(BookScanInk, FewTextComponentsKeepEveryMark) {
  cv::Mat page(300, 400, CV_8UC3, cv::Scalar(225, 225, 225));
  cv::putText(page, "ab", {40, 150}, cv::FONT_HERSHEY_SIMPLEX, 1.1, cv::Scalar(40, 40, 40), 3);
  // A speck of the size that the clean-up removes from markedPage(); beside just two letters it
  // has to stay.
  cv::rectangle(page, {300, 250, 2, 2}, cv::Scalar(60, 60, 60), cv::FILLED);
  const BookBinarizationResult result = binarizeBookScanInk(inkRequestFor(page), {});
  EXPECT_EQ(result.removedInkPixels, 0);
  EXPECT_EQ(result.binary.at<uint8_t>(250, 300), 0);
}

TEST(BookScanInk, GapBridgingOnlyAddsTheCountedPixels) {
  BinarizationConfig config;
  const BookBinarizationResult repaired =
      binarizeBookScanInk(inkRequestFor(textPage().photo), config);
  config.repairStrokes = false;
  const BookBinarizationResult plain = binarizeBookScanInk(inkRequestFor(textPage().photo), config);
  EXPECT_EQ(plain.repairedInkPixels, 0);
  // Ink found only in the repaired run must match the counter, and the reverse check below shows
  // that repair takes no ink away.
  const cv::Mat added = (repaired.binary == 0) & (plain.binary != 0);
  EXPECT_EQ(cv::countNonZero(added), repaired.repairedInkPixels);
  EXPECT_EQ(cv::countNonZero((plain.binary == 0) & (repaired.binary != 0)), 0);
}

TEST(BookScanInk, ClosesAOnePixelBreakInAStroke) {
  cv::Mat page = textPage().photo.clone();
  // A horizontal rule inside a text line, broken by one pixel that is still darker than paper.
  const int y = 135, left = 300, right = 420;
  cv::line(page, {left, y}, {right, y}, cv::Scalar(50, 50, 50), 1);
  page.at<cv::Vec3b>(y, 360) = cv::Vec3b(190, 194, 196);
  BinarizationConfig config;
  const BookBinarizationResult repaired = binarizeBookScanInk(inkRequestFor(page), config);
  config.repairStrokes = false;
  const BookBinarizationResult plain = binarizeBookScanInk(inkRequestFor(page), config);
  // Without repair the gap must stay white; were it already ink here, the next check would pass
  // without any bridging.
  ASSERT_EQ(plain.binary.at<uint8_t>(y, 360), 255);
  EXPECT_EQ(repaired.binary.at<uint8_t>(y, 360), 0);
}

}  // namespace
}  // namespace quendal::bookscan
