#pragma once

#include <QImage>

#include "imaging/BinaryImage.h"
#include "imaging/Connectivity.h"

namespace imageproc {

// The black pixels of the mask connected (through black mask pixels) to a black seed pixel
// inside the mask.
BinaryImage seedFill(const BinaryImage& seed, const BinaryImage& mask, Connectivity connectivity);

// Reconstruction by erosion on 8-bit grey images: dark levels of the seed spread to
// neighbouring pixels, never below the mask. With a seed that is dark on a one-pixel frame
// and white inside, this fills the dark holes that do not touch the border.
void seedFillGrayInPlace(QImage& seed, const QImage& mask, Connectivity connectivity);

}  // namespace imageproc
