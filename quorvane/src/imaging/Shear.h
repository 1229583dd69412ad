#pragma once

#include "imaging/BinaryImage.h"

namespace imageproc {

// dst(x, y) = src(x - shift(y), y), shift(y) = floor(0.5 + shear * (y + 0.5 - yOrigin));
// pixels shifted in from outside take the background colour. dst must have src's size.
void shearHorizontal(const BinaryImage& src, BinaryImage& dst, double shear, double yOrigin,
                     BWColor background);

void shearHorizontalInPlace(BinaryImage& image, double shear, double yOrigin, BWColor background);

// dst(x, y) = src(x, y - shift(x)), shift(x) = floor(0.5 + shear * (x + 0.5 - xOrigin)).
void shearVertical(const BinaryImage& src, BinaryImage& dst, double shear, double xOrigin,
                   BWColor background);

}  // namespace imageproc
