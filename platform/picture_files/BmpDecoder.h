#pragma once

// Windows and OS/2 bitmap files, read by the SDK itself: the watermark pop-up offers them, and
// OpenCV's image codecs stay out of the library.

#include <cstddef>
#include <cstdint>
#include <opencv2/core.hpp>

#include "picture_files/PictureCodec.h"

namespace tavisk::platform {

// A decoded bitmap as 8-bit BGRA, or empty pixels and the reason.
struct BmpPicture {
  cv::Mat bgra;
  const char* error = nullptr;
};

// The bytes of a ".bmp" file: 1-, 4- and 8-bit palettes, 16- and 32-bit pixels (default layout
// or bit masks), 24-bit BGR, rows bottom-up or top-down. Alpha comes only from an alpha mask;
// without one (and everywhere with Opaque) it is 255. Refused with a reason: run-length,
// JPEG or PNG compression, other header kinds, a side past `maxSide`, and any header, palette
// or pixel rows the bytes do not hold.
BmpPicture decodeBmp(const uint8_t* data, size_t size, uint32_t maxSide, PictureAlpha alpha);

}  // namespace tavisk::platform
