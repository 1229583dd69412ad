#pragma once

#include "core/Image.h"

namespace tavisk {

// Joins two 1-bit images bit-exactly on a white canvas, the smaller one centred (the extra
// pixel on the right or bottom). Null unless both are valid 1-bit images.
tavisk_image* mergeBitonalImages(const tavisk_image* first, const tavisk_image* second,
                                 bool vertical);

}  // namespace tavisk
