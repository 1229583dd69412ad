#pragma once

// Images for tests and benchmarks: owning handles and copies of OpenCV matrices.

#include <memory>
#include <opencv2/core.hpp>

#include "core/Image.h"
#include "core/ImageMat.h"

namespace tavisk::testing {

struct ImageRelease {
  void operator()(tavisk_image* image) const { tavisk_image_release(image); }
};
using ImagePtr = std::unique_ptr<tavisk_image, ImageRelease>;

// A new image holding a copy of the matrix; `format` overrides the channel-count default
// (to mark three channels as RGB).
inline ImagePtr imageOf(const cv::Mat& mat, int32_t format = 0) {
  ImagePtr image(copyMatToImage(mat));
  if (image && format != 0) image->format = format;
  return image;
}

// A matrix over the image's pixels (no copy).
inline cv::Mat matOf(const tavisk_image* image) { return matOverImage(*image); }

}  // namespace tavisk::testing
