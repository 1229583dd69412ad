/*
 * Compares pairs of small synthetic frames and checks the verdict along with the counts behind it.
 * A frame counts as changed only when enough pixels differ and the similarity also falls below its
 * threshold. The cases sit just on either side of these limits, so they depend on the default
 * config. Pairs that cannot be compared give null.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "TestImages.h"
#include "tavisk/tavisk_imageops.h"

namespace {

using namespace tavisk::testing;

// The result comes from the library and has to go back through its own free function, not delete.
struct ChangeResultFree {
  void operator()(tavisk_frame_change_result* r) const { tavisk_free_frame_change_result(r); }
};
using ChangeResultPtr = std::unique_ptr<tavisk_frame_change_result, ChangeResultFree>;

// Both images are freed on return, so the result is read when they no longer exist.
ChangeResultPtr compare(const cv::Mat& previous, const cv::Mat& current, int32_t previousFormat = 0,
                        int32_t currentFormat = 0) {
  const tavisk_frame_change_config config = tavisk_create_default_frame_change_config();
  ImagePtr a = imageOf(previous, previousFormat);
  ImagePtr b = imageOf(current, currentFormat);
  return ChangeResultPtr(tavisk_detect_frame_change(a.get(), b.get(), &config));
}

// A 100 x 100 grey frame whose first `count` pixels (row by row) are brighter by `step`.
cv::Mat brighterIn(int count, int step) {
  cv::Mat frame(100, 100, CV_8UC1, cv::Scalar(100));
  // Pixel i lies in row i / 100 and column i % 100. Steps up to 155 stay within a byte, as the
  // base is 100.
  for (int i = 0; i < count; ++i) frame.at<uint8_t>(i / 100, i % 100) += step;
  return frame;
}

TEST(FrameChange, Defaults) {
  const tavisk_frame_change_config config = tavisk_create_default_frame_change_config();
  // The other tests compute their expected values from these three defaults.
  EXPECT_FLOAT_EQ(config.similarity_threshold, 0.95f);
  EXPECT_EQ(config.min_changed_pixels, 1000);
  EXPECT_FLOAT_EQ(config.pixel_threshold, 10.0f);
}

TEST(FrameChange, AroundTheThresholds) {
  const cv::Mat base = brighterIn(0, 0);
  struct Case {
    const char* what;
    cv::Mat current;
    int changed;
    int changedPixels;
    // A pixel must differ by more than 10 to count, so 10 everywhere gives a mean of 10 and no
    // changed pixel. The pixel limit itself is enough: 999 fails although the similarity is
    // 0.9001, and 1000 passes with 0.9.
    float meanDifference;
  } cases[] = {
      {"identical", base, 0, 0, 0.0f},
      {"999 pixels", brighterIn(999, 50), 0, 999, 999 * 50 / 10000.0f},
      {"1000 pixels", brighterIn(1000, 50), 1, 1000, 5.0f},
      {"exactly 10 everywhere", brighterIn(10000, 10), 0, 0, 10.0f},
      {"11 everywhere", brighterIn(10000, 11), 1, 10000, 11.0f},
  };
  for (const Case& c : cases) {
    ChangeResultPtr result = compare(base, c.current);
    ASSERT_TRUE(result) << c.what;
    EXPECT_EQ(result->changed, c.changed) << c.what;
    EXPECT_EQ(result->changed_pixels, c.changedPixels) << c.what;
    // Similarity is the share of unchanged pixels: 1000 of 10000 changed gives 0.9, however large
    // the differences are.
    EXPECT_FLOAT_EQ(result->similarity, 1.0f - c.changedPixels / 10000.0f) << c.what;
    EXPECT_NEAR(result->mean_difference, c.meanDifference, 1e-4) << c.what;
  }
}

TEST(FrameChange, SimilarityRuleAppliesBesidesThePixelCount) {
  // 1000 changed pixels of 100000: similarity 0.99 is not below 0.95.
  cv::Mat previous(200, 500, CV_8UC1, cv::Scalar(0));
  cv::Mat current = previous.clone();
  current(cv::Rect(0, 0, 500, 2)).setTo(200);
  ChangeResultPtr result = compare(previous, current);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->changed_pixels, 1000);
  EXPECT_EQ(result->changed, 0);
}

TEST(FrameChange, NormalisedChannelOrderAndRefusals) {
  cv::Mat bgr(60, 80, CV_8UC3, cv::Scalar(10, 120, 240));
  cv::Mat rgb;
  cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
  // The same colours in two channel orders must compare equal. Taken byte by byte, blue and red
  // would each differ by 240 - 10 = 230.
  ChangeResultPtr same = compare(bgr, rgb, 0, TAVISK_IMAGE_RGB);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->changed, 0);
  EXPECT_EQ(same->changed_pixels, 0);

  cv::Mat bgra;
  cv::cvtColor(bgr, bgra, cv::COLOR_BGR2BGRA);
  ChangeResultPtr four = compare(bgra, bgra);
  ASSERT_TRUE(four);
  EXPECT_EQ(four->changed_pixels, 0);

  cv::Mat grey;
  cv::cvtColor(bgr, grey, cv::COLOR_BGR2GRAY);
  // Frames must agree in channel count, width and height; a single column or row more is refused,
  // not cropped.
  EXPECT_FALSE(compare(bgr, grey));
  EXPECT_FALSE(compare(bgr, cv::Mat(60, 81, CV_8UC3, cv::Scalar::all(0))));
  EXPECT_FALSE(compare(bgr, cv::Mat(61, 80, CV_8UC3, cv::Scalar::all(0))));

  const tavisk_frame_change_config config = tavisk_create_default_frame_change_config();
  ImagePtr image = imageOf(bgr);
  EXPECT_EQ(tavisk_detect_frame_change(image.get(), nullptr, &config), nullptr);
  EXPECT_EQ(tavisk_detect_frame_change(nullptr, image.get(), &config), nullptr);
  EXPECT_EQ(tavisk_detect_frame_change(image.get(), image.get(), nullptr), nullptr);
  ImagePtr bitonal(tavisk::createBitonalImage(80, 60));
  // A bitonal image is refused even against itself, so the format decides and not a mismatch.
  EXPECT_EQ(tavisk_detect_frame_change(bitonal.get(), bitonal.get(), &config), nullptr);
  // Freeing null has to be harmless, as callers may pass on the result of a refused comparison.
  tavisk_free_frame_change_result(nullptr);
}

}  // namespace
