#pragma once

// Dark print against its neighbourhood, found only on the rows a stage reads: the same pixels
// as OpenCV's Gaussian adaptive threshold of the whole image (inverted, 255 on ink), without
// filtering the rows nobody reads, and in strips side by side.

#include <opencv2/core.hpp>
#include <vector>

namespace quendal::bookscan {

// Rows firstRow .. firstRow + rowCount - 1 (rowCount >= 1) of a CV_8UC1 image; blockSize odd,
// at least 3.
struct InkRowsRequest {
  const cv::Mat* grey = nullptr;
  int firstRow = 0, rowCount = 0, blockSize = 0;
  double delta = 0;
};

// Pixel (y, x) of the result is row firstRow + y of
// cv::adaptiveThreshold(grey, ink, 255, ADAPTIVE_THRESH_GAUSSIAN_C, THRESH_BINARY_INV,
// blockSize, delta). Throws std::invalid_argument.
cv::Mat gaussianInkRows(const cv::Mat& grey, int firstRow, int rowCount, int blockSize,
                        double delta);

// The same for several images at once, all their strips side by side (a spread's two pages);
// one result per request, in order.
std::vector<cv::Mat> gaussianInkRows(const std::vector<InkRowsRequest>& requests);

}  // namespace quendal::bookscan
