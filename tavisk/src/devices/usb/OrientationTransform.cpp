#include "devices/usb/OrientationTransform.h"

#include <algorithm>
#include <cstddef>

namespace tavisk {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;  // alpha, the fourth byte of a little-endian pixel

// The source pixel of output (j, i) is (x, y) = (x0 + xj*j + xi*i, y0 + yj*j + yi*i).
struct Walk {
  int x0, xj, xi;
  int y0, yj, yi;
};

Walk walkFor(int width, int height, int rotation, int flipMode) {
  const bool m1 = (flipMode & kFlipHorizontal) != 0;
  const bool m2 = (flipMode & kFlipVertical) != 0;
  const int w = width - 1;
  const int h = height - 1;
  switch (rotation) {
    case 90:
      return {m2 ? w : 0, 0, m2 ? -1 : 1, m1 ? 0 : h, m1 ? 1 : -1, 0};
    case 180:
      return {m1 ? 0 : w, m1 ? 1 : -1, 0, m2 ? 0 : h, 0, m2 ? 1 : -1};
    case 270:
      return {m2 ? 0 : w, 0, m2 ? 1 : -1, m1 ? h : 0, m1 ? -1 : 1, 0};
    default:
      return {m1 ? w : 0, m1 ? -1 : 1, 0, m2 ? h : 0, 0, m2 ? -1 : 1};
  }
}

}  // namespace

bool leavesFrameUpright(int rotation, int flipMode) {
  const bool known = rotation == 0 || rotation == 90 || rotation == 180 || rotation == 270;
  return !known || (rotation == 0 && (flipMode & (kFlipHorizontal | kFlipVertical)) == 0);
}

void orientFrame(const uint8_t* source, int width, int height, int rotation, int flipMode,
                 uint8_t* output) {
  const bool quarter = rotation == 90 || rotation == 270;
  const int outWidth = quarter ? height : width;
  const int outHeight = quarter ? width : height;
  auto* out = reinterpret_cast<uint32_t*>(output);
  const auto* in = reinterpret_cast<const uint32_t*>(source);
  if (leavesFrameUpright(rotation, flipMode)) {
    const size_t count = static_cast<size_t>(width) * height;
    for (size_t k = 0; k < count; ++k) out[k] = in[k] | kOpaque;
    return;
  }
  const Walk walk = walkFor(width, height, rotation, flipMode);
  const ptrdiff_t stepJ = walk.xj + ptrdiff_t{walk.yj} * width;
  const ptrdiff_t stepI = walk.xi + ptrdiff_t{walk.yi} * width;
  const uint32_t* origin = in + walk.x0 + ptrdiff_t{walk.y0} * width;
  // In tiles, so that quarter turns read the source a few cache lines at a time.
  constexpr int kTile = 32;
  for (int i0 = 0; i0 < outHeight; i0 += kTile) {
    const int i1 = std::min(i0 + kTile, outHeight);
    for (int j0 = 0; j0 < outWidth; j0 += kTile) {
      const int j1 = std::min(j0 + kTile, outWidth);
      for (int i = i0; i < i1; ++i) {
        const uint32_t* pixel = origin + i * stepI + j0 * stepJ;
        uint32_t* target = out + ptrdiff_t{i} * outWidth + j0;
        for (int j = j0; j < j1; ++j, pixel += stepJ) *target++ = *pixel | kOpaque;
      }
    }
  }
}

}  // namespace tavisk
