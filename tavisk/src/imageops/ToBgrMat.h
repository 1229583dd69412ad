#pragma once

#include <opencv2/core.hpp>

#include "core/Image.h"

namespace tavisk {

// An 8-bit or colour image as a BGR8 page: grey and RGB converted, BGR shared (read only), BGRA
// composited over white. 1-bit images are not pages (std::invalid_argument).
cv::Mat toBgrMat(const tavisk_image& image);

}  // namespace tavisk
