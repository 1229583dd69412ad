#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "DeskScene.h"
#include "imageops/ContrastLimitedEqualizer.h"

namespace {

using namespace tavisk::testing;

// Pixel for pixel OpenCV's, on scenes with clipped and unclipped tiles, on one instance used
// for several sizes in turn, and on a size that does not divide into the grid.
TEST(ContrastLimitedEqualizer, EqualsOpenCvsClahe) {
  const Corners sheet = sheetCorners({640, 360}, 420, 560, 9);
  cv::Mat noise(720, 1280, CV_8UC1);
  cv::RNG(3).fill(noise, cv::RNG::UNIFORM, 0, 256);
  struct Case {
    const char* what;
    cv::Mat image;
  } cases[] = {
      {"plain desk", greyOf(deskScene({1280, 720}, {sheet}))},
      {"wooden desk", greyOf(texturedDeskScene({1280, 720}, {sheet}))},
      {"960 x 720", greyOf(texturedDeskScene({960, 720}, {sheet}))},
      {"noise", noise},
      {"flat", cv::Mat(480, 640, CV_8UC1, cv::Scalar(77))},
      {"not a multiple of the grid", noise(cv::Rect(0, 0, 1001, 563)).clone()},
      {"plain desk again", greyOf(deskScene({1280, 720}, {sheet}))},
  };
  tavisk::ContrastLimitedEqualizer equalizer(3.0, {8, 8});
  for (const Case& c : cases) {
    cv::Mat expected;
    cv::createCLAHE(3.0, cv::Size(8, 8))->apply(c.image, expected);
    cv::Mat actual;
    equalizer.apply(c.image, actual);
    EXPECT_EQ(cv::norm(actual, expected, cv::NORM_INF), 0) << c.what;
  }
}

}  // namespace
