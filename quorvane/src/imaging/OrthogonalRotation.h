#pragma once

#include <QRect>

#include "imaging/BinaryImage.h"

namespace imageproc {

// The srcRect area turned by a multiple of 90 degrees (clockwise with y pointing down),
// bit by bit.
BinaryImage orthogonalRotation(const BinaryImage& src, const QRect& srcRect, int degrees);
BinaryImage orthogonalRotation(const BinaryImage& src, int degrees);

}  // namespace imageproc
