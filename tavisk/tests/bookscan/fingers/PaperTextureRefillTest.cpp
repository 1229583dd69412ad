/*
 * Checks that a region under a finger is refilled with paper texture taken from the same page, and
 * that the refill refuses when the page offers none. One drawn scene serves all cases: the first
 * uses it as it is, the others spoil the paper or the content mask before the call. A refusal is a
 * runtime_error whose text tells missing paper colour from a missing patch of texture.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "bookscan/fingers/PaperTextureRefill.h"

namespace quendal::bookscan {
namespace {

// A grained light page (RGB) with a skin-coloured finger and the region around it to refill.
struct RefillScene {
  // The image is RGB; the others are one-channel masks of the same size, 255 inside and 0 outside.
  cv::Mat rgb, region, page, content, fingers;
};

RefillScene refillScene() {
  RefillScene scene;
  const cv::Size size(600, 400);
  scene.rgb = cv::Mat(size, CV_8UC3);
  // A fixed seed gives the same grain on every run, so the mean checked below cannot vary.
  cv::setRNGSeed(3);
  cv::randu(scene.rgb, cv::Scalar(222, 222, 218), cv::Scalar(230, 230, 226));
  scene.page = cv::Mat::zeros(size, CV_8UC1);
  scene.page(cv::Rect(20, 20, 560, 360)).setTo(255);
  scene.fingers = cv::Mat::zeros(size, CV_8UC1);
  cv::ellipse(scene.fingers, {60, 200}, {50, 18}, 0, 0, 360, cv::Scalar(255), cv::FILLED);
  scene.rgb.setTo(cv::Scalar(215, 160, 120), scene.fingers);
  scene.region = cv::Mat::zeros(size, CV_8UC1);
  cv::ellipse(scene.region, {60, 200}, {70, 36}, 0, 0, 360, cv::Scalar(255), cv::FILLED);
  // The finger starts at column 10 but the page at 20, so a strip of finger stays outside the
  // region and must survive the refill.
  cv::bitwise_and(scene.region, scene.page, scene.region);
  scene.content = cv::Mat::zeros(size, CV_8UC1);
  return scene;
}

TEST(PaperTextureRefill, OnlyTheRegionChangesAndTheFingerBecomesPaper) {
  const RefillScene scene = refillScene();
  const cv::Mat result =
      refillPaperTexture(scene.rgb, scene.region, scene.page, scene.content, scene.fingers);
  ASSERT_EQ(result.size(), scene.rgb.size());
  ASSERT_EQ(result.type(), CV_8UC3);
  cv::Mat outside, differs;
  cv::bitwise_not(scene.region, outside);
  cv::compare(result, scene.rgb, differs, cv::CMP_NE);
  // The comparison gives three channels and countNonZero takes one. A difference in blue alone
  // still turns into a grey value of about 29, so it is not lost.
  cv::cvtColor(differs, differs, cv::COLOR_RGB2GRAY);
  cv::bitwise_and(differs, outside, differs);
  EXPECT_EQ(cv::countNonZero(differs), 0);

  cv::Mat fingerOnPage;
  cv::bitwise_and(scene.fingers, scene.region, fingerOnPage);
  const cv::Scalar refilled = cv::mean(result, fingerOnPage);
  // The allowed range is 217 to 233. The skin colour misses it in each channel, even red with 215.
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(refilled[c], 225, 8) << c;
}

TEST(PaperTextureRefill, WithoutCleanPaperItRefuses) {
  const struct {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*spoil)(RefillScene&);
    const char* message;
  } cases[] = {
      {"dark paper around the region",
       [](RefillScene& s) { s.rgb.setTo(cv::Scalar(60, 60, 60), ~s.fingers); },
       "Insufficient safe paper donors"},
      {"coloured paper around the region",
       [](RefillScene& s) { s.rgb.setTo(cv::Scalar(230, 180, 120), ~s.fingers); },
       "Insufficient safe paper donors"},
      {"content everywhere but near the region",
       [](RefillScene& s) {
         s.content.setTo(255);
         cv::Mat grown;
         // An 83 x 83 kernel grows the region by 41 pixels on each side. Paper in that ring is
         // free of content, enough to pass the first check but not to supply a texture patch.
         cv::dilate(s.region, grown, cv::getStructuringElement(cv::MORPH_RECT, {83, 83}));
         s.content.setTo(0, grown);
       },
       "No clean paper texture donor"},
  };
  for (const auto& c : cases) {
    // Built anew for each case, since the spoiling writes into the scene.
    RefillScene scene = refillScene();
    c.spoil(scene);
    try {
      refillPaperTexture(scene.rgb, scene.region, scene.page, scene.content, scene.fingers);
      ADD_FAILURE() << c.name;
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.message) << c.name;
    }
  }
}

}  // namespace
}  // namespace quendal::bookscan
