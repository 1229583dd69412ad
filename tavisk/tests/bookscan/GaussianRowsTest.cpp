/*
 * Compares the project's float Gaussian blur with OpenCV's on byte and float pages, from
 * single-pixel strips to pages larger than the kernel. Both inputs of a case are held to one
 * expected result, so the byte and float routes must also agree with each other. The second test
 * covers the row callback, blurring a matrix into itself, and the arguments that must throw.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "bookscan/GaussianRows.h"

namespace quendal::bookscan {
namespace {

cv::Mat openCvBlur(const cv::Mat& src, double sigma) {
  cv::Mat floats;
  src.convertTo(floats, CV_32F);
  cv::Mat blurred;
  // A zero kernel size makes OpenCV derive it from sigma and, for float input, pick a wider kernel
  // than for bytes, so the conversion above matters.
  cv::GaussianBlur(floats, blurred, {0, 0}, sigma, sigma, cv::BORDER_REFLECT_101);
  return blurred;
}

// OpenCV's float blur with the same taps: only the order of the float sums differs, far below
// a thousandth of a grey level, on pages narrower and shorter than the kernel too.
TEST(GaussianRows, BlurMatchesOpenCvToAThousandthOfAGreyLevel) {
  struct Case {
    cv::Size size;
    double sigma;
  };
  const Case cases[] = {{{7, 5}, 18.0},     {{1, 40}, 2.0},   {{40, 1}, 0.9},  {{33, 70}, 18.0},
                        {{300, 200}, 18.0}, {{301, 67}, 2.0}, {{95, 64}, 0.9}, {{64, 95}, 8.0}};
  cv::RNG rng(18);
  for (const Case& c : cases) {
    cv::Mat grey(c.size, CV_8UC1);
    rng.fill(grey, cv::RNG::UNIFORM, 0, 256);
    // The dark block adds sharp edges to the noise. At 300 x 200 it covers 150 x 100 pixels from
    // (100, 66); on the one-pixel strips a side halves to 0 and nothing is drawn.
    cv::rectangle(grey, {c.size.width / 3, c.size.height / 3, c.size.width / 2, c.size.height / 2},
                  cv::Scalar(20), cv::FILLED);
    const cv::Mat expected = openCvBlur(grey, c.sigma);
    cv::Mat fromGrey;
    gaussianBlurFloat(grey, fromGrey, c.sigma);
    EXPECT_LE(cv::norm(fromGrey, expected, cv::NORM_INF), 1e-3) << c.size << " sigma " << c.sigma;
    cv::Mat floats;
    grey.convertTo(floats, CV_32F);
    cv::Mat fromFloats;
    gaussianBlurFloat(floats, fromFloats, c.sigma);
    EXPECT_LE(cv::norm(fromFloats, expected, cv::NORM_INF), 1e-3)
        << "float " << c.size << " sigma " << c.sigma;
  }
}

TEST(GaussianRows, EveryRowIsHandedOutOnceAndInPlaceBlurKeepsItsSource) {
  cv::Mat grey(300, 90, CV_32FC1);
  cv::randu(grey, 0, 255);
  std::vector<int> seen(300, 0);
  forEachGaussianRow(grey, 2.0, [&](int y, const float*) { ++seen[static_cast<size_t>(y)]; });
  // A skipped row leaves 0 and a repeated one 2, so either lowers the count below 300.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 300);
  // Must be taken before the next call, which overwrites grey with its own blur.
  const cv::Mat expected = openCvBlur(grey, 18.0);
  gaussianBlurFloat(grey, grey, 18.0);
  EXPECT_LE(cv::norm(grey, expected, cv::NORM_INF), 1e-3);
  cv::Mat out;
  EXPECT_THROW(gaussianBlurFloat(cv::Mat(), out, 1.0), std::invalid_argument);
  EXPECT_THROW(gaussianBlurFloat(cv::Mat(4, 4, CV_16UC1), out, 1.0), std::invalid_argument);
  EXPECT_THROW(gaussianBlurFloat(grey, out, 0.0), std::invalid_argument);
}

}  // namespace
}  // namespace quendal::bookscan
