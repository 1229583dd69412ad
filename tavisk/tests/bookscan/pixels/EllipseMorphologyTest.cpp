/*
 * Checks closeWithEllipse against OpenCV's own closing with an elliptical kernel, demanding equal
 * pixels and not merely close ones. One test compares the two on generated pages and noise over a
 * range of sizes and diameters. The other covers a call whose source and output are the same
 * image, and the inputs that must be refused.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "bookscan/pixels/EllipseMorphology.h"

namespace quendal::bookscan {
namespace {

cv::Mat openCvClosing(const cv::Mat& src, int diameter) {
  cv::Mat closed;
  cv::morphologyEx(src, closed, cv::MORPH_CLOSE,
                   cv::getStructuringElement(cv::MORPH_ELLIPSE, {diameter, diameter}));
  return closed;
}

// Text-like strokes on grainy paper, and plain noise: every pixel must equal OpenCV's closing,
// on pages smaller than the ellipse too (where the border rule decides most pixels).
TEST(EllipseMorphology, ClosingEqualsOpenCvPixelForPixel) {
  struct Case {
    cv::Size size;
    int diameter;
  };
  // Sizes are width by height, so {1, 40} is a single column. A diameter of 51 reaches 25 pixels
  // each way, far past the edges of a 7 by 5 page, while a diameter of 1 must leave the page
  // unchanged.
  const Case cases[] = {{{7, 5}, 51},     {{1, 40}, 51},  {{40, 1}, 17},  {{33, 70}, 51},
                        {{64, 64}, 3},    {{64, 64}, 1},  {{97, 61}, 17}, {{300, 200}, 51},
                        {{257, 130}, 31}, {{130, 257}, 5}};
  // One generator serves all the cases in turn, so adding or moving a case changes the pages of
  // those after it.
  cv::RNG rng(34);
  for (const Case& c : cases) {
    cv::Mat page(c.size, CV_8UC1);
    rng.fill(page, cv::RNG::UNIFORM, 180, 230);
    for (int i = 0; i < 6; ++i)
      cv::line(page, {rng.uniform(0, c.size.width), rng.uniform(0, c.size.height)},
               {rng.uniform(0, c.size.width), rng.uniform(0, c.size.height)},
               cv::Scalar(rng.uniform(0, 90)), rng.uniform(1, 6));
    cv::Mat closed;
    closeWithEllipse(page, closed, c.diameter);
    EXPECT_EQ(cv::countNonZero(closed != openCvClosing(page, c.diameter)), 0)
        << c.size << " diameter " << c.diameter;
    cv::Mat noise(c.size, CV_8UC1);
    rng.fill(noise, cv::RNG::UNIFORM, 0, 256);
    // The output still holds the previous result, so this call must overwrite old pixels
    // completely.
    closeWithEllipse(noise, closed, c.diameter);
    EXPECT_EQ(cv::countNonZero(closed != openCvClosing(noise, c.diameter)), 0)
        << "noise " << c.size << " diameter " << c.diameter;
  }
}

TEST(EllipseMorphology, ClosesInPlaceAndRefusesBadInput) {
  cv::Mat page(90, 120, CV_8UC1, cv::Scalar(200));
  cv::putText(page, "Tavisk", {5, 60}, cv::FONT_HERSHEY_SIMPLEX, 1.2, cv::Scalar(30), 3);
  // The reference is computed first because the next call overwrites the page.
  const cv::Mat expected = openCvClosing(page, 17);
  closeWithEllipse(page, page, 17);
  EXPECT_EQ(cv::countNonZero(page != expected), 0);
  cv::Mat out;
  EXPECT_THROW(closeWithEllipse(cv::Mat(), out, 3), std::invalid_argument);
  EXPECT_THROW(closeWithEllipse(cv::Mat(4, 4, CV_8UC3), out, 3), std::invalid_argument);
  // The page itself is valid here, so the even diameter is what must be refused.
  EXPECT_THROW(closeWithEllipse(page, out, 4), std::invalid_argument);
}

}  // namespace
}  // namespace quendal::bookscan
