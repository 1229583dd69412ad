#pragma once

#include <memory>
#include <opencv2/core.hpp>

#include "core/Image.h"
#include "tavisk/tavisk_imageops.h"

namespace tavisk {

// Grey of a 3- (BGR) or 4-channel (BGRA) matrix, or a copy of a one-channel one.
cv::Mat toGrayImage(const cv::Mat& image);

// Compares two normalised work images; null when they differ in size or channel count.
std::unique_ptr<tavisk_frame_change_result> detectFrameChange(
    const tavisk_image& previous, const tavisk_image& current,
    const tavisk_frame_change_config& config);

}  // namespace tavisk
