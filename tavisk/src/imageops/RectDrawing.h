#pragma once

#include <opencv2/core.hpp>

#include "tavisk/tavisk_imageops.h"

namespace tavisk {

// A copy of the image with the closed outline of every quad of at least three corners drawn in
// the settings' colour (BGR order, or the mean of the components on grey) and thickness.
cv::Mat drawRects(const cv::Mat& image, const tavisk_detection_result& result,
                  const tavisk_rect_detect_config& config);

}  // namespace tavisk
