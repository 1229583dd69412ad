#pragma once

#include "core/ImageTransformation.h"

namespace select_content {

// The page's transformation scaled to the 150 dpi the detectors work at. A source of unknown
// resolution stays at its own scale, and so does one whose copy would pass the image size
// limit.
ImageTransformation detectionCopyTransform(const ImageTransformation& xform);

// From the detection copy's pixels to the page's stage coordinates.
QTransform detectionCopyToStage(const ImageTransformation& copy, const ImageTransformation& xform);

}  // namespace select_content
