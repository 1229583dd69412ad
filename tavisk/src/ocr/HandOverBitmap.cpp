#include "ocr/HandOverBitmap.h"

#include <vector>

#include "ocr/TempBitmap.h"
#include "tavisk/tavisk_image.h"

namespace tavisk {
namespace {

// Fills `plane` with the image's grey levels; false at the first pixel that is not grey.
bool greyPlaneOf(const tavisk_image& image, std::vector<uint8_t>& plane) {
  if (image.channels != 3 || image.data == nullptr) return false;
  const size_t width = static_cast<size_t>(image.width);
  const size_t stride = image.stride > 0 ? static_cast<size_t>(image.stride) : width * 3;
  plane.resize(width * static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* pixel = image.data + static_cast<size_t>(y) * stride;
    uint8_t* grey = plane.data() + static_cast<size_t>(y) * width;
    for (size_t x = 0; x < width; ++x, pixel += 3) {
      if (pixel[0] != pixel[1] || pixel[0] != pixel[2]) return false;
      grey[x] = pixel[0];
    }
  }
  return true;
}

}  // namespace

std::string writeHandOverBitmap(const tavisk_image& image, const std::filesystem::path& folder) {
  std::vector<uint8_t> plane;
  if (!greyPlaneOf(image, plane)) return writeTempBitmap(image, folder);
  tavisk_image grey;
  grey.data = plane.data();
  grey.width = image.width;
  grey.height = image.height;
  grey.channels = 1;
  grey.stride = image.width;
  grey.size = static_cast<int32_t>(plane.size());
  grey.format = TAVISK_IMAGE_GRAY8;
  return writeTempBitmap(grey, folder);
}

}  // namespace tavisk
