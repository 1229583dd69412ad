#pragma once

#include <opencv2/core.hpp>

namespace tavisk {

// cv::GaussianBlur(src, smooth, cv::Size(5, 5), 0) of an 8-bit one-channel image and the 3 x 3
// Sobel derivatives of the result (CV_16S, replicated borders, as Canny takes them), bit for
// bit, in one pass down the rows: OpenCV's generic filters cost more than the arithmetic here.
void smoothedDerivatives(const cv::Mat& src, cv::Mat& smooth, cv::Mat& dx, cv::Mat& dy);

}  // namespace tavisk
