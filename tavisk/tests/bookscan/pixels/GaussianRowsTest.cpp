/*
 * Checks a Gaussian blur that works row by row against OpenCV's own float blur as the reference.
 * openCvBlur produces the expected image, gaussianBlurFloat is compared with it directly, and
 * recursiveBlur gathers the rows that forEachGaussianRow hands to a callback into an image that
 * can be compared the same way. The default column pass is held to 1e-3 of a grey level and the
 * recursive one to 0.1. The remaining checks cover in-place use, flat input and the arguments that
 * must throw std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "bookscan/pixels/GaussianRows.h"

namespace quendal::bookscan {
namespace {

// Converts to float first, so that the reference isn't rounded to whole grey levels. The {0, 0}
// size lets OpenCV derive the kernel from sigma.
cv::Mat openCvBlur(const cv::Mat& src, double sigma) {
  cv::Mat floats;
  src.convertTo(floats, CV_32F);
  cv::Mat blurred;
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
    // A one-pixel side halves to zero, so the {1, 40} and {40, 1} cases get no block and stay pure
    // noise.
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
  // A skipped row would stay at 0 and a repeated one would reach 2; either takes the count of ones
  // below 300.
  std::vector<int> seen(300, 0);
  forEachGaussianRow(grey, 2.0, [&](int y, const float*) { ++seen[static_cast<size_t>(y)]; });
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 300);
  // Must be computed before the next call, which overwrites grey with its own blur.
  const cv::Mat expected = openCvBlur(grey, 18.0);
  gaussianBlurFloat(grey, grey, 18.0);
  EXPECT_LE(cv::norm(grey, expected, cv::NORM_INF), 1e-3);
  cv::Mat out;
  EXPECT_THROW(gaussianBlurFloat(cv::Mat(), out, 1.0), std::invalid_argument);
  EXPECT_THROW(gaussianBlurFloat(cv::Mat(4, 4, CV_16UC1), out, 1.0), std::invalid_argument);
  // grey is a valid float image here, so only the zero sigma can cause the refusal.
  EXPECT_THROW(gaussianBlurFloat(grey, out, 0.0), std::invalid_argument);
}

cv::Mat recursiveBlur(const cv::Mat& grey, double sigma) {
  cv::Mat out(grey.size(), CV_32FC1);
  forEachGaussianRow(
      grey, sigma,
      [&](int y, const float* blurred) {
        // Copies the values out during the callback instead of keeping the row pointer.
        std::copy(blurred, blurred + grey.cols, out.ptr<float>(y));
      },
      ColumnPass::recursive);
  return out;
}

// Noise, hard black and white blocks and pages smaller than the kernel (the reflected border
// then folds several times): the blur with the recursive column pass stays within a tenth of a grey
// level of the exact one everywhere, borders included.
TEST(GaussianRows, RecursiveColumnPassStaysWithinATenthOfAGreyLevel) {
  struct Case {
    cv::Size size;
    double sigma;
    bool blocks;
  };
  const Case cases[] = {{{7, 5}, 18.0, false},     {{1, 40}, 18.0, false},
                        {{40, 1}, 18.0, true},     {{33, 70}, 18.0, true},
                        {{300, 200}, 18.0, false}, {{401, 333}, 18.0, true},
                        {{250, 260}, 5.0, true},   {{97, 301}, 25.0, true}};
  cv::RNG rng(18);
  for (const Case& c : cases) {
    cv::Mat grey(c.size, CV_8UC1);
    if (c.blocks) {
      grey.setTo(250);
      for (int i = 0; i < 12; ++i) {
        const cv::Point corner(rng.uniform(0, c.size.width), rng.uniform(0, c.size.height));
        // The corner lies inside the page but the block may reach up to 59 pixels beyond it;
        // OpenCV clips it, so some blocks touch the border.
        cv::rectangle(grey, corner, corner + cv::Point(rng.uniform(1, 60), rng.uniform(1, 60)),
                      cv::Scalar(rng.uniform(0, 40)), cv::FILLED);
      }
    } else {
      rng.fill(grey, cv::RNG::UNIFORM, 0, 256);
    }
    EXPECT_LE(cv::norm(recursiveBlur(grey, c.sigma), openCvBlur(grey, c.sigma), cv::NORM_INF), 0.1)
        << c.size << " sigma " << c.sigma;
  }
}

// A flat page shows whether the filter's gain is one, borders included: an error of 1e-5 would
// already shift 200 by 0.002, twice the tolerance.
TEST(GaussianRows, RecursiveColumnPassKeepsAFlatPageFlat) {
  const cv::Mat grey(300, 50, CV_8UC1, cv::Scalar(200));
  EXPECT_LE(cv::norm(recursiveBlur(grey, 18.0), cv::Mat(grey.size(), CV_32F, cv::Scalar(200)),
                     cv::NORM_INF),
            1e-3);
  const auto none = [](int, const float*) {};
  // The recursive pass refuses a float source, and below a sigma of 1.0 on an 8-bit page, although
  // 5.0 is accepted above.
  EXPECT_THROW(forEachGaussianRow(cv::Mat(4, 4, CV_32FC1), 18.0, none, ColumnPass::recursive),
               std::invalid_argument);
  EXPECT_THROW(forEachGaussianRow(grey, 1.0, none, ColumnPass::recursive), std::invalid_argument);
}

}  // namespace
}  // namespace quendal::bookscan
