#pragma once

#include <QSize>

#include "imaging/GrayImage.h"

namespace imageproc {

// The grey image resampled to exactly dstSize: block means, replication, bilinear
// enlargement or exact area means, in 1/32 pixel fixed point.
GrayImage scaleToGray(const GrayImage& src, const QSize& dstSize);

}  // namespace imageproc
