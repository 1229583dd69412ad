#include <gtest/gtest.h>

#include "bookscan/surface/CredibleInk.h"

namespace quendal::bookscan {
namespace {

// Paper of 200 with one dark patch in the middle: ink needs more than 24 levels below the box
// mean and more than 20 below the closing, which fills only patches narrower than 5 pixels.
TEST(CredibleInk, InkIsDarkerThanBothItsMeanAndItsClosing) {
  struct Case {
    int side;
    int level;
    bool ink;
  };
  const Case cases[] = {
      {1, 175, true},   // 25 below the closing, 24.97 below the mean
      {1, 176, false},  // 23.98 below the mean
      {3, 150, true},
      {9, 100, false},  // wider than the closing: no stroke, a dark area
  };
  for (const Case& c : cases) {
    cv::Mat grey(61, 61, CV_8U, cv::Scalar(200));
    grey(cv::Rect(30 - c.side / 2, 30 - c.side / 2, c.side, c.side)).setTo(c.level);
    const cv::Mat ink = credibleInkMask(grey);
    ASSERT_EQ(ink.size(), grey.size());
    EXPECT_EQ(ink.at<uint8_t>(30, 30), c.ink ? 255 : 0) << c.side << " " << c.level;
    EXPECT_EQ(cv::countNonZero(ink), c.ink ? c.side * c.side : 0) << c.side << " " << c.level;
  }
}

}  // namespace
}  // namespace quendal::bookscan
