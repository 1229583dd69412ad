#pragma once

#include <QImage>

namespace imageproc {

// Replaces the luminance of every pixel of a 32-bit (A)RGB image by the level of the grey
// brightness image at the same position, keeping the chroma; alpha is kept.
void adjustBrightness(QImage& image, const QImage& brightness, double redWeight, double blueWeight);

// adjustBrightness with the weights of the library's grey formula (11/32 red, 5/32 blue).
void adjustBrightnessGrayscale(QImage& image, const QImage& brightness);

}  // namespace imageproc
