#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "imageops/StrongColours.h"

namespace {

cv::Mat saturationAbove120(const cv::Mat& bgr) {
  cv::Mat hsv;
  cv::cvtColor(bgr, hsv, cv::COLOR_BGR2HSV);
  cv::Mat saturation;
  cv::extractChannel(hsv, saturation, 1);
  return saturation > 120;
}

// OpenCV's HSV saturation over 120 for every one of the 2^24 colours, in whole rows and in a
// view whose rows end off the vector width.
TEST(StrongColours, EqualsOpenCvsHsvSaturationForEveryColour) {
  cv::Mat colours(4096, 4096, CV_8UC3);
  for (int y = 0; y < colours.rows; ++y) {
    cv::Vec3b* row = colours.ptr<cv::Vec3b>(y);
    for (int x = 0; x < colours.cols; ++x) {
      const int i = y * colours.cols + x;
      row[x] = cv::Vec3b(i & 255, (i >> 8) & 255, i >> 16);
    }
  }
  struct Case {
    const char* what;
    cv::Mat bgr;
  } cases[] = {
      {"every colour", colours},
      {"rows off the vector width", colours(cv::Rect(3, 5, 4093 - 3, 200))},
  };
  for (const Case& c : cases) {
    cv::Mat mask;
    tavisk::strongColourMask(c.bgr, mask);
    EXPECT_EQ(cv::norm(mask, saturationAbove120(c.bgr), cv::NORM_INF), 0) << c.what;
  }
}

}  // namespace
