/*
 * Compares the masked grey histogram, and the threshold drawn from it, with a direct computation.
 * Each case pairs an image with a mask; the pixels under the mask are gathered into a vector,
 * counted one by one and given to OpenCV's Otsu as an image of their own. Both results must agree
 * exactly.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <vector>

#include "DeskScene.h"
#include "imageops/OtsuThreshold.h"

namespace {

using namespace tavisk::testing;

// The masked histogram counts exactly the pixels under the mask, and its threshold is the one
// OpenCV's Otsu picks for those pixels alone: noise, two peaks, a single grey, two greys, desk
// scenes under their own Otsu mask, and widths off the counting stride.
TEST(OtsuThreshold, EqualsOpenCvsOnTheMaskedPixels) {
  // The fixed seed makes the images the same on each run. The lambdas share this generator, so
  // reordering the cases changes their pixels.
  cv::RNG rng(5);
  // The upper bound is exclusive: 0 to 256 covers every byte, and a mask drawn from 0 to 3 holds
  // 0, 1 and 2, which leaves about a third of the pixels out. Mask values of 1 and 2 must count
  // just as 255 does.
  const auto noise = [&](cv::Size size, int low, int high) {
    cv::Mat image(size, CV_8UC1);
    rng.fill(image, cv::RNG::UNIFORM, low, high);
    return image;
  };
  const auto peaks = [&](cv::Size size) {
    cv::Mat image(size, CV_8UC1);
    rng.fill(image, cv::RNG::NORMAL, 70, 12);
    cv::Mat paper(size, CV_8UC1);
    rng.fill(paper, cv::RNG::NORMAL, 200, 20);
    // The target region is a header onto the image's own pixels with matching size and type, so
    // copyTo writes into the left half instead of allocating.
    paper(cv::Rect(0, 0, size.width / 2, size.height)).copyTo(image(cv::Rect(0, 0, size.width / 2,
                                                                            size.height)));
    return image;
  };
  const Corners sheet = sheetCorners({640, 360}, 420, 560, 9);
  const cv::Mat wooden = greyOf(texturedDeskScene({1280, 720}, {sheet}));
  const cv::Mat plain = greyOf(deskScene({1280, 720}, {sheet}));
  const auto otsuMask = [](const cv::Mat& grey) {
    cv::Mat mask;
    cv::threshold(grey, mask, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
    return mask;
  };
  struct Case {
    const char* what;
    cv::Mat image;
    cv::Mat mask;
  } cases[] = {
      {"noise", noise({1280, 720}, 0, 256), noise({1280, 720}, 0, 2)},
      {"two peaks", peaks({333, 101}), noise({333, 101}, 0, 3)},
      {"one grey", cv::Mat(50, 61, CV_8UC1, cv::Scalar(140)), cv::Mat(50, 61, CV_8UC1, cv::Scalar(1))},
      {"two greys", noise({67, 5}, 100, 102), cv::Mat(5, 67, CV_8UC1, cv::Scalar(255))},
      {"wooden desk", wooden, otsuMask(wooden)},
      {"plain desk", plain, otsuMask(plain)},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> masked;
    for (int y = 0; y < c.image.rows; ++y) {
      for (int x = 0; x < c.image.cols; ++x) {
        if (c.mask.at<uint8_t>(y, x) != 0) masked.push_back(c.image.at<uint8_t>(y, x));
      }
    }
    ASSERT_FALSE(masked.empty()) << c.what;
    tavisk::GreyHistogram expected{};
    for (const uint8_t grey : masked) ++expected[grey];
    const tavisk::GreyHistogram histogram = tavisk::maskedHistogram(c.image, c.mask);
    EXPECT_EQ(histogram, expected) << c.what;
    cv::Mat unused;
    // The one-row matrix borrows the vector's memory, so the vector must not be resized before the
    // call is done.
    const double threshold =
        cv::threshold(cv::Mat(1, static_cast<int>(masked.size()), CV_8UC1, masked.data()), unused,
                      0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
    EXPECT_EQ(tavisk::otsuThreshold(histogram), threshold) << c.what;
  }
}

}  // namespace
