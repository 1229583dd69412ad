#pragma once

#include <string>

#include "core/Image.h"

namespace tavisk {

// An 8-bit image (described by describeExportImage) as BMP, PNG, JPEG or TIFF: 0 or -1.
int saveImageFile(const tavisk_image& image, const std::string& path, int type, int quality);
// A 1-bit image as BMP, PNG or TIFF: 0, -400, -401, -405 (or a TIFF writer code).
int saveBitonalImage(const tavisk_image& image, const std::string& path, int type);

}  // namespace tavisk
