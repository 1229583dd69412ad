#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "DeskScene.h"
#include "imageops/AreaReduction.h"

namespace {

using namespace tavisk::testing;

cv::Mat noise(cv::Size size, int type) {
  cv::Mat image(size, type);
  cv::RNG(11).fill(image, cv::RNG::UNIFORM, 0, 256);
  return image;
}

// The same pixels as OpenCV's area interpolation, at the scales the detector uses for common
// frame sizes, for 3 and 4 channels (alpha dropped) and on a view into a larger image.
TEST(AreaReduction, EqualsOpenCvsAreaResize) {
  const cv::Mat wideNoise = noise({2000, 1200}, CV_8UC4);
  struct Case {
    const char* what;
    cv::Mat frame;
  } cases[] = {
      {"1080p wooden desk", texturedDeskScene({1920, 1080}, {})},
      {"1080p noise", noise({1920, 1080}, CV_8UC3)},
      {"1080p BGRA noise", noise({1920, 1080}, CV_8UC4)},
      {"4000 x 3000 noise", noise({4000, 3000}, CV_8UC3)},
      {"1920 x 1440 noise (steps of 2)", noise({1920, 1440}, CV_8UC3)},
      {"2500 x 1406 noise (steps of 25 / 9, not tiling)", noise({2500, 1406}, CV_8UC3)},
      {"4000 x 3000 wooden desk", texturedDeskScene({4000, 3000}, {})},
      {"1600 x 1200 noise", noise({1600, 1200}, CV_8UC3)},
      {"1366 x 768 noise", noise({1366, 768}, CV_8UC3)},
      {"2592 x 1944 BGRA noise", noise({2592, 1944}, CV_8UC4)},
      {"view of a BGRA frame", wideNoise(cv::Rect(3, 5, 1800, 1000))},
  };
  for (const Case& c : cases) {
    const double scale = std::min(1280.0 / c.frame.cols, 720.0 / c.frame.rows);
    cv::Mat expected;
    cv::resize(c.frame, expected, cv::Size(), scale, scale, cv::INTER_AREA);
    if (expected.channels() == 4) cv::cvtColor(expected, expected, cv::COLOR_BGRA2BGR);
    cv::Mat actual;
    tavisk::reduceByArea(c.frame, scale, actual);
    ASSERT_EQ(actual.size(), expected.size()) << c.what;
    ASSERT_EQ(actual.type(), CV_8UC3) << c.what;
    EXPECT_EQ(cv::norm(actual, expected, cv::NORM_INF), 0) << c.what;
  }
}

// Whole steps taken across two output pixels at a time, at widths that end inside a period of
// the taps (and for 5 / 3 inside a pair): the same pixels as OpenCV.
TEST(AreaReduction, WholeStepsAtOddWidths) {
  struct Case {
    const char* what;
    cv::Size size;
    int type;
    double scale;
  } cases[] = {
      {"25 / 6, one period", {25, 25}, CV_8UC3, 6.0 / 25},
      {"25 / 6, periods to an odd count", {3975, 150}, CV_8UC3, 6.0 / 25},
      {"25 / 6, BGRA", {3975, 150}, CV_8UC4, 6.0 / 25},
      {"5 / 3, a pixel past the pairs", {1005, 60}, CV_8UC3, 3.0 / 5},
      {"7 / 2, half a period", {14, 14}, CV_8UC3, 2.0 / 7},
      {"25 / 9, nine phases", {2525, 225}, CV_8UC3, 9.0 / 25},
  };
  for (const Case& c : cases) {
    for (const bool white : {false, true}) {
      const cv::Mat frame = white ? cv::Mat(c.size, c.type, cv::Scalar::all(255))
                                  : noise(c.size, c.type);
      cv::Mat expected;
      cv::resize(frame, expected, cv::Size(), c.scale, c.scale, cv::INTER_AREA);
      if (expected.channels() == 4) cv::cvtColor(expected, expected, cv::COLOR_BGRA2BGR);
      cv::Mat actual;
      tavisk::reduceByArea(frame, c.scale, actual);
      ASSERT_EQ(actual.size(), expected.size()) << c.what;
      EXPECT_EQ(cv::norm(actual, expected, cv::NORM_INF), 0) << c.what << (white ? ", white" : "");
    }
  }
}

}  // namespace
