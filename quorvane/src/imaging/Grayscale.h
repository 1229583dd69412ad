#pragma once

#include <QImage>
#include <QSize>
#include <QVector>

#include "imaging/GrayImage.h"

namespace imageproc {

// 256 opaque entries, entry i = (i, i, i).
const QVector<QRgb>& grayPalette();

// An 8-bit indexed image with a grey palette whose bytes are the grey levels.
QImage toGrayscale(const QImage& image);

// A one-pixel border of the frame level around the inner level (the seed of hole filling).
GrayImage framedImage(QSize size, int innerLevel, int frameLevel);

// The darkest level of the image; 255 for an image without pixels.
int minimumGrayLevel(const QImage& image);

// Stretches the levels so the darkest and lightest ends saturate. dark and light are
// fractions of the pixels below 1 and absolute levels from 1 on.
GrayImage stretchLevels(const GrayImage& image, double dark, double light);

}  // namespace imageproc
