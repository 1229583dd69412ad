/*
 * Pins the exact arithmetic of the pixel helpers: luminance weights, percentile interpolation, and
 * the range and rounding of bilinear sampling.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bookscan/pixels/PixelStatistics.h"

namespace quendal::bookscan {
namespace {

// Bytes are in blue, green, red order: 255 x 0.114 = 29.07 and 255 x 0.587 = 149.685. White at 255
// leaves 0.299 for red.
TEST(PixelStatistics, LuminanceWeighsGreenBlueRed) {
  const uint8_t blue[3] = {255, 0, 0}, green[3] = {0, 255, 0}, white[3] = {255, 255, 255};
  EXPECT_DOUBLE_EQ(bgrLuminance(blue), 29.07);
  EXPECT_DOUBLE_EQ(bgrLuminance(green), 149.685);
  EXPECT_NEAR(bgrLuminance(white), 255.0, 1e-9);
}

TEST(PixelStatistics, PercentileInterpolatesBetweenSortedNeighbours) {
  const std::vector<double> values{4, 1, 3, 2};
  // The position is the fraction times the last index: 0.5 x 3 = 1.5, halfway between the sorted 2
  // and 3. The input itself is unsorted.
  EXPECT_DOUBLE_EQ(percentile(values, 0.5), 2.5);
  EXPECT_DOUBLE_EQ(percentile(values, 1.0), 4.0);
  EXPECT_DOUBLE_EQ(percentile(values, 0.0), 1.0);
  EXPECT_DOUBLE_EQ(percentile({}, 0.5), 0.0);
  EXPECT_DOUBLE_EQ(percentile({7}, 0.9), 7.0);
  // Out-of-range fractions stay on the list.
  EXPECT_DOUBLE_EQ(percentile(values, 1.5), 4.0);
  EXPECT_DOUBLE_EQ(percentile(values, -1.0), 1.0);
}

TEST(PixelStatistics, BilinearSampleRefusesTheLastColumnAndNonFinitePositions) {
  cv::Mat image(4, 6, CV_8UC3, cv::Scalar(10, 20, 30));
  uint8_t out[3] = {1, 2, 3};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A sample needs a right and a lower neighbour, so column 5 of 6 and row 3 of 4 are refused even
  // at whole positions. A refusal leaves out as it was.
  for (cv::Point2f refused :
       {cv::Point2f(5, 0), cv::Point2f(0, 3), cv::Point2f(-0.01f, 1), cv::Point2f(nan, 1)}) {
    EXPECT_FALSE(sampleBgrBilinear(image, refused, out)) << refused;
    EXPECT_EQ(out[0], 1);
  }
  EXPECT_TRUE(sampleBgrBilinear(image, {4.999f, 0}, out));
  EXPECT_EQ(out[0], 10);
  EXPECT_FALSE(sampleBgrBilinear(cv::Mat(4, 6, CV_8UC1), {1, 1}, out));
}

TEST(PixelStatistics, BilinearSampleRoundsHalvesToEven) {
  cv::Mat image(2, 2, CV_8UC3, cv::Scalar(0, 0, 0));
  image.at<cv::Vec3b>(0, 1) = {1, 3, 5};
  uint8_t out[3];
  // Halfway between 0 and 1, 3 and 5: 0.5, 1.5 and 2.5.
  ASSERT_TRUE(sampleBgrBilinear(image, {0.5f, 0}, out));
  // Rounding halves upward would give 1, 2 and 3 instead.
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 2);
  EXPECT_EQ(out[2], 2);
}

}  // namespace
}  // namespace quendal::bookscan
