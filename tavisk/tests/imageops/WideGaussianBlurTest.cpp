#include <gtest/gtest.h>

#include <numeric>
#include <opencv2/imgproc.hpp>

#include "DeskScene.h"
#include "imageops/WideGaussianBlur.h"

namespace {

using namespace tavisk::testing;

cv::Mat noiseBetween(cv::Size size, int low, int high) {
  cv::Mat image(size, CV_8UC1);
  cv::RNG(7).fill(image, cv::RNG::UNIFORM, low, high);
  return image;
}

TEST(WideGaussianBlur, TapsAreOpenCvsFixedPointKernel) {
  const tavisk::WideGaussianBlur blur(25);
  const std::vector<int>& taps = blur.taps();
  ASSERT_EQ(taps.size(), 151u);
  EXPECT_EQ(std::accumulate(taps.begin(), taps.end(), 0), 256);
  // An impulse through OpenCV's own 8-bit blur, across only, shows its taps: 255 x tap / 256
  // rounds back to the tap.
  cv::Mat impulse = cv::Mat::zeros(1, 401, CV_8UC1);
  impulse.at<uint8_t>(0, 200) = 255;
  cv::Mat response;
  cv::GaussianBlur(impulse, response, cv::Size(151, 1), 25, 25);
  for (int k = 0; k < 151; ++k) EXPECT_EQ(response.at<uint8_t>(0, 125 + k), taps[k]) << k;
}

// Bit for bit, on the scenes the detector sees, on noise (every tap matters), on the extremes
// (sums at their 16-bit limits) and on sizes around the kernel's reach and the 64-pixel strips.
TEST(WideGaussianBlur, EqualsOpenCvsBlurExactly) {
  const Corners sheet = sheetCorners({640, 360}, 420, 560, 9);
  struct Case {
    const char* what;
    cv::Mat image;
  } cases[] = {
      {"plain desk", greyOf(deskScene({1280, 720}, {sheet}))},
      {"wooden desk", greyOf(texturedDeskScene({1280, 720}, {sheet}))},
      {"wooden desk 960 x 720", greyOf(texturedDeskScene({960, 720}, {sheet}))},
      {"noise", noiseBetween({1280, 720}, 0, 256)},
      {"bright noise", noiseBetween({333, 200}, 250, 256)},
      {"white", cv::Mat(300, 257, CV_8UC1, cv::Scalar(255))},
      {"black", cv::Mat(300, 257, CV_8UC1, cv::Scalar(0))},
      {"just past the reach", noiseBetween({76, 76}, 0, 256)},
      {"narrow strip", noiseBetween({65, 500}, 0, 256)},
      {"within the reach", noiseBetween({40, 30}, 0, 256)},
      {"one pixel", noiseBetween({1, 1}, 0, 256)},
  };
  tavisk::WideGaussianBlur blur(25);
  for (const Case& c : cases) {
    cv::Mat expected;
    cv::GaussianBlur(c.image, expected, cv::Size(), 25);
    cv::Mat actual;
    blur.apply(c.image, actual);
    ASSERT_EQ(actual.size(), expected.size()) << c.what;
    EXPECT_EQ(cv::norm(actual, expected, cv::NORM_INF), 0) << c.what;
  }
}

// The sums are built from the taps of any sigma: narrow kernels (large taps, many levels) and
// wide ones (long runs, scattered ones in the tails) take other mixes of runs, pairs and values.
TEST(WideGaussianBlur, EqualsOpenCvsBlurForOtherSigmas) {
  const cv::Mat image = noiseBetween({333, 250}, 0, 256);
  const cv::Mat white(250, 333, CV_8UC1, cv::Scalar(255));
  for (const double sigma : {1.5, 4.0, 9.7, 17.0, 31.0, 40.0}) {
    tavisk::WideGaussianBlur blur(sigma);
    for (const cv::Mat* input : {&image, &white}) {
      cv::Mat expected;
      cv::GaussianBlur(*input, expected, cv::Size(), sigma);
      cv::Mat actual;
      blur.apply(*input, actual);
      EXPECT_EQ(cv::norm(actual, expected, cv::NORM_INF), 0) << sigma;
    }
  }
}

}  // namespace
