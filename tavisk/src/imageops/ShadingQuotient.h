#pragma once

#include <opencv2/core.hpp>

namespace tavisk {

// cv::saturate_cast<uint8_t>(128.0f * (g + 1.0f) / (b + 1.0f)) for every pixel of two 8-bit
// one-channel images of one size, and the least and greatest result.
void shadingQuotient(const cv::Mat& grey, const cv::Mat& background, cv::Mat& quotient, int& least,
                     int& greatest);

}  // namespace tavisk
