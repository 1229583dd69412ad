#pragma once

#include <utility>

#include "imaging/GrayImage.h"

namespace imageproc {

// The smallest gray level of the image; 255 for an empty image.
int darkestGrayLevel(const GrayImage& image);

// The smallest and the largest gray level of the image; 255 and 0 for an empty image.
std::pair<int, int> grayLevelRange(const GrayImage& image);

}  // namespace imageproc
