#pragma once

// Nearest-neighbour lookups that give OpenCV's pixels (cv::warpAffine and cv::resize with
// INTER_NEAREST) without their intermediate images.

#include <opencv2/core.hpp>
#include <vector>

namespace tavisk {

// For an image `length` pixels long shrunk by `scale`: the source index of each target pixel, as
// cv::resize picks them; every index for a scale of 1 or more. Empty when the target would have
// no pixels.
std::vector<int> nearestSourceIndices(int length, double scale);

// The 8-bit image `source` warped by the forward affine `transform` (2 x 3, CV_64F) onto a
// canvas, of which only the columns and rows listed are made: pixel (u, v) of the result is the
// canvas pixel (columns[u], rows[v]), `border` where it falls outside the source.
cv::Mat warpNearest(const cv::Mat& source, const cv::Mat& transform,
                    const std::vector<int>& columns, const std::vector<int>& rows, uint8_t border);

}  // namespace tavisk
