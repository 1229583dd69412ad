/*
 * Runs traceSpinePath over synthetic images whose spine position is known, in photograph mode on
 * 8-bit grey images and in probability mode on float maps. The checks read the returned path's
 * points, its accepted flag and its support, gap and score figures. Nothing is carried from one
 * test to the next.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "bookscan/detection/SpinePath.h"

namespace quendal::bookscan {
namespace {

cv::Mat probabilityBand(cv::Size size, int x, int width) {
  cv::Mat map = cv::Mat::zeros(size, CV_32F);
  map(cv::Rect(x, 0, width, size.height)).setTo(0.9f);
  return map;
}

TEST(SpinePath, SmallImagesGiveTheEmptyPath) {
  const SpinePath path =
      traceSpinePath(cv::Mat(300, 79, CV_8U, cv::Scalar(200)), SpineTraceMode::photograph);
  EXPECT_TRUE(path.points.empty());
  EXPECT_FALSE(path.accepted);
  EXPECT_EQ(path.longestGapFraction, 1);
  EXPECT_EQ(path.score, 0);
}

TEST(SpinePath, PointsEveryHundredthRowAndTheLastRow) {
  const SpinePath path =
      traceSpinePath(cv::Mat(250, 200, CV_8U, cv::Scalar(200)), SpineTraceMode::photograph);
  ASSERT_EQ(path.points.size(), 126u);
  // Here 250 rows are sampled in steps of 2: samples 0 to 124 cover rows 0 to 248, and the last
  // row, 249, is added as sample 125.
  for (size_t i = 0; i < 125; ++i) EXPECT_EQ(path.points[i].y, 2.0f * i);
  EXPECT_EQ(path.points.back().y, 249);
}

TEST(SpinePath, FollowsAContinuousProbabilityBand) {
  const SpinePath path =
      traceSpinePath(probabilityBand({300, 400}, 148, 5), SpineTraceMode::probability);
  EXPECT_TRUE(path.accepted);
  EXPECT_GT(path.meanResponse, 0.5);
  // The band covers columns 148 to 152, so 2.5 px around its centre keeps the path inside it.
  for (const cv::Point2f& p : path.points) EXPECT_NEAR(p.x, 150, 2.5);
  EXPECT_NEAR(path.score, path.supportFraction * path.meanResponse, 1e-12);
}

TEST(SpinePath, ALongGapInTheBandIsNotAccepted) {
  cv::Mat map = probabilityBand({300, 400}, 148, 5);
  // G = 360 traced rows; 0.2 G of them without any spine.
  map(cv::Rect(0, 150, 300, 72)).setTo(0.0f);
  const SpinePath path = traceSpinePath(map, SpineTraceMode::probability);
  EXPECT_FALSE(path.accepted);
  EXPECT_GE(path.longestGapFraction, 0.16);
}

TEST(SpinePath, FindsAShadowOnlyInsideTheSearchBand) {
  cv::Mat photo(400, 600, CV_8U, cv::Scalar(220));
  for (int x = 0; x < photo.cols; ++x) {
    // A Gaussian dip centred on column 320, at 0.53 of the width, darkens 220 to 130 at its
    // deepest.
    const double shade = 90 * std::exp(-std::pow((x - 320) / 12.0, 2));
    photo.col(x) -= cv::Scalar(shade);
  }
  const SpinePath shadow = traceSpinePath(photo, SpineTraceMode::photograph);
  EXPECT_TRUE(shadow.accepted);
  for (const cv::Point2f& p : shadow.points) EXPECT_NEAR(p.x, 320, 3);

  cv::Mat leftLine(400, 600, CV_8U, cv::Scalar(220));
  // At 40 the line is darker than the accepted shadow's 130, so its position, not weak contrast,
  // must rule it out.
  leftLine.colRange(80, 86).setTo(40);  // at 0.14 of the width: outside the band
  const SpinePath outside = traceSpinePath(leftLine, SpineTraceMode::photograph);
  EXPECT_FALSE(outside.accepted);
  for (const cv::Point2f& p : outside.points) EXPECT_GE(p.x, 0.18 * 600 - 1);
}

}  // namespace
}  // namespace quendal::bookscan
