#pragma once

#include <opencv2/core.hpp>

namespace tavisk {

// The region left after trimming dark rows and columns from the outside of the image (up to a
// twelfth of each side, at most 40), or an empty matrix when nothing was trimmed or the image is
// below 24 pixels either way.
cv::Mat trimDarkBorders(const cv::Mat& input);

}  // namespace tavisk
