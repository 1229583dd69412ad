#pragma once

// Distance maps and mask helpers shared by finger removal, paper repair and the paper refill.
// Masks are GRAY8 with 0 and 255; distances are Euclidean (mask size 5), CV_32F.

#include <opencv2/core.hpp>

namespace quendal::bookscan::fingers {

// Every mask pixel's distance to the nearest non-mask pixel or to the image border; 0 outside.
cv::Mat insideDistance(const cv::Mat& mask);

// Every pixel's distance to the nearest mask pixel (0 on the mask).
cv::Mat distanceToMask(const cv::Mat& mask);

// Small on both sides of the mask's boundary: inside distance plus distance to the mask.
cv::Mat boundaryDistance(const cv::Mat& mask);

// Dilation with a k x k square anchored at its centre; the border never wins.
cv::Mat squareDilated(const cv::Mat& mask, int side);

// 255 where the float map is at least `threshold`.
cv::Mat atLeast(const cv::Mat& values, double threshold);

}  // namespace quendal::bookscan::fingers
