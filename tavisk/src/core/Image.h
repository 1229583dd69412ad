#pragma once

// The SDK's image object and the helpers every image entry point uses.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "tavisk/tavisk_image.h"

struct tavisk_image {
  uint8_t* data = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t channels = 0;  // 0 for 1-bit images
  int32_t size = 0;      // bytes from data to the end of the last row's pixels
  int32_t stride = 0;
  int32_t format = 0;
  std::atomic<int64_t> ref_count{1};
  // Keeps an outside buffer (a matrix) alive; empty when the image malloc'ed `data` itself.
  std::shared_ptr<void> owner;

  // Deep copy with tight rows; null when there are no pixels.
  tavisk_image* cloneImage() const;
};

namespace tavisk {

// M: every image and view fits in this many bytes.
inline constexpr uint32_t kMaxImageBytes = 2147483647u;

// Channels of a format (0 for 1-bit), or -1 for an unknown format.
int channelsOfFormat(int32_t format);

tavisk_image* createImage(int32_t width, int32_t height, int32_t channels);
tavisk_image* createBitonalImage(int32_t width, int32_t height);

// Validates a view and fills `work` to describe its pixels (no copy, no reference).
bool imageFromView(const tavisk_image_view* view, tavisk_image& work);
bool isValidImage(const tavisk_image* image, bool allowBitonal);
// Describes `input` in `work`, in BGR order for RGB input (a converted copy held by owner).
bool normalizeImage(const tavisk_image* input, tavisk_image& work);
// Gives a 3-channel result of an RGB input its RGB order back; null (result released) on failure.
tavisk_image* restoreRgbOrder(tavisk_image* result, const tavisk_image* input);

tavisk_image_view& makeImageView(tavisk_image_view& view, const tavisk_image& image);
// Fills the pre-sized slots from `images`; false on a null array or the first invalid image.
bool collectImages(std::vector<const tavisk_image*>& slots, const tavisk_image* const* images,
                   bool allowBitonal);

}  // namespace tavisk
