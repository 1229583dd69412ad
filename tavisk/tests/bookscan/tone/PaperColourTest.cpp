#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "bookscan/tone/PaperColour.h"

namespace quendal::bookscan {
namespace {

cv::Mat openCvPaperColour(const cv::Mat& page) {
  cv::Mat paper;
  cv::morphologyEx(page, paper, cv::MORPH_CLOSE,
                   cv::getStructuringElement(cv::MORPH_ELLIPSE, {31, 31}));
  cv::GaussianBlur(paper, paper, {0, 0}, 8.0, 8.0, cv::BORDER_REFLECT_101);
  return paper;
}

// Coloured strokes on grainy paper and plain noise, on pages smaller than the ellipse too: every
// pixel of every channel equals OpenCV's colour closing and blur, also in place.
TEST(PaperColour, EqualsOpenCvsColourClosingAndBlur) {
  cv::RNG rng(61);
  for (const cv::Size size : {cv::Size(9, 14), cv::Size(40, 1), cv::Size(200, 130),
                              cv::Size(577, 768)}) {
    cv::Mat page(size, CV_8UC3);
    rng.fill(page, cv::RNG::UNIFORM, 170, 240);
    for (int i = 0; i < 8; ++i)
      cv::line(page, {rng.uniform(0, size.width), rng.uniform(0, size.height)},
               {rng.uniform(0, size.width), rng.uniform(0, size.height)},
               cv::Scalar(rng.uniform(0, 255), rng.uniform(0, 255), rng.uniform(0, 255)),
               rng.uniform(1, 9));
    cv::Mat paper;
    smoothPaperColour(page, paper);
    EXPECT_EQ(cv::norm(paper, openCvPaperColour(page), cv::NORM_INF), 0) << size;
    cv::Mat noise(size, CV_8UC3);
    rng.fill(noise, cv::RNG::UNIFORM, 0, 256);
    const cv::Mat expected = openCvPaperColour(noise);
    smoothPaperColour(noise, noise);
    EXPECT_EQ(cv::norm(noise, expected, cv::NORM_INF), 0) << "noise in place " << size;
  }
}

}  // namespace
}  // namespace quendal::bookscan
