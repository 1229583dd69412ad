#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include "imageops/MinMaxStretch.h"

namespace {

// cv::normalize's min-max stretch for every range an 8-bit image can have (one value, all,
// and every pair between), on rows that end off the vector width and on a view.
TEST(MinMaxStretch, EqualsOpenCvsNormalizeForEveryRange) {
  for (int least = 0; least < 256; ++least) {
    for (int greatest = least; greatest < 256; ++greatest) {
      // Every value of the range, then its ends again, across two rows of 37.
      cv::Mat image(3, 41, CV_8UC1, cv::Scalar(least));
      for (int i = 0; i < static_cast<int>(image.total()); ++i) {
        image.data[i] = static_cast<uint8_t>(least + i % (greatest - least + 1));
      }
      image.at<uint8_t>(2, 40) = static_cast<uint8_t>(greatest);
      cv::Mat expected;
      cv::normalize(image, expected, 0, 255, cv::NORM_MINMAX);
      cv::Mat whole = image.clone();
      tavisk::stretchToFullRange(whole, least, greatest);
      ASSERT_EQ(cv::norm(whole, expected, cv::NORM_INF), 0) << least << " .. " << greatest;
      cv::Mat framed(5, 45, CV_8UC1, cv::Scalar(7));
      cv::Mat view = framed(cv::Rect(2, 1, 41, 3));
      image.copyTo(view);
      tavisk::stretchToFullRange(view, least, greatest);
      ASSERT_EQ(cv::norm(view, expected, cv::NORM_INF), 0) << least << " .. " << greatest;
      ASSERT_EQ(framed.at<uint8_t>(0, 0), 7);
    }
  }
}

}  // namespace
