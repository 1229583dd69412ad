/*
 * Draws the outlines of detected quads on small flat images through the C entry point and reads
 * single pixels back. Each drawing test builds quads with one helper, passes them with an image
 * and a config to the other, and looks at the image returned. Colour order, truncated coordinates,
 * grey averaging and alpha come first, then input that must leave the pixels alone or be refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestImages.h"
#include "imageops/DetectionResult.h"
#include "tavisk/tavisk_imageops.h"

namespace {

using namespace tavisk::testing;

// Corners run clockwise from the top left in image coordinates, so consecutive ones share a side.
tavisk_detected_quad square(float x0, float y0, float x1, float y1) {
  tavisk_detected_quad quad{};
  quad.corners[0] = {x0, y0};
  quad.corners[1] = {x1, y0};
  quad.corners[2] = {x1, y1};
  quad.corners[3] = {x0, y1};
  quad.point_count = 4;
  return quad;
}

// The input image and the result live only for this call. The returned image is owned by the
// caller through ImagePtr, and is null where drawing was refused.
ImagePtr draw(const cv::Mat& pixels, const std::vector<tavisk_detected_quad>& quads,
              const tavisk_rect_detect_config& config, int32_t format = 0) {
  ImagePtr image = imageOf(pixels, format);
  tavisk::DetectionResultPtr result = tavisk::makeDetectionResult(quads);
  return ImagePtr(tavisk_draw_rects(image.get(), result.get(), &config));
}

TEST(DrawRects, OutlineInTheSettingsColour) {
  tavisk_rect_detect_config config = tavisk_create_default_rect_detect_config();
  config.color_r = 250;
  config.color_g = 10;
  config.color_b = 20;
  config.thickness = 1;
  const cv::Mat black(40, 40, CV_8UC3, cv::Scalar::all(0));
  struct Case {
    int32_t format;
    // Expected values are in memory order, so the same red 250, green 10, blue 20 is stored
    // reversed for BGR.
    cv::Vec3b expected;
  } cases[] = {{TAVISK_IMAGE_BGR, {20, 10, 250}}, {TAVISK_IMAGE_RGB, {250, 10, 20}}};
  for (const Case& c : cases) {
    ImagePtr drawn = draw(black, {square(5, 5, 30.9f, 30)}, config, c.format);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->format, c.format);
    const cv::Mat out = matOf(drawn.get());
    EXPECT_EQ(out.at<cv::Vec3b>(5, 5), c.expected);
    EXPECT_EQ(out.at<cv::Vec3b>(17, 30), c.expected);  // 30.9 truncated to 30
    EXPECT_EQ(out.at<cv::Vec3b>(17, 31), cv::Vec3b(0, 0, 0));
    EXPECT_EQ(out.at<cv::Vec3b>(17, 17), cv::Vec3b(0, 0, 0));
  }
  ImagePtr grey = draw(cv::Mat(40, 40, CV_8UC1, cv::Scalar(0)), {square(5, 5, 30, 30)}, config);
  ASSERT_TRUE(grey);
  // Grey gets the integer mean of the three components: 280 / 3 = 93.
  EXPECT_EQ(matOf(grey.get()).at<uint8_t>(5, 10), (250 + 10 + 20) / 3);
  // Components far beyond a byte still give the brightest grey.
  tavisk_rect_detect_config extreme = config;
  // The two maxima add up to 4294967294, more than int32_t holds, so a 32-bit sum would wrap
  // instead of ending at 255.
  extreme.color_r = extreme.color_g = std::numeric_limits<int32_t>::max();
  extreme.color_b = 0;
  ImagePtr bright = draw(cv::Mat(40, 40, CV_8UC1, cv::Scalar(0)), {square(5, 5, 30, 30)}, extreme);
  ASSERT_TRUE(bright);
  EXPECT_EQ(matOf(bright.get()).at<uint8_t>(5, 10), 255);
  ImagePtr bgra =
      draw(cv::Mat(40, 40, CV_8UC4, cv::Scalar::all(0)), {square(5, 5, 30, 30)}, config);
  ASSERT_TRUE(bgra);
  // The background has alpha 0; the outline is expected to be opaque.
  EXPECT_EQ(matOf(bgra.get()).at<cv::Vec4b>(5, 10), cv::Vec4b(20, 10, 250, 255));
}

TEST(DrawRects, EmptyAndOddInput) {
  const tavisk_rect_detect_config config = tavisk_create_default_rect_detect_config();
  const cv::Mat grey(30, 30, CV_8UC1, cv::Scalar(7));
  ImagePtr unchanged = draw(grey, {}, config);
  ASSERT_TRUE(unchanged);
  // With no quads the caller still gets an image, equal to the input, and not null.
  EXPECT_EQ(cv::norm(matOf(unchanged.get()), grey, cv::NORM_INF), 0);

  tavisk_detected_quad twoPoints = square(1, 1, 20, 20);
  twoPoints.point_count = 2;
  tavisk_detected_quad broken = square(1, 1, 20, 20);
  broken.corners[2].x = std::numeric_limits<float>::quiet_NaN();
  tavisk_detected_quad huge = square(-1e30f, -1e30f, 1e30f, 1e30f);
  // None of the three quads may leave a mark, whatever the thickness: too few points, a corner
  // that is NaN, and corners far beyond the integer range.
  for (int thickness : {0, -5, 100000}) {
    tavisk_rect_detect_config odd = config;
    odd.thickness = thickness;
    ImagePtr drawn = draw(grey, {twoPoints, broken, huge}, odd);
    ASSERT_TRUE(drawn) << thickness;
    EXPECT_EQ(cv::norm(matOf(drawn.get()), grey, cv::NORM_INF), 0) << thickness;
  }

  ImagePtr image = imageOf(grey);
  tavisk::DetectionResultPtr result = tavisk::makeDetectionResult({});
  EXPECT_EQ(tavisk_draw_rects(image.get(), nullptr, &config), nullptr);
  EXPECT_EQ(tavisk_draw_rects(image.get(), result.get(), nullptr), nullptr);
  EXPECT_EQ(tavisk_draw_rects(nullptr, result.get(), &config), nullptr);
}

}  // namespace
