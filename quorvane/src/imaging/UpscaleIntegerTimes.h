#pragma once

#include <QSize>

#include "imaging/BinaryImage.h"

namespace imageproc {

// Enlarges the image by the largest whole factors that fit dstSize; the rest of dstSize is
// filled with the padding colour.
BinaryImage upscaleIntegerTimes(const BinaryImage& src, const QSize& dstSize, BWColor padding);

}  // namespace imageproc
