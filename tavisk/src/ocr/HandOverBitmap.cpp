#include "ocr/HandOverBitmap.h"

#include "ocr/TempBitmap.h"
#include "tavisk/tavisk_image.h"

namespace tavisk {
namespace {

// Whether every pixel of the three-channel image is grey (its three bytes equal).
bool isGreyEverywhere(const tavisk_image& image) {
  if (image.channels != 3 || image.data == nullptr) return false;
  const size_t width = static_cast<size_t>(image.width);
  const size_t stride = image.stride > 0 ? static_cast<size_t>(image.stride) : width * 3;
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* pixel = image.data + static_cast<size_t>(y) * stride;
    for (size_t x = 0; x < width; ++x, pixel += 3) {
      if (pixel[0] != pixel[1] || pixel[0] != pixel[2]) return false;
    }
  }
  return true;
}

}  // namespace

// The grey levels go into the file straight from the image's rows: no plane of the page is made.
std::string writeHandOverBitmap(const tavisk_image& image, const std::filesystem::path& folder) {
  return writeTempBitmap(
      image, folder,
      isGreyEverywhere(image) ? BitmapPixels::FirstChannelAsGrey : BitmapPixels::OwnChannels);
}

}  // namespace tavisk
