/*
 * Converts whole images in memory, checking width, stride and exact buffer size before changing a
 * byte, so the pixel loops need no bounds checks.
 */
#include "placeholder/PixelConversions.h"

namespace {

bool layoutFits(const std::vector<std::uint8_t>& bytes, std::uint32_t height,
                std::uint32_t stride) {
  const unsigned __int128 size = static_cast<unsigned __int128>(height) * stride;
  return size == bytes.size();
}

}  // namespace

bool swapRedBlue(std::vector<std::uint8_t>& bytes, std::uint32_t width, std::uint32_t height,
                 std::uint32_t stride) {
  // 0x55555555 is the largest width whose triple fits in 32 bits; testing it first keeps 3u *
  // width from wrapping.
  if (width > 0x55555555u || stride < 3u * width || !layoutFits(bytes, height, stride)) {
    return false;
  }
  for (std::uint64_t y = 0; y < height; ++y) {
    std::uint8_t* row = bytes.data() + y * stride;
    for (std::uint32_t x = 0; x < width; ++x) std::swap(row[3 * x], row[3 * x + 2]);
  }
  return true;
}

bool packThreshold1Bit(std::vector<std::uint8_t>& bytes, std::uint32_t width, std::uint32_t height,
                       std::uint32_t stride, std::uint8_t threshold) {
  if (width >= 0xFFFFFFF9u || stride < width || !layoutFits(bytes, height, stride)) return false;
  const std::uint64_t packedRow = (std::uint64_t{width} + 7) / 8;
  std::vector<std::uint8_t> packed(height * packedRow, 0);
  for (std::uint64_t y = 0; y < height; ++y) {
    const std::uint8_t* row = bytes.data() + y * stride;
    std::uint8_t* out = packed.data() + y * packedRow;
    for (std::uint32_t x = 0; x < width; ++x) {
      // Pixel 0 is the top bit: pixel 10 sets 0x20 in byte 1. Unused bits at the end of a row stay
      // 0.
      if (row[x] >= threshold) out[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
    }
  }
  bytes = std::move(packed);
  return true;
}
