#pragma once

// The 8-bit grey images the barcode engine's further stages read: the source in grey, with a
// quiet zone, stretched contrast, upscaled, turned by a few degrees or softened.

#include <opencv2/core.hpp>
#include <optional>

#include "barcode/ZXingAdapter.h"
#include "core/Image.h"

namespace tavisk {

// The image's pixels as the library takes them; nothing for a channel count it cannot read.
std::optional<BarcodePixelView> viewOfImage(const tavisk_image& image);
BarcodePixelView viewOfGray(const cv::Mat& gray);

cv::Mat toGrayMat(const tavisk_image& image);
cv::Mat viewToGray(const BarcodePixelView& view);
cv::Mat padQuietZone(const cv::Mat& gray);
cv::Mat stretchContrast(const cv::Mat& gray);
cv::Mat upscaleLimited(const cv::Mat& gray, double factor, int limit);
cv::Mat rotateExpanded(const cv::Mat& gray, double angleDegrees, int limit);
cv::Mat softenImage(const cv::Mat& gray);

}  // namespace tavisk
