#include <gtest/gtest.h>

#include <functional>
#include <opencv2/imgproc.hpp>
#include <string>

#include "Refusal.h"
#include "TextPages.h"
#include "bookscan/tone/CleanTone.h"
#include "bookscan/tone/PaperNormalization.h"

namespace quendal::bookscan {
namespace {

using tavisk::testing::refusal;

cv::Mat paper(int width, int height, int level = 200) {
  return cv::Mat(height, width, CV_8UC1, cv::Scalar(level));
}

cv::Mat fullCoverageOf(const cv::Mat& page) {
  return cv::Mat(page.size(), CV_8UC1, cv::Scalar(255));
}

TEST(CleanTone, EvenPaperStaysNearWhite) {
  cv::Mat page = paper(80, 60);
  cv::randu(page, cv::Scalar(196), cv::Scalar(204));  // paper grain
  const cv::Mat tone = cleanTone(page, fullCoverageOf(page));
  const CleanToneEvidence evidence = measureCleanToneEvidence(page, fullCoverageOf(page));
  for (int y = 0; y < page.rows; ++y)
    for (int x = 0; x < page.cols; ++x) {
      const int value = tone.at<uint8_t>(y, x);
      ASSERT_GE(value, 245);  // the detail term reaches at most 9.45 below white
      if (evidence.fineDetail.at<float>(y, x) >= 0 && evidence.inkDepth.at<float>(y, x) == 0) {
        ASSERT_EQ(value, 255);
      }
    }
}

TEST(CleanTone, UncoveredPixelsAreWhiteWhateverTheirGrey) {
  cv::Mat page = paper(40, 40);
  cv::rectangle(page, {5, 5, 20, 3}, cv::Scalar(20), cv::FILLED);
  cv::Mat coverage = fullCoverageOf(page);
  coverage.colRange(0, 15).setTo(0);
  const cv::Mat tone = cleanTone(page, coverage);
  EXPECT_EQ(cv::countNonZero(tone.colRange(0, 15) != 255), 0);
  EXPECT_LT(tone.at<uint8_t>(6, 20), 100);  // the covered part of the bar is ink
}

TEST(CleanTone, DarkTextBecomesDarkAndPaperWhite) {
  cv::Mat page = paper(200, 80, 190);
  cv::putText(page, "Quendal", {10, 55}, cv::FONT_HERSHEY_SIMPLEX, 1.5, cv::Scalar(40), 3);
  const cv::Mat tone = cleanTone(page, fullCoverageOf(page));
  EXPECT_EQ(tone.at<uint8_t>(5, 5), 255);
  double minValue = 0;
  cv::minMaxLoc(tone, &minValue);
  EXPECT_LT(minValue, 80);
}

// A faint pixel (180) bridged along its row by strong ink (100) on plain paper (200). Worked by
// hand: the paper level stays 200, so the depths are 20 and 100; the fine detail is the pixel
// less its Gaussian blur (sigma 0.9, 9 taps: centre 0.44327, next 0.23910, then 0.03752), so
// 180 - (200 - 200 x 0.44327 x 0.23910 - 20 x 0.44327^2) = 5.13 for the faint pixel and
// 100 - 176.57, cut to -35, for the ink. The faint pixel is drawn firmly (weight 0.63, where its
// depth alone gives 0.196 and 246): 255 - (1.05 x 0.63 + 0.28) x 20 + 0.27 x 5.13 = 237.6;
// the ink at full weight: 255 - 1.33 x 100 - 0.27 x 35 = 112.6.
TEST(CleanTone, LineBetweenStrongInkIsRenderedFirmly) {
  cv::Mat page = paper(60, 60);
  page.at<uint8_t>(30, 29) = 100;
  page.at<uint8_t>(30, 30) = 180;
  page.at<uint8_t>(30, 31) = 100;
  const cv::Mat tone = cleanTone(page, fullCoverageOf(page));
  const struct {
    cv::Point pixel;
    int value;
  } cases[] = {{{30, 30}, 237}, {{29, 30}, 112}, {{31, 30}, 112}, {{5, 5}, 255}, {{28, 30}, 255}};
  for (const auto& c : cases) EXPECT_EQ(tone.at<uint8_t>(c.pixel), c.value) << c.pixel;
}

TEST(CleanTone, EvidenceLeavesInkDepthZeroOutsideCoverage) {
  cv::Mat page = paper(40, 40);
  page.at<uint8_t>(10, 10) = 50;
  cv::Mat coverage = fullCoverageOf(page);
  coverage.at<uint8_t>(10, 10) = 0;
  const CleanToneEvidence evidence = measureCleanToneEvidence(page, coverage);
  EXPECT_EQ(evidence.inkDepth.at<float>(10, 10), 0.0f);
  EXPECT_EQ(evidence.strongInk.at<uint8_t>(10, 10), 0);
  double minDetail = 0, maxDetail = 0;
  cv::minMaxLoc(evidence.fineDetail, &minDetail, &maxDetail);
  EXPECT_GE(minDetail, -35.0);
  EXPECT_LE(maxDetail, 35.0);
}

TEST(PaperNormalization, PaperGoesTo245InsideTheSupport) {
  const cv::Mat page = paper(60, 60, 160);
  cv::Mat support = fullCoverageOf(page);
  support.at<uint8_t>(5, 5) = 249;
  support.at<uint8_t>(5, 6) = 250;
  const cv::Mat normalized = normalizePaper(page, support);
  EXPECT_EQ(normalized.at<uint8_t>(5, 5), 255);
  EXPECT_EQ(normalized.at<uint8_t>(5, 6), 245);
  EXPECT_EQ(normalized.at<uint8_t>(30, 30), 245);
}

TEST(PaperNormalization, BlackAreaStaysBlack) {
  const cv::Mat page = paper(60, 60, 0);
  EXPECT_EQ(cv::countNonZero(normalizePaper(page, fullCoverageOf(page))), 0);
}

// The paper normalisation and the clean-tone evidence written with OpenCV's own filters, as the
// fast forms must reproduce them.
cv::Mat closedAndBlurred(const cv::Mat& gray, int diameter, double sigma) {
  cv::Mat closed;
  cv::morphologyEx(gray, closed, cv::MORPH_CLOSE,
                   cv::getStructuringElement(cv::MORPH_ELLIPSE, {diameter, diameter}));
  cv::Mat blurred;
  closed.convertTo(blurred, CV_32F);
  cv::GaussianBlur(blurred, blurred, {0, 0}, sigma, sigma, cv::BORDER_REFLECT_101);
  return blurred;
}

cv::Mat referenceNormalization(const cv::Mat& gray) {
  const cv::Mat background = closedAndBlurred(gray, 51, 18.0);
  cv::Mat grayFloat;
  gray.convertTo(grayFloat, CV_32F);
  cv::Mat normalized;
  cv::Mat(grayFloat * 245.0 / cv::max(background, 1.0)).convertTo(normalized, CV_8U);
  return normalized;
}

CleanToneEvidence referenceEvidence(const cv::Mat& gray, const cv::Mat& coverage) {
  CleanToneEvidence evidence;
  cv::Mat paperView(gray.size(), CV_8UC1, cv::Scalar(255));
  gray.copyTo(paperView, coverage);
  const cv::Mat paperLevel = closedAndBlurred(paperView, 17, 2.0);
  cv::Mat grayFloat;
  gray.convertTo(grayFloat, CV_32F);
  evidence.inkDepth = cv::max(paperLevel - grayFloat, 0.0);
  evidence.inkDepth.setTo(0, coverage == 0);
  cv::dilate(evidence.inkDepth, evidence.inkPeak,
             cv::getStructuringElement(cv::MORPH_RECT, {11, 11}));
  cv::Mat blurred;
  cv::GaussianBlur(grayFloat, blurred, {0, 0}, 0.9, 0.9, cv::BORDER_REFLECT_101);
  evidence.fineDetail = cv::min(cv::max(grayFloat - blurred, -35.0), 35.0);
  cv::Mat detailTerm = evidence.inkDepth - 0.65 * evidence.fineDetail;
  cv::Mat floor = cv::max(0.44 * evidence.inkPeak, 31.0);
  evidence.strongInk = (coverage != 0) & (evidence.inkPeak >= 55.0) & (detailTerm >= floor);
  return evidence;
}

// A photographed text page with uneven paper and a dark printed picture larger than the
// closing, part of it outside the coverage.
struct ReferencePage {
  cv::Mat gray;
  cv::Mat coverage;
  ReferencePage() {
    cv::cvtColor(testing::textPage().photo(cv::Rect(0, 0, 640, 720)), gray, cv::COLOR_BGR2GRAY);
    cv::rectangle(gray, {60, 380, 260, 200}, cv::Scalar(70), cv::FILLED);
    coverage = cv::Mat(gray.size(), CV_8UC1, cv::Scalar(255));
    coverage(cv::Rect(0, 0, 40, 720)).setTo(0);
  }
};

TEST(PaperNormalization, MatchesTheOpenCvFormulationWithinOneGreyLevel) {
  const ReferencePage page;
  const cv::Mat support(page.gray.size(), CV_8UC1, cv::Scalar(255));
  const cv::Mat normalized = normalizePaper(page.gray, support);
  cv::Mat difference;
  cv::absdiff(normalized, referenceNormalization(page.gray), difference);
  double largest = 0;
  cv::minMaxLoc(difference, nullptr, &largest);
  EXPECT_LE(largest, 1.0);
  // Only rounding ties at x.5 may go the other way.
  EXPECT_LE(cv::countNonZero(difference), static_cast<int>(difference.total() / 500));
}

// The colour modes' benchmark page (text lines, a printed picture, a red ring stamp) at full
// size, cut to the band holding all three: the paper level is the recursive blur here, and the
// page it normalises must still match the exact blur's within one grey level.
TEST(PaperNormalization, CameraPageMatchesTheExactBlurWithinOneGreyLevel) {
  cv::Mat page(4000, 3000, CV_8UC3, cv::Scalar(228, 232, 235));
  for (int y = 200; y < 3900; y += 90)
    cv::putText(page, "The quick brown fox jumps over the lazy dog 0123456789", {150, y},
                cv::FONT_HERSHEY_SIMPLEX, 1.8, cv::Scalar(25, 25, 25), 3);
  cv::rectangle(page, {300, 900, 1200, 900}, cv::Scalar(90, 130, 160), cv::FILLED);
  cv::circle(page, {2000, 2000}, 220, cv::Scalar(50, 40, 200), 22);
  cv::Mat gray;
  cv::cvtColor(page(cv::Rect(0, 700, 3000, 1600)), gray, cv::COLOR_BGR2GRAY);
  const cv::Mat support(gray.size(), CV_8UC1, cv::Scalar(255));
  cv::Mat difference;
  cv::absdiff(normalizePaper(gray, support), referenceNormalization(gray), difference);
  double largest = 0;
  cv::minMaxLoc(difference, nullptr, &largest);
  EXPECT_LE(largest, 1.0);
  EXPECT_LE(cv::countNonZero(difference), static_cast<int>(difference.total() / 500));
}

// On the whole reference page, and on a view of it whose rows are no whole number of vector
// steps (and not contiguous), so the row kernels' last partial steps are checked too.
TEST(CleanTone, EvidenceMatchesTheOpenCvFormulation) {
  const ReferencePage page;
  for (const cv::Rect view : {cv::Rect({}, page.gray.size()), cv::Rect(0, 0, 637, 701)}) {
    const cv::Mat gray = page.gray(view);
    const cv::Mat coverage = page.coverage(view);
    const CleanToneEvidence evidence = measureCleanToneEvidence(gray, coverage);
    const CleanToneEvidence expected = referenceEvidence(gray, coverage);
    EXPECT_LE(cv::norm(evidence.inkDepth, expected.inkDepth, cv::NORM_INF), 1e-3) << view;
    EXPECT_LE(cv::norm(evidence.inkPeak, expected.inkPeak, cv::NORM_INF), 1e-3) << view;
    EXPECT_LE(cv::norm(evidence.fineDetail, expected.fineDetail, cv::NORM_INF), 1e-3) << view;
    EXPECT_EQ(cv::countNonZero(evidence.strongInk != expected.strongInk), 0) << view;
    EXPECT_GT(cv::countNonZero(evidence.strongInk), 1000) << view;  // the text is strong ink
  }
}

// The planes a thread keeps between pages never leak from one page into the next.
TEST(CleanTone, SamePageGivesTheSameToneAfterAPageOfAnotherSize) {
  const ReferencePage page;
  const cv::Mat first = cleanTone(page.gray, page.coverage);
  const cv::Mat other = paper(97, 211, 120);
  cleanTone(other, fullCoverageOf(other));
  normalizePaper(other, fullCoverageOf(other));
  EXPECT_EQ(cv::countNonZero(cleanTone(page.gray, page.coverage) != first), 0);
}

TEST(StandardBinary, ThresholdsAbove174) {
  cv::Mat page(1, 4, CV_8UC1);
  page.at<uint8_t>(0, 0) = 0;
  page.at<uint8_t>(0, 1) = 174;
  page.at<uint8_t>(0, 2) = 175;
  page.at<uint8_t>(0, 3) = 255;
  const cv::Mat binary = standardBinary(page);
  EXPECT_EQ(binary.at<uint8_t>(0, 1), 0);
  EXPECT_EQ(binary.at<uint8_t>(0, 2), 255);
  EXPECT_EQ(binary.at<uint8_t>(0, 3), 255);
}

TEST(PageToneInputs, BadInputsAreRefused) {
  const cv::Mat gray = paper(20, 20);
  const cv::Mat mask = fullCoverageOf(gray);
  const cv::Mat floatMask(gray.size(), CV_32F, cv::Scalar(1));
  const cv::Mat smallMask(10, 10, CV_8UC1, cv::Scalar(255));
  const cv::Mat colour(20, 20, CV_8UC3);
  const std::string tone = "Invalid clean-tone inputs";
  const std::string norm = "Invalid paper normalization inputs";
  EXPECT_EQ(refusal([&] { cleanTone(gray, floatMask); }), tone);
  EXPECT_EQ(refusal([&] { cleanTone(gray, smallMask); }), tone);
  EXPECT_EQ(refusal([&] { cleanTone(cv::Mat(), cv::Mat()); }), tone);
  EXPECT_EQ(refusal([&] { cleanTone(colour, mask); }), tone);
  EXPECT_EQ(refusal([&] { normalizePaper(gray, floatMask); }), norm);
  EXPECT_EQ(refusal([&] { normalizePaper(gray, smallMask); }), norm);
  EXPECT_EQ(refusal([&] { normalizePaper(cv::Mat(), cv::Mat()); }), norm);
  EXPECT_EQ(refusal([&] { standardBinary(colour); }),
            "Standard binary requires clean GRAY8 pixels");
  EXPECT_EQ(refusal([&] { standardBinary(cv::Mat()); }),
            "Standard binary requires clean GRAY8 pixels");
}

}  // namespace
}  // namespace quendal::bookscan
