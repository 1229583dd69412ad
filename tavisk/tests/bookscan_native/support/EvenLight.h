#pragma once

// Pages lit evenly before they are read.

#include <algorithm>
#include <cstdint>
#include <opencv2/imgproc.hpp>
#include <vector>

namespace quendal::bookscan::testing {

// The page in grey, each pixel over the brightest paper around it (a window of a fortieth of the
// page's width), white where the page has no paper: tesseract then reads every page, flattened
// or lying flat, under the same even light instead of thresholding its shading, its white fill
// off the paper or a strip of desk. The measure scripts/e2e_book_spread reads with too.
inline cv::Mat evenlyLit(const cv::Mat& page) {
  cv::Mat grey = page;
  if (page.channels() == 3) cv::cvtColor(page, grey, cv::COLOR_BGR2GRAY);
  const cv::Mat fill = grey >= 250;
  cv::Mat paper = grey.clone();
  if (cv::countNonZero(~fill) > 0) {
    std::vector<uint8_t> values;
    for (int y = 0; y < grey.rows; ++y)
      for (int x = 0; x < grey.cols; ++x)
        if (!fill.at<uint8_t>(y, x)) values.push_back(grey.at<uint8_t>(y, x));
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    paper.setTo(values[values.size() / 2], fill);
  }
  const int reach = std::max(15, grey.cols / 40) | 1;
  cv::Mat brightest, lit;
  cv::dilate(paper, brightest, cv::getStructuringElement(cv::MORPH_RECT, {reach, reach}));
  cv::divide(paper, cv::max(brightest, 1), lit, 255.0);
  lit.setTo(255, fill);
  return lit;
}

}  // namespace quendal::bookscan::testing
