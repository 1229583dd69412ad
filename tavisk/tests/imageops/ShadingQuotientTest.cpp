/*
 * Compares shadingQuotient with the same quotient computed in float, a pixel at a time.
 * plainQuotient builds the expected image and cv::minMaxLoc its range; the function under test
 * must then reproduce the image and both range values with no tolerance.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "DeskScene.h"
#include "imageops/ShadingQuotient.h"

namespace {

using namespace tavisk::testing;

cv::Mat plainQuotient(const cv::Mat& grey, const cv::Mat& background) {
  cv::Mat quotient(grey.size(), CV_8UC1);
  for (int y = 0; y < grey.rows; ++y) {
    for (int x = 0; x < grey.cols; ++x) {
      // The 1 added to both bytes keeps the divisor above zero, and equal bytes give 128. Grey 0
      // over background 255 gives 0.5, a tie that rounds to the even 0; grey 255 over background 0
      // gives 32768, which saturates to 255.
      quotient.at<uint8_t>(y, x) = cv::saturate_cast<uint8_t>(
          128.0f * (grey.at<uint8_t>(y, x) + 1.0f) / (background.at<uint8_t>(y, x) + 1.0f));
    }
  }
  return quotient;
}

// The float quotient pixel for pixel, and its range: every pair of bytes (ties to even, the
// saturated corner), a desk under its own wide blur, and widths off the vector width.
TEST(ShadingQuotient, EqualsTheFloatQuotientAndItsRange) {
  cv::Mat everyGrey(256, 256, CV_8UC1);
  cv::Mat everyBackground(256, 256, CV_8UC1);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      everyGrey.at<uint8_t>(y, x) = static_cast<uint8_t>(x);
      everyBackground.at<uint8_t>(y, x) = static_cast<uint8_t>(y);
    }
  }
  cv::Mat desk;
  cv::cvtColor(texturedDeskScene({640, 360}, {sheetCorners({320, 180}, 200, 260, 11)}), desk,
               cv::COLOR_BGR2GRAY);
  cv::Mat lamp;
  cv::GaussianBlur(desk, lamp, cv::Size(), 25);
  struct Case {
    const char* what;
    cv::Mat grey, background;
  } cases[] = {
      {"every pair of bytes", everyGrey, everyBackground},
      {"wooden desk", desk, lamp},
      {"a view 37 wide", desk(cv::Rect(5, 7, 37, 50)), lamp(cv::Rect(9, 3, 37, 50))},
      {"one column of dark pixels on light ground", everyGrey.colRange(0, 1).clone(),
       everyBackground.colRange(200, 201).clone()},
  };
  for (const Case& c : cases) {
    const cv::Mat expected = plainQuotient(c.grey, c.background);
    double low = 0;
    double high = 0;
    cv::minMaxLoc(expected, &low, &high);
    cv::Mat quotient;
    // No byte quotient is -1, so a range output left unwritten fails the comparisons below.
    int least = -1;
    int greatest = -1;
    tavisk::shadingQuotient(c.grey, c.background, quotient, least, greatest);
    EXPECT_EQ(cv::norm(quotient, expected, cv::NORM_INF), 0) << c.what;
    EXPECT_EQ(least, low) << c.what;
    EXPECT_EQ(greatest, high) << c.what;
  }
}

}  // namespace
