#pragma once

#include "imaging/GrayImage.h"

namespace imageproc {

// The smallest gray level of the image; 255 for an empty image.
int darkestGrayLevel(const GrayImage& image);

}  // namespace imageproc
