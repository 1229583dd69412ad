#pragma once

#include <array>
#include <opencv2/core.hpp>

namespace tavisk {

using GreyHistogram = std::array<int, 256>;

// The threshold cv::threshold(..., THRESH_OTSU) picks for 8-bit pixels with this histogram (the
// same double arithmetic in the same order); 0 when it has no pixels.
double otsuThreshold(const GreyHistogram& histogram);

// The histogram of an 8-bit one-channel image's pixels where an 8-bit mask of the same size is
// not 0.
GreyHistogram maskedHistogram(const cv::Mat& image, const cv::Mat& mask);

}  // namespace tavisk
