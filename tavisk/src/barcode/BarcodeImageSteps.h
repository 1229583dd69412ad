#pragma once

// The 8-bit grey images the barcode engine's further stages read: the source in grey, with a
// quiet zone, stretched contrast, upscaled, turned by a few degrees or softened.

#include <opencv2/core.hpp>

#include "barcode/ZXingAdapter.h"
#include "core/Image.h"

namespace tavisk {

cv::Mat toGrayMat(const tavisk_image& image);
cv::Mat viewToGray(const BarcodePixelView& view);
cv::Mat padQuietZone(const cv::Mat& gray);
cv::Mat stretchContrast(const cv::Mat& gray);
cv::Mat upscaleLimited(const cv::Mat& gray, double factor, int limit);
cv::Mat rotateExpanded(const cv::Mat& gray, double angleDegrees, int limit);
cv::Mat softenImage(const cv::Mat& gray);

}  // namespace tavisk
