#pragma once

// The page pass's grid sampler. A grid node (row i, column j) of R x C stands for the output
// position (j / (C - 1), i / (R - 1)) and holds the normalised model-frame position it samples;
// resampling a grid to another size samples it at every index of the new raster.

#include <opencv2/core.hpp>

namespace quendal::bookscan {

// Bilinear sample of a CV_32FC2 grid at index (x, y) of a raster of targetSize; indices past
// the raster hold to the last node. Throws std::runtime_error for another grid type.
cv::Point2f sampleGridAt(const cv::Mat& grid, float x, float y, cv::Size targetSize);

}  // namespace quendal::bookscan
