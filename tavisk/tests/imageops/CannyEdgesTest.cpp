#include <gtest/gtest.h>

#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "DeskScene.h"
#include "imageops/CannyEdges.h"

namespace {

using namespace tavisk::testing;

// Pixel for pixel OpenCV's Canny on the same derivatives: smoothed noise (edges in every
// direction, long weak chains), a desk scene, a weak spiral grown from one end, a flat image
// and thin, tiny or odd sizes, with thresholds in either order.
TEST(CannyEdges, EqualsOpenCvsCannyOnTheSameDerivatives) {
  cv::Mat noise(480, 640, CV_8UC1);
  cv::RNG(5).fill(noise, cv::RNG::UNIFORM, 0, 256);
  cv::GaussianBlur(noise, noise, cv::Size(5, 5), 0);
  // A faint spiral lit only at its outer end: the growth has to follow it up and down the rows,
  // around every turn, to its centre.
  cv::Mat spiral(240, 320, CV_8UC1, cv::Scalar(100));
  std::vector<cv::Point> arms;
  for (double turn = 0; turn < 7 * CV_PI * 2; turn += 0.02) {
    arms.emplace_back(160 + cvRound((6 + 2.4 * turn) * std::cos(turn)),
                      120 + cvRound((6 + 2.4 * turn) * std::sin(turn)));
  }
  cv::polylines(spiral, arms, false, cv::Scalar(112), 2);
  cv::circle(spiral, arms.back(), 3, cv::Scalar(255), cv::FILLED);
  cv::Mat desk;
  cv::cvtColor(texturedDeskScene({1280, 720}, {sheetCorners({640, 360}, 400, 520, 11)}), desk,
               cv::COLOR_BGR2GRAY);
  struct Case {
    const char* what;
    cv::Mat image;
    double low;
    double high;
  } cases[] = {
      {"noise", noise, 20, 60},
      {"noise, low thresholds", noise, 5, 15},
      {"noise, swapped", noise, 90, 30},
      {"wooden desk", desk, 12, 36},
      {"wooden desk, fractional", desk, 12.7, 38.2},
      {"spiral", spiral, 20, 400},
      {"flat", cv::Mat(40, 50, CV_8UC1, cv::Scalar(9)), 5, 15},
      {"one row", noise.rowRange(0, 1).clone(), 5, 15},
      {"three columns", noise.colRange(0, 3).clone(), 5, 15},
      {"width off the vector width", noise.colRange(0, 637).clone(), 20, 60},
  };
  for (const Case& c : cases) {
    cv::Mat dx;
    cv::Mat dy;
    cv::Sobel(c.image, dx, CV_16S, 1, 0, 3, 1, 0, cv::BORDER_REPLICATE);
    cv::Sobel(c.image, dy, CV_16S, 0, 1, 3, 1, 0, cv::BORDER_REPLICATE);
    cv::Mat expected;
    cv::Canny(dx, dy, expected, c.low, c.high, false);
    cv::Mat actual;
    tavisk::cannyEdges(dx, dy, c.low, c.high, actual);
    EXPECT_EQ(cv::norm(actual, expected, cv::NORM_INF), 0) << c.what;
  }
}

}  // namespace
