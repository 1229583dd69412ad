/*
 * Runs erodeSquare and closeThenOpenSquare beside the OpenCV calls they stand for and demands a
 * largest difference of zero. Each image goes through every side length, and the failure text
 * names both.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "imageops/SquareMorphology.h"

namespace {

// Pixel for pixel OpenCV's erosion and closing-then-opening with squares: on sparse and dense
// masks and on grey noise, with widths around the vector width and images smaller than the
// square.
TEST(SquareMorphology, EqualsOpenCvsMorphology) {
  cv::RNG rng(7);
  // The generator is captured by reference, so each image depends on the ones drawn before it;
  // reordering the cases changes their pixels.
  const auto mask = [&](cv::Size size, double share) {
    cv::Mat noise(size, CV_32F);
    rng.fill(noise, cv::RNG::UNIFORM, 0, 1);
    cv::Mat bright = noise < share;
    // The filled middle leaves something to erode: at a share of 0.02 hardly any scattered pixel
    // has a fully set neighbourhood, and the erosion would otherwise be almost blank.
    cv::rectangle(bright, cv::Rect(size.width / 4, size.height / 4, size.width / 2,
                                   size.height / 2), cv::Scalar(255), cv::FILLED);
    return bright;
  };
  const auto grey = [&](cv::Size size) {
    cv::Mat image(size, CV_8UC1);
    rng.fill(image, cv::RNG::UNIFORM, 0, 256);
    return image;
  };
  struct Case {
    const char* what;
    cv::Mat image;
  } cases[] = {
      {"sparse mask 1280 x 720", mask({1280, 720}, 0.02)},
      {"dense mask 960 x 720", mask({960, 720}, 0.9)},
      {"half mask 127 x 65", mask({127, 65}, 0.5)},
      {"noise 64 x 64", grey({64, 64})},
      {"noise 65 x 3", grey({65, 3})},
      {"noise 7 x 11", grey({7, 11})},
      {"one pixel", grey({1, 1})},
  };
  for (const Case& c : cases) {
    // Odd sides give the square a centre pixel; 17 exceeds both dimensions of the 7 x 11 image.
    for (const int side : {3, 5, 9, 17}) {
      const cv::Mat square = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(side, side));
      cv::Mat expected;
      cv::erode(c.image, expected, square);
      cv::Mat actual;
      tavisk::erodeSquare(c.image, side, actual);
      EXPECT_EQ(cv::norm(actual, expected, cv::NORM_INF), 0) << c.what << ", erosion " << side;

      cv::morphologyEx(c.image, expected, cv::MORPH_CLOSE, square);
      cv::morphologyEx(expected, expected, cv::MORPH_OPEN, square);
      tavisk::closeThenOpenSquare(c.image, side, actual);
      EXPECT_EQ(cv::norm(actual, expected, cv::NORM_INF), 0) << c.what << ", closing " << side;
    }
  }
}

}  // namespace
