#pragma once

#include <string>

#include "core/Image.h"

namespace tavisk {

// One image as a PNG file, streamed row by row into the temporary file that replaces `path`:
// 1-bit pages as they are, grey and colour pages (alpha dropped) with the coding a sample of
// their rows shows to be smaller. Returns 0, -400 without memory, or `failure` when the file
// cannot be written.
int writePng(const tavisk_image& image, const std::string& path, int failure);

}  // namespace tavisk
