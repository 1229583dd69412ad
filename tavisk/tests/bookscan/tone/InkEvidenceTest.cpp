/*
 * Checks how a page and its coverage become ink evidence: first the refusals, then the sizes and
 * values of the measured maps on flat pages and on a drawn text page. checkBookCoverage turns the
 * coverage into float weights from 0 to 1, and coverageWeightedBlur takes such weights.
 * nthPercentile and the blur are tested on their own with values that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "Refusal.h"
#include "SyntheticTextPage.h"
#include "bookscan/tone/InkEvidence.h"

namespace quendal::bookscan {
namespace {

using tavisk::testing::refusal;

const char* kPageRefusal = "Book binarization requires 8-bit gray, BGR or BGRA input";
const char* kCoverageShape = "Book coverage must be same-sized CV_8U or CV_32F";
const char* kCoverageRange = "Book coverage must be finite and within [0,1]";

TEST(InkEvidence, EmptyPageGivesTheEmptyRecord) {
  const InkEvidence evidence = measureInkEvidence(cv::Mat(), cv::Mat());
  EXPECT_TRUE(evidence.gray.empty());
  EXPECT_TRUE(evidence.normalizedGray.empty());
  EXPECT_TRUE(evidence.cellCharacterHeight.empty());
  EXPECT_EQ(evidence.characterHeight, 0);
  EXPECT_EQ(evidence.strokeWidth, 0);
  EXPECT_EQ(evidence.scaleConfidence, 0);
}

TEST(InkEvidence, RefusesPagesThatAreNotEightBitGreyBgrOrBgra) {
  for (int type : {CV_8UC2, CV_16UC1, CV_32FC1, CV_16UC3}) {
    const cv::Mat page(20, 20, type, cv::Scalar::all(0));
    EXPECT_EQ(refusal([&] { measureInkEvidence(page, cv::Mat()); }), kPageRefusal) << type;
  }
}

TEST(InkEvidence, ChecksTheCoverage) {
  const cv::Size size(8, 6);
  struct Case {
    cv::Mat coverage;
    const char* message;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The first two fail on size and on type. The rest have the right shape, so they reach the range
  // check, where NaN and infinity are refused with the same message as 1.5 and -0.1.
  const std::vector<Case> cases = {
      {cv::Mat(5, 8, CV_8UC1, cv::Scalar(255)), kCoverageShape},
      {cv::Mat(size, CV_16UC1, cv::Scalar(1)), kCoverageShape},
      {cv::Mat(size, CV_32FC1, cv::Scalar(1.5)), kCoverageRange},
      {cv::Mat(size, CV_32FC1, cv::Scalar(-0.1)), kCoverageRange},
      {cv::Mat(size, CV_32FC1, cv::Scalar(nan)), kCoverageRange},
      {cv::Mat(size, CV_32FC1, cv::Scalar(std::numeric_limits<float>::infinity())), kCoverageRange},
  };
  for (const Case& c : cases)
    EXPECT_EQ(refusal([&] { checkBookCoverage(c.coverage, size); }), c.message);
}

TEST(InkEvidence, CoverageIsScaledAndLimitedToOne) {
  const cv::Size size(4, 2);
  // An empty coverage stands for a fully covered page, so each weight is 1.
  const cv::Mat whole = checkBookCoverage(cv::Mat(), size);
  EXPECT_EQ(cv::countNonZero(whole != 1.0f), 0);
  cv::Mat bytes(size, CV_8UC1, cv::Scalar(255));
  bytes.at<uint8_t>(0, 0) = 0;
  const cv::Mat scaled = checkBookCoverage(bytes, size);
  EXPECT_FLOAT_EQ(scaled.at<float>(0, 0), 0.0f);
  EXPECT_FLOAT_EQ(scaled.at<float>(1, 3), 1.0f);
  // A hair above 1 is accepted and cut to exactly 1, whereas 1.5 is refused.
  const cv::Mat nearOne(size, CV_32FC1, cv::Scalar(1.0000005));
  EXPECT_EQ(cv::countNonZero(checkBookCoverage(nearOne, size) != 1.0f), 0);
}

TEST(InkEvidence, GreyPageIsUsedWithoutCopying) {
  const cv::Mat page(300, 200, CV_8UC1, cv::Scalar(210));
  const InkEvidence evidence = measureInkEvidence(page, cv::Mat());
  // The record shares the caller's pixels, so writing to the page afterwards would also change
  // evidence.gray.
  EXPECT_EQ(evidence.gray.data, page.data);
}

TEST(InkEvidence, LargePagesAreMeasuredOnAReducedCopy) {
  struct Case {
    cv::Size page;
    cv::Size cells;  // one cell per 128 x 128 reduced pixels
  };
  // Cells are rounded up: 700 / 128 = 5.5 gives 6 and 1000 / 128 = 7.8 gives 8. At full size 2800
  // x 2000 would need 22 x 16 cells; 11 x 8 fits a copy of half the size. The other two maps still
  // come back at the size of the page.
  for (const Case& c : {Case{{700, 1000}, {6, 8}}, Case{{2800, 2000}, {11, 8}}}) {
    const InkEvidence evidence = measureInkEvidence(cv::Mat(c.page, CV_8UC1, cv::Scalar(220)), {});
    EXPECT_EQ(evidence.cellCharacterHeight.size(), c.cells) << c.page;
    EXPECT_EQ(evidence.normalizedGray.size(), c.page);
    EXPECT_EQ(evidence.paperLevel.size(), c.page);
  }
}

TEST(InkEvidence, BlankPageFallsBackToTheExpectedHeightAndNormalisesPaper) {
  cv::Mat page(500, 400, CV_8UC3, cv::Scalar(190, 196, 200));
  cv::Mat coverage(page.size(), CV_8UC1, cv::Scalar(255));
  coverage.colRange(0, 50).setTo(0);
  const InkEvidence evidence = measureInkEvidence(page, coverage);
  EXPECT_EQ(evidence.scaleConfidence, 0);
  EXPECT_FLOAT_EQ(evidence.characterHeight, 9.0f);  // 0.014 * 400 = 5.6, raised to 9
  EXPECT_GE(evidence.strokeWidth, 1.0f);
  double low, high;
  cv::minMaxLoc(evidence.normalizedGray.colRange(50, 400), &low, &high);
  EXPECT_GE(low, 243);
  EXPECT_LE(high, 247);
  EXPECT_EQ(cv::countNonZero(evidence.normalizedGray.colRange(0, 50) != 255), 0);
}

TEST(InkEvidence, MeasuresTheTextOfAPage) {
  const textpage::TextPage page = textpage::drawTextPage();
  const InkEvidence evidence = measureInkEvidence(page.photo, cv::Mat());
  EXPECT_FLOAT_EQ(evidence.scaleConfidence, 1.0f);
  // Hershey letters at scale 1.1: capitals 26 pixels, ascender to descender about 36.
  EXPECT_GE(evidence.characterHeight, 24);
  EXPECT_LE(evidence.characterHeight, 40);
  EXPECT_GE(evidence.strokeWidth, 2.5);  // drawn three pixels thick
  EXPECT_LE(evidence.strokeWidth, 5.0);
  // The paper, lit unevenly from 236 down to 196, comes out even.
  const cv::Mat paper = page.inkMask == 0;
  cv::Mat distance;
  // Despite its name, distance is a mask: it keeps paper with no ink in the 9 x 9 window around
  // it, so letter edges stay out of the mean and deviation.
  cv::erode(paper, distance, cv::Mat::ones(9, 9, CV_8UC1));
  cv::Scalar mean, deviation;
  cv::meanStdDev(evidence.normalizedGray, mean, deviation, distance);
  EXPECT_NEAR(mean[0], 245, 3);
  EXPECT_LT(deviation[0], 5);
}

TEST(NthPercentile, TakesTheElementWithoutInterpolation) {
  struct Case {
    std::vector<float> values;
    float q;
    float expected;
  };
  // The index is floor((n - 1) * q) in sorted order, with q held to 0 to 1. For 5, 1, 3 and q =
  // 0.75 that is floor(1.5) = 1, the value 3. An empty list returns the fallback -7.
  const std::vector<Case> cases = {
      {{}, 0.5f, -7.0f},     {{5, 1, 3}, 0.5f, 3}, {{5, 1, 3}, 0.75f, 3},    {{5, 1, 3}, 1.0f, 5},
      {{5, 1, 3}, -1.0f, 1}, {{5, 1, 3}, 2.0f, 5}, {{4, 8, 2, 6}, 0.85f, 6},  // floor(3 * 0.85) = 2
  };
  for (const Case& c : cases) EXPECT_EQ(nthPercentile(c.values, c.q, -7.0f), c.expected);
}

TEST(CoverageWeightedBlur, PaperIsNotPulledTowardsWhatLiesOutsideTheWeight) {
  cv::Mat source(40, 40, CV_8UC1, cv::Scalar(0));
  source.colRange(0, 20).setTo(200);
  cv::Mat weight(source.size(), CV_32F, cv::Scalar(0));
  weight.colRange(0, 20).setTo(1.0f);
  // Near column 19 a plain blur would mix in the zeros from column 20 on and darken the edge.
  // Counting weighted pixels alone, the mean is 200 however few of them are in reach.
  const cv::Mat blurred = coverageWeightedBlur(source, weight, 15);
  for (int x = 0; x < 20; ++x) EXPECT_NEAR(blurred.at<float>(20, x), 200.0f, 0.01f) << x;
}

}  // namespace
}  // namespace quendal::bookscan
