#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <random>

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

}  // namespace
}  // namespace quendal::bookscan
