#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "DeskScene.h"
#include "imageops/SmoothedDerivatives.h"

namespace {

using namespace tavisk::testing;

// Bit for bit OpenCV's 5 x 5 blur, the Sobel derivatives of its result with replicated borders
// and the magnitude of those with OpenCV's default borders, whose sum is exact: noise (every tap
// matters, derivatives at their extremes), black and white stripes, a desk scene, and sizes at the
// reflection's limits and off the vector width.
TEST(SmoothedDerivatives, EqualsOpenCvsBlurAndSobel) {
  cv::Mat noise(97, 203, CV_8UC1);
  cv::RNG(11).fill(noise, cv::RNG::UNIFORM, 0, 256);
  cv::Mat stripes(64, 96, CV_8UC1, cv::Scalar(0));
  for (int x = 0; x < stripes.cols; x += 2) stripes.col(x).setTo(255);
  cv::Mat checks = stripes.clone();
  for (int y = 0; y < checks.rows; y += 2) cv::bitwise_not(checks.row(y), checks.row(y));
  cv::Mat desk;
  cv::cvtColor(texturedDeskScene({1280, 720}, {sheetCorners({640, 360}, 400, 520, 11)}), desk,
               cv::COLOR_BGR2GRAY);
  struct Case {
    const char* what;
    cv::Mat image;
  } cases[] = {
      {"noise", noise},
      {"vertical stripes", stripes},
      {"checks", checks},
      {"wooden desk", desk},
      {"white", cv::Mat(40, 70, CV_8UC1, cv::Scalar(255))},
      {"three rows", noise.rowRange(0, 3).clone()},
      {"four rows", noise.rowRange(0, 4).clone()},
      {"three columns", noise.colRange(0, 3).clone()},
      {"33 columns", noise.colRange(0, 33).clone()},
      {"34 columns", noise.colRange(0, 34).clone()},
      {"two rows (OpenCV's own)", noise.rowRange(0, 2).clone()},
      {"one column (OpenCV's own)", noise.colRange(0, 1).clone()},
      {"a view (OpenCV reads around it)", noise(cv::Rect(3, 5, 150, 80))},
  };
  for (const Case& c : cases) {
    cv::Mat smooth;
    cv::GaussianBlur(c.image, smooth, cv::Size(5, 5), 0);
    cv::Mat dx;
    cv::Mat dy;
    cv::Sobel(smooth, dx, CV_16S, 1, 0, 3, 1, 0, cv::BORDER_REPLICATE);
    cv::Sobel(smooth, dy, CV_16S, 0, 1, 3, 1, 0, cv::BORDER_REPLICATE);
    cv::Mat gx;
    cv::Mat gy;
    cv::Sobel(smooth, gx, CV_32F, 1, 0, 3);
    cv::Sobel(smooth, gy, CV_32F, 0, 1, 3);
    cv::Mat magnitude;
    cv::magnitude(gx, gy, magnitude);
    long double sum = 0;  // exact: whole multiples of 2^-23 below 2^40 here
    for (auto it = magnitude.begin<float>(); it != magnitude.end<float>(); ++it) sum += *it;
    cv::Mat actualSmooth;
    cv::Mat actualDx;
    cv::Mat actualDy;
    cv::Mat actualMagnitude;
    long double actualSum = -1;
    tavisk::smoothedDerivatives(c.image, actualSmooth, actualDx, actualDy, actualMagnitude,
                                actualSum);
    ASSERT_EQ(actualDx.type(), CV_16SC1) << c.what;
    ASSERT_EQ(actualDy.type(), CV_16SC1) << c.what;
    EXPECT_EQ(cv::norm(actualSmooth, smooth, cv::NORM_INF), 0) << c.what;
    EXPECT_EQ(cv::norm(actualDx, dx, cv::NORM_INF), 0) << c.what;
    EXPECT_EQ(cv::norm(actualDy, dy, cv::NORM_INF), 0) << c.what;
    ASSERT_EQ(actualMagnitude.type(), CV_32FC1) << c.what;
    EXPECT_EQ(cv::norm(actualMagnitude, magnitude, cv::NORM_INF), 0) << c.what;
    EXPECT_EQ(actualSum, sum) << c.what;
  }
}

}  // namespace
