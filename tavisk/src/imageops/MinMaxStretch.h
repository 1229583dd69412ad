#pragma once

#include <opencv2/core.hpp>

namespace tavisk {

// cv::normalize(image, image, 0, 255, cv::NORM_MINMAX) of an 8-bit image whose least and
// greatest pixel are given (as a pass that measures them anyway found them), pixel for pixel.
void stretchToFullRange(cv::Mat& image, int least, int greatest);

}  // namespace tavisk
