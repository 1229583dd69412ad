#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "imageops/SetPixelScan.h"

namespace {

// The word scans against a pixel at a time, on every range of rows whose set values are not
// only 255 (a 1 above a zero is where the word test for zero bytes can go wrong) and whose lengths
// straddle the word.
TEST(SetPixelScan, RowScansFindTheSamePixelsAsAPlainLoop) {
  cv::RNG rng(11);
  for (int trial = 0; trial < 200; ++trial) {
    const int width = 1 + trial % 37;
    std::vector<uint8_t> row(width);
    const double share = trial % 5 / 4.0;
    for (uint8_t& pixel : row)
      pixel = rng.uniform(0.0, 1.0) < share ? static_cast<uint8_t>(rng.uniform(1, 3)) : 0;
    for (int from = 0; from <= width; ++from) {
      for (int to = from; to <= width; ++to) {
        int set = from, clear = from, last = to - 1;
        while (set < to && !row[set]) ++set;
        while (clear < to && row[clear]) ++clear;
        while (last >= from && !row[last]) --last;
        ASSERT_EQ(tavisk::nextSetPixel(row.data(), from, to), set) << trial << " " << from;
        ASSERT_EQ(tavisk::nextClearPixel(row.data(), from, to), clear) << trial << " " << from;
        ASSERT_EQ(tavisk::lastSetPixel(row.data(), from, to), last) << trial << " " << from;
      }
    }
  }
}

// OpenCV's box of the set pixels, on masks whose extremes lie in different row stripes, at the
// borders, in a view of a larger mask, and alone.
TEST(SetPixelScan, BoxEqualsOpenCvsBoundingRect) {
  const auto blank = [](cv::Size size) { return cv::Mat(cv::Mat::zeros(size, CV_8U)); };
  const auto with = [](cv::Mat mask, std::initializer_list<cv::Point> points) {
    for (const cv::Point& point : points) mask.at<uint8_t>(point) = 1;
    return mask;
  };
  cv::Mat page = blank({4000, 3000});
  const std::vector<cv::Point> outline = {{2100, 40}, {3950, 90}, {3900, 2950}, {2080, 2900}};
  cv::fillPoly(page, std::vector<std::vector<cv::Point>>{outline}, 255);
  cv::Mat holed = page.clone();
  cv::rectangle(holed, cv::Rect(2000, 0, 1000, 3000), 0, cv::FILLED);
  cv::Mat noise(517, 301, CV_8U);
  cv::RNG(3).fill(noise, cv::RNG::UNIFORM, 0, 256);
  noise = noise == 255;
  cv::Mat wide = blank({300, 500});
  cv::rectangle(wide, cv::Rect(40, 30, 200, 400), 255, cv::FILLED);
  const struct {
    const char* what;
    cv::Mat mask;
  } cases[] = {
      {"page of a spread", page},
      {"page with a gap of whole columns", holed},
      {"left in one stripe, right in another", with(blank({90, 300}), {{50, 10}, {7, 150}})},
      {"extremes at the four borders",
       with(blank({89, 301}), {{0, 100}, {88, 200}, {40, 0}, {41, 300}})},
      {"one pixel in the last column and row", with(blank({13, 129}), {{12, 128}})},
      {"one pixel in the first", with(blank({13, 129}), {{0, 0}})},
      {"sparse noise", noise},
      {"view of a larger mask", wide(cv::Rect(37, 100, 201, 300))},
      {"a single pixel mask", with(blank({1, 1}), {{0, 0}})},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tavisk::setPixelBox(c.mask), cv::boundingRect(c.mask)) << c.what;
  EXPECT_TRUE(tavisk::setPixelBox(blank({640, 480})).empty());
}

}  // namespace
