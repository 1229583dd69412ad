#pragma once

#include <array>

#include "ocr/OcrWord.h"

namespace tavisk {

// Rewrites points of the image turned clockwise by `rotation` into the input image of size W x H.
void mapPointsToInput(std::array<Point2, 4>& points, int rotation, int width, int height);

}  // namespace tavisk
