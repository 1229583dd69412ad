#pragma once

// The bitmap an OCR request hands to the engine. A three-channel image whose every pixel is
// grey (its three bytes equal) is written as its grey plane: the same picture in a third of the
// bytes, which the engine reads and converts no further.

#include <filesystem>
#include <string>

#include "core/Image.h"

namespace tavisk {

// As writeTempBitmap: the UTF-8 path of the new bitmap in `folder`, or empty.
std::string writeHandOverBitmap(const tavisk_image& image, const std::filesystem::path& folder);

}  // namespace tavisk
