// Exported functions that create, share, view and release images.

#include <cstdlib>
#include <cstring>

#include "core/Image.h"

using namespace tavisk;

extern "C" {

TAVISK_API tavisk_image* tavisk_image_retain(tavisk_image* image) {
  // Relaxed order is enough, as the caller already holds a reference that keeps the image alive.
  if (image != nullptr) image->ref_count.fetch_add(1, std::memory_order_relaxed);
  return image;
}

TAVISK_API void tavisk_image_release(tavisk_image* image) {
  if (image == nullptr) return;
  // fetch_sub returns the count before the decrement, so 1 marks the last holder. The
  // acquire-release order makes the other holders' writes visible before the memory goes.
  if (image->ref_count.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  // With an owner set, the pixels belong to it and must not go to free.
  if (!image->owner) std::free(image->data);
  image->owner.reset();
  delete image;
}

TAVISK_API int tavisk_image_acquire_view(tavisk_image* image, tavisk_image_view* view) {
  // A view that still holds an image is refused, since overwriting it would lose that reference;
  // callers start with a null image field.
  if (image == nullptr || view == nullptr || view->image != nullptr) return -1;
  makeImageView(*view, *image);
  view->image = tavisk_image_retain(image);
  return 0;
}

TAVISK_API void tavisk_image_release_view(tavisk_image_view* view) {
  if (view == nullptr) return;
  // Saved before the view is zeroed; a second release of the same view then finds null and does
  // nothing.
  tavisk_image* image = view->image;
  std::memset(view, 0, sizeof *view);
  tavisk_image_release(image);
}

TAVISK_API int tavisk_image_create_copy(const tavisk_image_view* view, tavisk_image** out_image) {
  if (out_image == nullptr || *out_image != nullptr) return -1;
  tavisk_image work;
  if (!imageFromView(view, work)) return -1;
  tavisk_image* copy = work.format == TAVISK_IMAGE_BITONAL
                           ? createBitonalImage(work.width, work.height)
                           : createImage(work.width, work.height, work.channels);
  if (copy == nullptr) {
    *out_image = nullptr;
    // Kept apart from -1 so callers can tell a copy that could not be created from refused
    // arguments.
    return -400;
  }
  copy->format = work.format;
  const size_t rowBytes = static_cast<size_t>(copy->stride);
  for (int32_t y = 0; y < work.height; ++y) {
    std::memcpy(copy->data + static_cast<size_t>(y) * rowBytes,
                work.data + static_cast<size_t>(y) * static_cast<size_t>(work.stride), rowBytes);
  }
  *out_image = copy;
  return 0;
}

}  // extern "C"
