#pragma once

// Dark print against its neighbourhood, found only on the rows a stage reads: the same pixels
// as OpenCV's Gaussian adaptive threshold of the whole image (inverted, 255 on ink), without
// filtering the rows nobody reads, and in strips side by side.

#include <opencv2/core.hpp>

namespace quendal::bookscan {

// grey: CV_8UC1; rows firstRow .. firstRow + rowCount - 1 of it (rowCount >= 1); blockSize odd,
// at least 3. Pixel (y, x) of the result is row firstRow + y of
// cv::adaptiveThreshold(grey, ink, 255, ADAPTIVE_THRESH_GAUSSIAN_C, THRESH_BINARY_INV,
// blockSize, delta). Throws std::invalid_argument.
cv::Mat gaussianInkRows(const cv::Mat& grey, int firstRow, int rowCount, int blockSize,
                        double delta);

}  // namespace quendal::bookscan
