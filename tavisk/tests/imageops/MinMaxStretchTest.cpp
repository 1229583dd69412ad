#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include "imageops/MinMaxStretch.h"

namespace {

// cv::normalize's min-max stretch for every range an 8-bit image can have (one value, all, and
// every pair between; ties between two bytes are common), on images of whole vectors, with rows
// of one pixel, with rows off the vector width and as a view.
TEST(MinMaxStretch, EqualsOpenCvsNormalizeForEveryRange) {
  const cv::Size sizes[] = {{64, 2}, {48, 4}, {1, 320}, {41, 3}};
  for (int least = 0; least < 256; ++least) {
    for (int greatest = least; greatest < 256; ++greatest) {
      for (const cv::Size size : sizes) {
        cv::Mat image(size, CV_8UC1);
        for (int i = 0; i < static_cast<int>(image.total()); ++i) {
          image.data[i] = static_cast<uint8_t>(least + i % (greatest - least + 1));
        }
        image.data[image.total() - 1] = static_cast<uint8_t>(greatest);
        cv::Mat expected;
        cv::normalize(image, expected, 0, 255, cv::NORM_MINMAX);
        cv::Mat whole = image.clone();
        tavisk::stretchToFullRange(whole, least, greatest);
        ASSERT_EQ(cv::norm(whole, expected, cv::NORM_INF), 0)
            << least << " .. " << greatest << ", " << size;
        cv::Mat framed(size.height + 2, size.width + 4, CV_8UC1, cv::Scalar(7));
        cv::Mat view = framed(cv::Rect({2, 1}, size));
        image.copyTo(view);
        tavisk::stretchToFullRange(view, least, greatest);
        ASSERT_EQ(cv::norm(view, expected, cv::NORM_INF), 0)
            << least << " .. " << greatest << ", view " << size;
        ASSERT_EQ(framed.at<uint8_t>(0, 0), 7);
      }
    }
  }
}

}  // namespace
