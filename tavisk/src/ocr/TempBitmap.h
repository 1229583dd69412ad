#pragma once

// The hand-over of one image to the OCR engine: an uncompressed bitmap file, rows top first.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Image.h"

namespace tavisk {

// The bitmap file's bytes: 24- or 32-bit pixels, or 8-bit grey with its grey colour table.
std::vector<uint8_t> bitmapFileBytes(const tavisk_image& image);

// What a bitmap file holds of the image's pixels: its own channels, or the first of each
// three-channel pixel as an 8-bit grey level.
enum class BitmapPixels { OwnChannels, FirstChannelAsGrey };

// Writes the image into a new, exclusively created "TVK*.bmp" file in `folder`; the UTF-8 path,
// or empty when the image has no pixels or the file cannot be written. FirstChannelAsGrey asks
// for a three-channel image.
std::string writeTempBitmap(const tavisk_image& image, const std::filesystem::path& folder,
                            BitmapPixels pixels = BitmapPixels::OwnChannels);

}  // namespace tavisk
