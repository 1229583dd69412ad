/*
 * Creates image objects with tightly packed rows, copies them and describes them as views. The two
 * create functions check the sizes, then allocateImage makes the object and its pixel buffer;
 * cloneImage builds on them. A new image starts with one reference, which belongs to the caller.
 */
#include "core/Image.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace tavisk {
namespace {

// Relies on the caller having checked that stride * height fits in int32_t. The pixels are left
// uninitialised, and owner stays empty, which tells tavisk_image_release to free the buffer
// itself.
tavisk_image* allocateImage(int32_t width, int32_t height, int32_t channels, int32_t stride,
                            int32_t format) {
  auto* image = new (std::nothrow) tavisk_image;
  if (image == nullptr) return nullptr;
  image->width = width;
  image->height = height;
  image->channels = channels;
  image->stride = stride;
  image->size = stride * height;
  image->format = format;
  image->data = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(image->size)));
  if (image->data == nullptr) {
    delete image;
    return nullptr;
  }
  return image;
}

}  // namespace

int channelsOfFormat(int32_t format) {
  switch (format) {
    case TAVISK_IMAGE_BGRA:
      return 4;
    case TAVISK_IMAGE_BGR:
    case TAVISK_IMAGE_RGB:
      return 3;
    case TAVISK_IMAGE_GRAY8:
      return 1;
    case TAVISK_IMAGE_BITONAL:
      return 0;
    default:
      return -1;
  }
}

tavisk_image* createImage(int32_t width, int32_t height, int32_t channels) {
  if (width < 1 || height < 1) return nullptr;
  if (channels != 1 && channels != 3 && channels != 4) return nullptr;
  const int32_t m = static_cast<int32_t>(kMaxImageBytes);
  // Dividing the limit avoids overflow in the product: with 3 channels the widest row is
  // 2147483647 / 3 = 715827882 pixels.
  if (width > m / channels) return nullptr;
  const int32_t stride = width * channels;
  if (stride > m / height) return nullptr;
  const int32_t format =
      channels == 4 ? TAVISK_IMAGE_BGRA : (channels == 3 ? TAVISK_IMAGE_BGR : TAVISK_IMAGE_GRAY8);
  return allocateImage(width, height, channels, stride, format);
}

tavisk_image* createBitonalImage(int32_t width, int32_t height) {
  if (width < 1 || height < 1) return nullptr;
  // Rounds up to whole bytes, so width 10 takes 2. The sum is made in 64 bits because adding 7 to
  // a width near the int32_t limit would overflow.
  const int32_t stride = static_cast<int32_t>((static_cast<int64_t>(width) + 7) / 8);
  if (stride > static_cast<int32_t>(kMaxImageBytes) / height) return nullptr;
  return allocateImage(width, height, 0, stride, TAVISK_IMAGE_BITONAL);
}

tavisk_image_view& makeImageView(tavisk_image_view& view, const tavisk_image& image) {
  view.data = image.data;
  view.size = image.size > 0 ? static_cast<size_t>(image.size) : 0;
  view.stride = image.stride > 0 ? static_cast<size_t>(image.stride) : 0;
  view.width = image.width;
  view.height = image.height;
  view.format = image.format;
  // The view holds no reference of its own; tavisk_image_acquire_view adds one afterwards.
  view.image = nullptr;
  return view;
}

bool collectImages(std::vector<const tavisk_image*>& slots, const tavisk_image* const* images,
                   bool allowBitonal) {
  if (images == nullptr) return false;
  // The array needs at least slots.size() entries. On failure the slots before the invalid image
  // are already overwritten.
  for (size_t i = 0; i < slots.size(); ++i) {
    if (!isValidImage(images[i], allowBitonal)) return false;
    slots[i] = images[i];
  }
  return true;
}

}  // namespace tavisk

tavisk_image* tavisk_image::cloneImage() const {
  if (data == nullptr) return nullptr;
  tavisk_image* copy = format == TAVISK_IMAGE_BITONAL ? tavisk::createBitonalImage(width, height)
                                                      : tavisk::createImage(width, height, channels);
  if (copy == nullptr) return nullptr;
  // createImage labels 3 channels as BGR, so an RGB source needs its own format put back.
  copy->format = format;
  // Only the copy's tight row length is moved; padding in a wider source stride is stepped over.
  const size_t rowBytes = static_cast<size_t>(copy->stride);
  for (int32_t y = 0; y < height; ++y) {
    std::memcpy(copy->data + static_cast<size_t>(y) * rowBytes,
                data + static_cast<size_t>(y) * static_cast<size_t>(stride), rowBytes);
  }
  return copy;
}
