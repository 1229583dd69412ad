/*
 * Compares the one-call edge finishing with the same steps done one by one in OpenCV. Random masks
 * come from fixed seeds, so a failing case repeats exactly. Each case feeds the same edges and
 * colour mask to both sides and allows no pixel to differ.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "imageops/EdgeFinishing.h"

namespace {

// The reference order matters: edges near strong colours are cleared before the rest is thickened
// and closed. Two passes of the 3 x 3 square reach two pixels each way, so one mask pixel clears a
// 5 x 5 area.
cv::Mat openCvFinishing(const cv::Mat& edges, const cv::Mat& strongColours) {
  const cv::Mat square = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
  cv::Mat mask;
  cv::dilate(strongColours, mask, square, cv::Point(-1, -1), 2);
  cv::Mat finished = edges.clone();
  finished.setTo(0, mask);
  cv::dilate(finished, finished, square);
  cv::morphologyEx(finished, finished, cv::MORPH_CLOSE, square);
  return finished;
}

// The upper bound 100 is exclusive, so percent 5 keeps the values 0 to 4. The comparison yields
// 255 where true and 0 elsewhere.
cv::Mat randomMask(cv::Size size, int percent, uint64_t seed) {
  cv::Mat noise(size, CV_8UC1);
  cv::RNG(seed).fill(noise, cv::RNG::UNIFORM, 0, 100);
  return noise < percent;
}

// OpenCV's dilations, clearing and closing pixel for pixel on sparse and dense random masks
// (the borders, where outside pixels take no part, matter most there), lines with one-pixel
// gaps, sizes from one pixel to past a vector.
TEST(EdgeFinishing, EqualsOpenCvsMorphology) {
  cv::Mat lines(90, 150, CV_8UC1, cv::Scalar(0));
  cv::line(lines, {0, 10}, {149, 30}, cv::Scalar(255));
  cv::line(lines, {40, 0}, {60, 89}, cv::Scalar(255));
  // Dots three columns apart join once dilated: the dot at 3 covers 2 to 4 and meets the one at 0,
  // which covers 0 to 1.
  for (int x = 0; x < 150; x += 3) lines.at<uint8_t>(60, x) = 255;
  cv::Mat block(90, 150, CV_8UC1, cv::Scalar(0));
  // Grown by two pixels, the block clears columns 18 to 51 and rows 18 to 31, which cuts the steep
  // line.
  block(cv::Rect(20, 20, 30, 10)).setTo(255);
  struct Case {
    const char* what;
    cv::Mat edges, strongColours;
  } cases[] = {
      {"sparse edges, sparse mask", randomMask({131, 97}, 5, 3), randomMask({131, 97}, 1, 4)},
      {"dense edges, no mask", randomMask({64, 40}, 70, 5), cv::Mat::zeros(40, 64, CV_8UC1)},
      {"dense edges, dense mask", randomMask({200, 70}, 30, 1), randomMask({200, 70}, 2, 2)},
      {"all edges, all mask", cv::Mat(33, 65, CV_8UC1, cv::Scalar(255)),
       cv::Mat(33, 65, CV_8UC1, cv::Scalar(255))},
      {"all edges, no mask", cv::Mat(7, 3, CV_8UC1, cv::Scalar(255)),
       cv::Mat::zeros(7, 3, CV_8UC1)},
      {"lines with gaps around a masked block", lines, block},
      {"one pixel", cv::Mat(1, 1, CV_8UC1, cv::Scalar(255)), cv::Mat::zeros(1, 1, CV_8UC1)},
      {"one row", randomMask({70, 1}, 40, 6), randomMask({70, 1}, 5, 7)},
      {"one column", randomMask({1, 70}, 40, 8), randomMask({1, 70}, 5, 9)},
  };
  for (const Case& c : cases) {
    cv::Mat finished;
    tavisk::finishEdges(c.edges, c.strongColours, finished);
    EXPECT_EQ(cv::norm(finished, openCvFinishing(c.edges, c.strongColours), cv::NORM_INF), 0)
        << c.what;
  }
}

}  // namespace
