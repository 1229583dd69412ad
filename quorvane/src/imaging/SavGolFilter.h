#pragma once

#include <QImage>
#include <QSize>

#include "imaging/GrayImage.h"

namespace imageproc {

// Savitzky-Golay smoothing: every pixel takes the value, at its own position, of the
// polynomial (terms x^i y^j, i <= horDegree, j <= vertDegree) fitted by least squares to a
// window of pixels lying inside the image, centred where possible. Keeps edges and strokes
// better than a blur. A window larger than the image gives the grey image unchanged.
GrayImage savGolFilter(const QImage& src, const QSize& windowSize, int horDegree, int vertDegree);

}  // namespace imageproc
