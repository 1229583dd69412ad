#include <gtest/gtest.h>

#include <functional>
#include <opencv2/imgproc.hpp>
#include <string>
#include <thread>

#include "Refusal.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/tone/StampPreservation.h"

namespace quendal::bookscan {
namespace {

using tavisk::testing::refusal;

const cv::Scalar kWhite(255, 255, 255);
const cv::Scalar kRed(40, 40, 220);
const cv::Scalar kBlue(220, 60, 40);

cv::Mat binaryOf(const cv::Mat& page) {
  cv::Mat gray, binary;
  cv::cvtColor(page, gray, cv::COLOR_BGR2GRAY);
  cv::threshold(gray, binary, 174, 255, cv::THRESH_BINARY);
  return binary;
}

// Black text with a red ring stamp over part of it, on white paper.
cv::Mat stampedWordPage() {
  cv::Mat page(200, 300, CV_8UC3, kWhite);
  cv::putText(page, "Quendal", {20, 120}, cv::FONT_HERSHEY_SIMPLEX, 1.6, cv::Scalar(0, 0, 0), 3);
  cv::circle(page, {200, 100}, 50, kRed, 6);
  return page;
}

// 255 where the channels of a BGR page differ.
cv::Mat colouredPixels(const cv::Mat& bgr) {
  cv::Mat channels[3];
  cv::split(bgr, channels);
  return (channels[0] != channels[1]) | (channels[1] != channels[2]);
}

bool isRedish(const cv::Vec3b& pixel) { return pixel[2] > 150 && pixel[0] < 120 && pixel[1] < 120; }

TEST(PreserveStamps, EmptyStampMaskGivesTheBilevelPageEvenWithABadCoverage) {
  const cv::Mat page = stampedWordPage();
  const cv::Mat binary = binaryOf(page);
  const cv::Mat out =
      preserveStamps(page, binary, cv::Mat(3, 3, CV_16U), cv::Mat::zeros(page.size(), CV_8UC1));
  ASSERT_EQ(out.type(), CV_8UC3);
  cv::Mat channels[3];
  cv::split(out, channels);
  for (const cv::Mat& channel : channels) EXPECT_EQ(cv::countNonZero(channel != binary), 0);
}

TEST(PreserveStamps, StampInkInsideTheMaskComesBackInColour) {
  const cv::Mat page = stampedWordPage();
  const cv::Mat binary = binaryOf(page);
  cv::Mat mask = cv::Mat::zeros(page.size(), CV_8UC1);
  cv::rectangle(mask, {140, 40, 120, 120}, cv::Scalar(255), cv::FILLED);
  const cv::Mat out = preserveStamps(page, binary, cv::Mat(), mask);
  EXPECT_TRUE(isRedish(out.at<cv::Vec3b>(100, 250)));               // on the ring
  EXPECT_EQ(out.at<cv::Vec3b>(65, 200), cv::Vec3b(255, 255, 255));  // inside the ring: paper
  EXPECT_EQ(out.at<cv::Vec3b>(10, 10), cv::Vec3b(255, 255, 255));
  // Text left of the stamp stays black.
  const cv::Mat gray = binary.colRange(0, 130);
  cv::Mat outGray;
  cv::cvtColor(out.colRange(0, 130), outGray, cv::COLOR_BGR2GRAY);
  EXPECT_EQ(cv::countNonZero(outGray != gray), 0);
  EXPECT_GT(cv::countNonZero(gray == 0), 100);
}

TEST(PreserveStamps, InkOutsideTheMaskIsNotPainted) {
  const cv::Mat page = stampedWordPage();
  cv::Mat mask = cv::Mat::zeros(page.size(), CV_8UC1);
  cv::rectangle(mask, {140, 40, 60, 120}, cv::Scalar(255), cv::FILLED);  // left half of the ring
  const cv::Mat out = preserveStamps(page, binaryOf(page), cv::Mat(), mask);
  EXPECT_TRUE(isRedish(out.at<cv::Vec3b>(100, 150)));
  EXPECT_FALSE(isRedish(out.at<cv::Vec3b>(100, 250)));
}

TEST(PreserveStamps, OutsideTheCoverageIsWhiteEvenOnInk) {
  const cv::Mat page = stampedWordPage();
  const cv::Mat mask(page.size(), CV_8UC1, cv::Scalar(255));
  for (const int type : {CV_8UC1, CV_32FC1}) {
    cv::Mat coverage(page.size(), type, cv::Scalar(type == CV_8UC1 ? 255 : 1.0));
    coverage.colRange(0, 100).setTo(type == CV_8UC1 ? 127 : 0.49);
    const cv::Mat out = preserveStamps(page, binaryOf(page), coverage, mask);
    cv::Mat left;
    cv::cvtColor(out.colRange(0, 100), left, cv::COLOR_BGR2GRAY);
    EXPECT_EQ(cv::countNonZero(left != 255), 0) << type;
    EXPECT_TRUE(isRedish(out.at<cv::Vec3b>(100, 250))) << type;
  }
}

TEST(PreserveStamps, TinyOrUnsupportedComponentsAreNeverPainted) {
  cv::Mat page(100, 100, CV_8UC3, kWhite);
  page.at<cv::Vec3b>(20, 20) = cv::Vec3b(40, 40, 220);  // one pixel
  page.at<cv::Vec3b>(50, 50) = cv::Vec3b(40, 40, 220);  // two pixels
  page.at<cv::Vec3b>(50, 51) = cv::Vec3b(40, 40, 220);
  const cv::Mat white(page.size(), CV_8UC1, cv::Scalar(255));
  const cv::Mat out = preserveStamps(page, white, cv::Mat(), white);
  EXPECT_EQ(out.at<cv::Vec3b>(20, 20), cv::Vec3b(255, 255, 255));
  EXPECT_EQ(out.at<cv::Vec3b>(50, 50), cv::Vec3b(255, 255, 255));
}

// A faint red patch (chroma 0.05) near a strong blob of `blobColour`, in the same stamp region
// or in a region of its own.
cv::Mat faintPatchOutput(const cv::Scalar& blobColour, bool ownRegion) {
  cv::Mat page(120, 120, CV_8UC3, kWhite);
  cv::rectangle(page, {20, 20, 8, 8}, blobColour, cv::FILLED);
  cv::rectangle(page, {60, 20, 5, 5}, cv::Scalar(242, 242, 255), cv::FILLED);
  cv::Mat mask = cv::Mat::zeros(page.size(), CV_8UC1);
  if (ownRegion) {
    cv::rectangle(mask, {10, 10, 30, 30}, cv::Scalar(255), cv::FILLED);
    cv::rectangle(mask, {50, 10, 30, 30}, cv::Scalar(255), cv::FILLED);
  } else {
    cv::rectangle(mask, {10, 10, 70, 30}, cv::Scalar(255), cv::FILLED);
  }
  const cv::Mat white(page.size(), CV_8UC1, cv::Scalar(255));
  return preserveStamps(page, white, cv::Mat(), mask);
}

TEST(PreserveStamps, FaintInkIsPromotedOnlyByStrongInkOfItsOwnColourAndRegion) {
  const cv::Vec3b promoted = faintPatchOutput(kRed, false).at<cv::Vec3b>(22, 62);
  EXPECT_NE(promoted, cv::Vec3b(255, 255, 255));
  EXPECT_GT(promoted[2], promoted[0]);
  EXPECT_EQ(faintPatchOutput(kBlue, false).at<cv::Vec3b>(22, 62), cv::Vec3b(255, 255, 255));
  EXPECT_EQ(faintPatchOutput(kRed, true).at<cv::Vec3b>(22, 62), cv::Vec3b(255, 255, 255));
}

// The planes a thread keeps from a page of the same size full of coloured ink do not leak into
// the next page, whose stamp search covers only part of the page: the result equals that of a
// thread that worked on nothing before, for one region, two far apart, the whole page and a
// region without ink, with and without the screen.
TEST(PreserveStamps, PlanesKeptFromAnInkyPageDoNotLeakIntoTheNext) {
  cv::Mat page = stampedWordPage();
  cv::circle(page, {70, 60}, 25, kBlue, 4);
  // Grey print beside the stamps, where ink wrongly kept would show in another grey.
  cv::rectangle(page, {262, 60, 30, 40}, cv::Scalar::all(150), cv::FILLED);
  const cv::Mat binary = binaryOf(page);
  cv::Mat inky(page.size(), CV_8UC3);
  cv::RNG(5).fill(inky, cv::RNG::UNIFORM, 0, 256);
  const cv::Mat everywhere(page.size(), CV_8UC1, cv::Scalar(255));
  cv::Mat one = cv::Mat::zeros(page.size(), CV_8UC1);
  cv::rectangle(one, {140, 40, 120, 120}, cv::Scalar(255), cv::FILLED);
  cv::Mat two = one.clone();
  cv::rectangle(two, {35, 25, 70, 70}, cv::Scalar(255), cv::FILLED);
  cv::Mat blank = cv::Mat::zeros(page.size(), CV_8UC1);
  cv::rectangle(blank, {250, 0, 50, 30}, cv::Scalar(255), cv::FILLED);  // no ink in it
  for (const cv::Mat& mask : {one, two, everywhere, blank}) {
    cv::Mat fresh;
    std::thread([&] { fresh = preserveStamps(page, binary, cv::Mat(), mask); }).join();
    preserveStamps(inky, binaryOf(inky), cv::Mat(), everywhere);
    EXPECT_EQ(cv::norm(preserveStamps(page, binary, cv::Mat(), mask), fresh, cv::NORM_INF), 0);
    const StampInkScreen inkyScreen(inky, cv::Mat());
    const StampInkScreen screen(page, cv::Mat());
    EXPECT_EQ(cv::norm(screen.preserve(binary, mask), fresh, cv::NORM_INF), 0);
    EXPECT_EQ(cv::countNonZero(colouredPixels(fresh)) > 100, mask.data != blank.data);
  }
}

TEST(ScreenStampInk, FindsColouredInkOnly) {
  cv::Mat page(150, 150, CV_8UC3, kWhite);
  cv::putText(page, "ab", {10, 60}, cv::FONT_HERSHEY_SIMPLEX, 1.5, cv::Scalar(0, 0, 0), 3);
  EXPECT_EQ(cv::countNonZero(screenStampInk(page, cv::Mat())), 0);
  cv::circle(page, {100, 100}, 30, kBlue, 5);
  const cv::Mat ink = screenStampInk(page, cv::Mat());
  EXPECT_EQ(ink.type(), CV_8UC1);
  EXPECT_EQ(ink.at<uint8_t>(100, 130), 255);
  EXPECT_EQ(ink.at<uint8_t>(45, 20), 0);
}

// The screen is the set of pixels that stamp preservation paints in a colour on a white page
// with the whole page as the stamp region: red, blue, faint and tiny ink, part of the page
// outside the coverage, and planes a thread kept from a larger page before.
TEST(ScreenStampInk, EqualsTheColouredPixelsOfAWholePagePreservation) {
  cv::Mat page = stampedWordPage();
  cv::circle(page, {70, 60}, 25, kBlue, 4);
  cv::circle(page, {250, 170}, 18, cv::Scalar(205, 205, 245), 3);  // faint red
  page.at<cv::Vec3b>(10, 10) = cv::Vec3b(40, 40, 220);             // a lone red pixel
  cv::Mat coverage(page.size(), CV_8UC1, cv::Scalar(255));
  coverage.colRange(0, 60).setTo(0);
  screenStampInk(cv::Mat(400, 500, CV_8UC3, kRed), cv::Mat());
  const cv::Mat white(page.size(), CV_8UC1, cv::Scalar(255));
  const cv::Mat coloured = colouredPixels(preserveStamps(page, white, coverage, white));
  const cv::Mat screened = screenStampInk(page, coverage);
  EXPECT_GT(cv::countNonZero(coloured), 500);
  EXPECT_EQ(cv::countNonZero(screened != coloured), 0);
}

// Preservation after a screen reuses the screen's measurements and gives the same page as a
// preservation on its own: for a stamp region, for an empty one, and after another page's
// preservation on the same thread took the kept planes over.
TEST(ScreenStampInk, PreservationAfterTheScreenEqualsPreservationAlone) {
  cv::Mat page = stampedWordPage();
  cv::circle(page, {70, 60}, 25, kBlue, 4);
  cv::Mat coverage(page.size(), CV_8UC1, cv::Scalar(255));
  coverage.rowRange(0, 20).setTo(0);
  const cv::Mat binary = binaryOf(page);
  cv::Mat mask = cv::Mat::zeros(page.size(), CV_8UC1);
  cv::circle(mask, {200, 100}, 58, cv::Scalar(255), cv::FILLED);
  cv::rectangle(mask, {40, 30, 40, 20}, cv::Scalar(255), cv::FILLED);  // half of the blue ring
  const cv::Mat alone = preserveStamps(page, binary, coverage, mask);
  const StampInkScreen screen(page, coverage);
  EXPECT_EQ(cv::countNonZero(screen.ink() != screenStampInk(page, coverage)), 0);
  const StampInkScreen again(page, coverage);
  EXPECT_EQ(cv::norm(again.preserve(binary, mask), alone, cv::NORM_INF), 0);
  EXPECT_EQ(cv::norm(again.preserve(binary, cv::Mat::zeros(page.size(), CV_8UC1)),
                     preserveStamps(page, binary, coverage, cv::Mat::zeros(page.size(), CV_8UC1)),
                     cv::NORM_INF),
            0);
  const cv::Mat other = stampedWordPage();
  preserveStamps(other, binaryOf(other), cv::Mat(),
                 cv::Mat(other.size(), CV_8UC1, cv::Scalar(255)));
  EXPECT_EQ(cv::norm(again.preserve(binary, mask), alone, cv::NORM_INF), 0);
  EXPECT_EQ(cv::norm(screen.preserve(binary, mask), alone, cv::NORM_INF), 0);
}

TEST(ScreenStampInk, HonoursTheRunControl) {
  const uint8_t cancel = 1;
  qd_bookscan_set_control(&cancel, 0, nullptr, nullptr);
  EXPECT_THROW(screenStampInk(stampedWordPage(), cv::Mat()), ProcessingStopped);
  qd_bookscan_clear_control();
}

TEST(PreserveStamps, BadInputsAreRefused) {
  const cv::Mat page = stampedWordPage();
  const cv::Mat binary = binaryOf(page);
  const cv::Mat mask(page.size(), CV_8UC1, cv::Scalar(255));
  const std::string pages = "Stamp preservation needs paired BGR8 and binary pages";
  const std::string masks = "Stamp preservation requires a paired semantic detection mask";
  EXPECT_EQ(refusal([&] { preserveStamps(binary, binary, cv::Mat(), mask); }), pages);
  EXPECT_EQ(refusal([&] { preserveStamps(page, page, cv::Mat(), mask); }), pages);
  EXPECT_EQ(refusal([&] { preserveStamps(page, binary.rowRange(0, 10), cv::Mat(), mask); }), pages);
  EXPECT_EQ(refusal([&] { preserveStamps(page, binary, cv::Mat(), mask.rowRange(0, 10)); }), masks);
  EXPECT_EQ(refusal([&] { preserveStamps(page, binary, cv::Mat(), cv::Mat(page.size(), CV_32F)); }),
            masks);
  EXPECT_EQ(refusal([&] { preserveStamps(page, binary, cv::Mat(5, 5, CV_16U), mask); }),
            "Stamp coverage dimensions mismatch");
  EXPECT_EQ(refusal([&] { preserveStamps(page, binary, cv::Mat(page.size(), CV_16U), mask); }),
            "Stamp coverage must be GRAY8 or float support");
  EXPECT_EQ(refusal([&] { screenStampInk(binary, cv::Mat()); }),
            "Stamp ink screening requires BGR8 input");
  EXPECT_EQ(refusal([&] { screenStampInk(cv::Mat(), cv::Mat()); }),
            "Stamp ink screening requires BGR8 input");
}

}  // namespace
}  // namespace quendal::bookscan
