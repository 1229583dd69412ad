#pragma once

#include <opencv2/core.hpp>

namespace tavisk {

// cv::resize(src, dst, cv::Size(), scale, scale, cv::INTER_AREA) of an 8-bit 3- or 4-channel
// frame, written as 3 channels (alpha is dropped), with OpenCV's own weights and float
// arithmetic in OpenCV's order, so the pixels are the same; the channels of one pixel are
// summed together in one vector. 0 < scale < 1.
void reduceByArea(const cv::Mat& src, double scale, cv::Mat& dst);

}  // namespace tavisk
