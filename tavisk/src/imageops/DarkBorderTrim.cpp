/*
 * Compares the mean of rows and columns with a threshold taken from the image's centre, counting
 * dark ones inwards from each side until the first light one or a limit. The means come from the
 * full image, so trimmed rows still count in the column means.
 */
#include "imageops/DarkBorderTrim.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>

#include "core/ImageMat.h"

namespace tavisk {
namespace {

// Averages every second pixel of the middle half, away from the borders being judged: 100 rows are
// sampled from 25 to 73.
double centreBrightness(const cv::Mat& grey) {
  const int top = grey.rows / 4;
  const int left = grey.cols / 4;
  const int bottom = std::max(top + 1, 3 * grey.rows / 4);
  const int right = std::max(left + 1, 3 * grey.cols / 4);
  double sum = 0;
  int count = 0;
  for (int y = top; y < bottom; y += 2) {
    const uint8_t* row = grey.ptr<uint8_t>(y);
    for (int x = left; x < right; x += 2, ++count) sum += row[x];
  }
  return count > 0 ? sum / count : 220.0;
}

}  // namespace

cv::Mat trimDarkBorders(const cv::Mat& input) {
  if (input.cols < 24 || input.rows < 24) return {};
  const cv::Mat grey = toGrayImage(input);
  const int rowLimit = std::clamp(grey.rows / 12, 2, 40);
  const int columnLimit = std::clamp(grey.cols / 12, 2, 40);
  const double threshold = std::min(0.6 * centreBrightness(grey), 170.0);
  cv::Mat rowMeans;
  cv::Mat columnMeans;
  cv::reduce(grey, rowMeans, 1, cv::REDUCE_AVG, CV_64F);
  cv::reduce(grey, columnMeans, 0, cv::REDUCE_AVG, CV_64F);
  const auto dark = [threshold](const cv::Mat& means, int i) {
    return means.at<double>(i) < threshold;
  };

  int top = 0;
  while (top < rowLimit && dark(rowMeans, top)) ++top;
  int bottom = 0;
  for (int y = grey.rows - 1; y >= grey.rows - rowLimit - 1 && y > top && dark(rowMeans, y); --y) {
    ++bottom;
  }
  int left = 0;
  while (left < columnLimit && dark(columnMeans, left)) ++left;
  int right = 0;
  for (int x = grey.cols - 1; x >= grey.cols - columnLimit - 1 && x > left && dark(columnMeans, x);
       --x) {
    ++right;
  }
  if (top + bottom + left + right == 0) return {};
  // A view of the input's pixels, not a copy, so writing to it changes the input.
  return input(cv::Range(top, grey.rows - bottom), cv::Range(left, grey.cols - right));
}

}  // namespace tavisk
