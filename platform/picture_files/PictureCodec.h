#pragma once

// The picture files the SDK reads and encodes itself, over libpng and libjpeg-turbo and its own
// bitmap reader: OpenCV's image codecs pull in a large set of libraries (GDAL, GDCM, PROJ, ...)
// the SDK has no use for.

#include <cstddef>
#include <cstdint>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

namespace tavisk::platform {

enum class PictureAlpha { Keep, Opaque };

// Picture bytes, told by their first bytes (PNG, JPEG or BMP), as 8-bit BGRA: 16-bit samples
// scaled down, grey and palettes expanded, alpha 255 where the file has none (and everywhere
// with Opaque). Empty when the bytes are of another kind or do not decode; `why`, when given,
// then says why.
cv::Mat decodePictureBgra(const uint8_t* data, size_t size, PictureAlpha alpha,
                          std::string* why = nullptr);

// The picture file at `path`, decoded as decodePictureBgra does; also empty when the file is
// missing or cannot be read.
cv::Mat readPictureBgra(const std::string& path, PictureAlpha alpha, std::string* why = nullptr);

// 8-bit grey, BGR or BGRA pixels (alpha ignored) as a baseline JPEG of `quality` (clamped to
// 1..100), colour with 4:2:0 chroma. False when the pixels are of another kind or the encoder
// fails.
bool encodeJpeg(const cv::Mat& pixels, int quality, std::vector<uint8_t>& out);

// Rows of `bitCount` 1 (set bit white), 8 (grey) or 24 (BGR) as an uncompressed bottom-up BMP;
// each of `height` rows starts `stride` bytes after the last. False without memory or when the
// file would pass 4 GB.
bool encodeBmp(const uint8_t* rows, size_t stride, uint32_t width, uint32_t height, int bitCount,
               std::vector<uint8_t>& out);

}  // namespace tavisk::platform
