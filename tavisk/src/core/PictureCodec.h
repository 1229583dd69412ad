#pragma once

// The picture files the SDK reads and encodes itself, over libpng and libjpeg-turbo: OpenCV's
// image codecs pull in a large set of libraries (GDAL, GDCM, PROJ, ...) the SDK has no use for.

#include <cstdint>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

namespace tavisk {

enum class PictureAlpha { Keep, Opaque };

// A PNG or JPEG file (told by its first bytes) as 8-bit BGRA: 16-bit samples scaled down, grey
// and palettes expanded, alpha 255 where the file has none (and everywhere with Opaque). Empty
// when the file is missing, of another kind, or does not decode.
cv::Mat readPictureBgra(const std::string& path, PictureAlpha alpha);

// 8-bit grey, BGR or BGRA pixels (alpha ignored) as a baseline JPEG of `quality` (clamped to
// 1..100), colour with 4:2:0 chroma. False when the pixels are of another kind or the encoder
// fails.
bool encodeJpeg(const cv::Mat& pixels, int quality, std::vector<uint8_t>& out);

// Rows of `bitCount` 1 (set bit white), 8 (grey) or 24 (BGR) as an uncompressed bottom-up BMP;
// each of `height` rows starts `stride` bytes after the last. False without memory or when the
// file would pass 4 GB.
bool encodeBmp(const uint8_t* rows, size_t stride, uint32_t width, uint32_t height, int bitCount,
               std::vector<uint8_t>& out);

}  // namespace tavisk
