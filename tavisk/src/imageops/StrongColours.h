#pragma once

#include <opencv2/core.hpp>

namespace tavisk {

// 255 where the saturation of OpenCV's 8-bit HSV conversion of a BGR pixel is above 120, 0
// elsewhere: cv::cvtColor(bgr, hsv, cv::COLOR_BGR2HSV) and channel 1 > 120, pixel for pixel,
// without hue or the three-channel image.
void strongColourMask(const cv::Mat& bgr, cv::Mat& mask);

}  // namespace tavisk
