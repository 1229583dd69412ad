/*
 * Builds one 1-bit canvas big enough for both images, fills it with set bits, then copies each
 * image's pixels in at its centred position. The copying works on bits, so an image may start in
 * the middle of a target byte without disturbing the pixels beside it.
 */
#include "imageops/BitonalMerge.h"

#include <algorithm>
#include <cstring>

namespace tavisk {
namespace {

// Copies `source` into `target` with its first pixel at bit `column` of row `row`. Bits of the
// target outside the source's pixels keep their value.
void placeBits(tavisk_image& target, const tavisk_image& source, int64_t column, int32_t row) {
  const size_t firstByte = static_cast<size_t>(column / 8);
  const int shift = static_cast<int>(column % 8);
  for (int32_t y = 0; y < source.height; ++y) {
    const uint8_t* from = source.data + static_cast<size_t>(y) * source.stride;
    uint8_t* to = target.data + static_cast<size_t>(row + y) * target.stride + firstByte;
    // Whole bytes can be copied when the image starts on a byte boundary and its last byte has no
    // padding bits.
    if (shift == 0 && source.width % 8 == 0) {
      std::memcpy(to, from, static_cast<size_t>(source.width / 8));
      continue;
    }
    for (int32_t offset = 0; offset < source.width; offset += 8) {
      const int count = std::min(8, source.width - offset);
      // The last group of a row may hold fewer than 8 pixels: with 3 left the mask is 0xE0, so
      // padding bits of the source are not copied.
      const unsigned mask = (0xFFu << (8 - count)) & 0xFFu;
      const unsigned bits = from[offset / 8] & mask;
      // The 16-bit window spans two target bytes: with shift 3 a full mask 0xFF becomes 0x1FE0,
      // 0x1F for the first byte and 0xE0 for the second.
      const unsigned wideBits = (bits << 8) >> shift;
      const unsigned wideMask = (mask << 8) >> shift;
      uint8_t* byte = to + offset / 8;
      byte[0] = static_cast<uint8_t>((byte[0] & ~(wideMask >> 8)) | (wideBits >> 8));
      // When nothing spills over, the second byte is left alone, as it may lie past the end of the
      // row.
      if ((wideMask & 0xFFu) != 0) {
        byte[1] = static_cast<uint8_t>((byte[1] & ~wideMask) | (wideBits & 0xFFu));
      }
    }
  }
}

}  // namespace

tavisk_image* mergeBitonalImages(const tavisk_image* first, const tavisk_image* second,
                                 bool vertical) {
  if (!isValidImage(first, true) || !isValidImage(second, true)) return nullptr;
  if (first->format != TAVISK_IMAGE_BITONAL || second->format != TAVISK_IMAGE_BITONAL) {
    return nullptr;
  }
  // The sum is taken in 64 bits, since two int32_t sizes can overflow 32.
  const int64_t width =
      vertical ? std::max(first->width, second->width) : int64_t{first->width} + second->width;
  const int64_t height =
      vertical ? int64_t{first->height} + second->height : std::max(first->height, second->height);
  if (width > static_cast<int64_t>(kMaxImageBytes) ||
      height > static_cast<int64_t>(kMaxImageBytes)) {
    return nullptr;
  }
  tavisk_image* merged =
      createBitonalImage(static_cast<int32_t>(width), static_cast<int32_t>(height));
  if (merged == nullptr) return nullptr;
  std::memset(merged->data, 0xFF, static_cast<size_t>(merged->size));
  // Halving rounds down: widths 10 and 7 give column 1, leaving one white pixel on the left and
  // two on the right.
  if (vertical) {
    placeBits(*merged, *first, (width - first->width) / 2, 0);
    placeBits(*merged, *second, (width - second->width) / 2, first->height);
  } else {
    placeBits(*merged, *first, 0, static_cast<int32_t>((height - first->height) / 2));
    placeBits(*merged, *second, first->width, static_cast<int32_t>((height - second->height) / 2));
  }
  return merged;
}

}  // namespace tavisk
