#pragma once

#include <QImage>

#include "imaging/BWColor.h"
#include "imaging/BinaryImage.h"

namespace imageproc {

// Painting one image into another under bi-level masks; the mixed image (Indexed8, RGB32 or
// ARGB32) changes in place.

// Pixels where the mask is white get the fill colour (32-bit black is transparent black).
void applyMask(QImage& image, const BinaryImage& mask, BWColor fillColor = WHITE);

// Foreground pixels that are not white are copied over the mixed image.
void combineImages(QImage& mixed, const QImage& foreground);
// The foreground, white included, is copied wherever the mask is black.
void combineImages(QImage& mixed, const QImage& foreground, const BinaryImage& mask);
// Black or white copied wherever the mask is black.
void combineImages(QImage& mixed, const BinaryImage& foreground, const BinaryImage& mask);
// Black foreground pixels paint black.
void combineImages(QImage& mixed, const BinaryImage& foreground);

}  // namespace imageproc
