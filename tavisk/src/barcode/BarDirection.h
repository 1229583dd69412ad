#pragma once

// Which way the bars of a linear code run where a scan line crosses them.

#include <opencv2/core.hpp>

namespace tavisk {

// The direction across the bars near the segment from a to b (unit length, pointing from a to
// b), from the structure tensor of the gray image's gradients; the segment's own direction when
// the gradients say nothing.
cv::Point2d acrossTheBars(const cv::Mat& gray, cv::Point2d a, cv::Point2d b);

}  // namespace tavisk
