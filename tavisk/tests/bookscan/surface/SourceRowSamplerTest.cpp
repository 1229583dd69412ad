#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <random>

#include "MatDigest.h"
#include "bookscan/surface/PageSampling.h"
#include "bookscan/surface/SourceRowSampler.h"

namespace quendal::bookscan {
namespace {

// Print-like detail, a masked-out hole and positions all over the photo (its border and beyond
// included): the integer row kernel agrees with the per-pixel sampler to one level, and on the
// weights exactly.
TEST(SourceRowSampler, AgreesWithThePerPixelSampler) {
  cv::Mat photo(60, 80, CV_8UC3);
  cv::randu(photo, 0, 255);
  cv::GaussianBlur(photo, photo, {0, 0}, 0.8);
  cv::Mat mask(photo.size(), CV_8U, cv::Scalar(255));
  mask(cv::Rect(30, 20, 6, 5)).setTo(0);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-1.5f, 81.5f), y(-1.5f, 61.5f);
  std::vector<float> xs(4000), ys(4000);
  for (size_t i = 0; i < xs.size(); ++i) xs[i] = x(random), ys[i] = y(random);
  xs[0] = 40, ys[0] = 30;  // whole pixels and a hole's rim
  xs[1] = 29.5f, ys[1] = 22.25f;
  for (const cv::Mat& m : {mask, cv::Mat()})
    for (const bool boost : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "mask " << !m.empty() << " boost " << boost);
      const SourceRowSampler sampler(photo, m, boost);
      std::vector<cv::Vec3b> pixels(xs.size());
      std::vector<float> weights(xs.size());
      int weak = sampler.sampleRow(xs.data(), ys.data(), static_cast<int>(xs.size()), pixels.data(),
                                   weights.data());
      for (size_t i = 0; i < xs.size(); ++i) {
        const auto expected = sampleSourcePixel(photo, m, xs[i], ys[i], boost);
        ASSERT_EQ(weights[i], expected[3]) << xs[i] << "," << ys[i];
        if (expected[3] < 0.999f) --weak;
        for (int ch = 0; ch < 3; ++ch)
          ASSERT_LE(std::abs(pixels[i][ch] - cv::saturate_cast<uint8_t>(expected[ch])), 1)
              << xs[i] << "," << ys[i] << " channel " << ch;
      }
      EXPECT_EQ(weak, 0);
    }
}

// The row kernel's exact bytes on print-like detail, pinned: any change to its arithmetic (the
// order of its sums, its rounding, its choice between the kernels) changes a digest. Positions
// cover the interior, whole and near-whole pixels and the photo's border and beyond.
TEST(SourceRowSampler, KeepsItsBytes) {
  cv::RNG rng(85);
  cv::Mat photo(120, 160, CV_8UC3);
  rng.fill(photo, cv::RNG::UNIFORM, 0, 256);
  cv::GaussianBlur(photo, photo, {0, 0}, 0.9);
  cv::Mat mask(photo.size(), CV_8U, cv::Scalar(255));
  mask(cv::Rect(60, 40, 9, 7)).setTo(0);
  mask(cv::Rect(100, 80, 3, 30)).setTo(0);
  cv::Mat xs(1, 30000, CV_32F), ys(1, 30000, CV_32F);
  for (int i = 0; i < xs.cols; ++i) {
    const int kind = i % 4;
    float x = rng.uniform(1.0f, 157.0f), y = rng.uniform(1.0f, 117.0f);
    if (kind == 1) x = std::round(x) + (i % 8 == 1 ? 0.00005f : 0.0f);  // whole pixels
    if (kind == 2) y = std::round(y);
    if (kind == 3 && i % 16 == 3) x = rng.uniform(-1.5f, 161.5f), y = rng.uniform(-1.5f, 121.5f);
    xs.at<float>(i) = x;
    ys.at<float>(i) = y;
  }
  struct Case {
    bool masked, boost;
    const char* digest;
  } cases[] = {
      {false, false, "2080365cfdea9885 cdfaac34bcb6304d"},
      {false, true, "de0038dc47c9b3d2 cdfaac34bcb6304d"},
      {true, false, "5880cd9a01330d0e fe99314f0626cb9a"},
      {true, true, "44a37fa543aef8af fe99314f0626cb9a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mask " << c.masked << " boost " << c.boost);
    const cv::Mat m = c.masked ? mask : cv::Mat();
    const SourceRowSampler sampler(photo, m, c.boost);
    cv::Mat pixels(1, xs.cols, CV_8UC3), weights(1, xs.cols, CV_32F);
    sampler.sampleRow(xs.ptr<float>(), ys.ptr<float>(), xs.cols, pixels.ptr<cv::Vec3b>(),
                      weights.ptr<float>());
    EXPECT_EQ(matDigest(pixels) + " " + matDigest(weights), c.digest);
  }
}

}  // namespace
}  // namespace quendal::bookscan
