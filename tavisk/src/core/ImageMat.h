#pragma once

// The bridge between SDK images and OpenCV matrices.

#include <exception>
#include <opencv2/core.hpp>

#include "core/Image.h"

namespace tavisk {

// A matrix over an 8-bit image's pixels (no copy); the image must have 1, 3 or 4 channels.
cv::Mat matOverImage(const tavisk_image& image);

// A new image that shares the matrix's pixels (null when empty, too large or invalid).
// width 0 means the matrix's columns; a 1-bit image gives its true pixel width here.
tavisk_image* imageFromMat(const cv::Mat& mat, int32_t format, int32_t width = 0);

// A new image made with createImage holding a copy of an 8-bit 1-, 3- or 4-channel matrix.
tavisk_image* copyMatToImage(const cv::Mat& mat);

// Grey of a BGR or BGRA matrix; a one-channel matrix comes back as a copy.
cv::Mat toGrayImage(const cv::Mat& image);

// The common shape of an image operation: normalise the input, run `operation` on a BGR, BGRA
// or grey matrix over its pixels, copy the result matrix into a new image and give an RGB input
// its RGB order back. Null for an unusable input, an empty result or a failure inside.
template <class Operation>
tavisk_image* runImageOperation(const tavisk_image* input, Operation&& operation) {
  tavisk_image work;
  if (!normalizeImage(input, work)) return nullptr;
  try {
    const cv::Mat result = operation(matOverImage(work));
    if (result.empty()) return nullptr;
    return restoreRgbOrder(copyMatToImage(result), input);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace tavisk
