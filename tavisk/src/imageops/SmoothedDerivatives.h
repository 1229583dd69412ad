#pragma once

#include <opencv2/core.hpp>

namespace tavisk {

// cv::GaussianBlur(src, smooth, cv::Size(5, 5), 0) of an 8-bit one-channel image and the 3 x 3
// Sobel derivatives of the result (CV_16S, replicated borders, as Canny takes them), bit for
// bit, in one pass down the rows: OpenCV's generic filters cost more than the arithmetic here.
// In the same pass `magnitude` gets sqrt(gx^2 + gy^2) in floats of the derivatives with OpenCV's
// default (reflected) borders, as cv::magnitude gives it, and `magnitudeSum` the exact sum of its
// pixels (in whole multiples of 2^-23 below 2^55, which a long double holds).
void smoothedDerivatives(const cv::Mat& src, cv::Mat& smooth, cv::Mat& dx, cv::Mat& dy,
                         cv::Mat& magnitude, long double& magnitudeSum);

}  // namespace tavisk
