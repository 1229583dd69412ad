#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "v4l2/OrientationTransform.h"

namespace tavisk::platform {
namespace {

// The source pixel that lands at output (j, i), written out as a table.
void sourceOf(int rotation, int flip, int W, int H, int j, int i, int& x, int& y) {
  const bool m1 = (flip & 1) != 0;
  const bool m2 = (flip & 2) != 0;
  switch (rotation) {
    case 0:
      x = m1 ? W - 1 - j : j;
      y = m2 ? H - 1 - i : i;
      return;
    case 90:
      x = m2 ? W - 1 - i : i;
      y = m1 ? j : H - 1 - j;
      return;
    case 180:
      x = m1 ? j : W - 1 - j;
      y = m2 ? i : H - 1 - i;
      return;
    case 270:
      x = m2 ? i : W - 1 - i;
      y = m1 ? H - 1 - j : j;
      return;
    default:
      x = j;
      y = i;
  }
}

TEST(OrientFrame, EveryRotationAndFlipMatchesThePixelTable) {
  // Sizes below, on and off the 8-pixel vector steps and the 16-row bands of quarter turns,
  // and an output that is not 32-byte aligned (the vector path streams only aligned runs).
  struct Size {
    int width, height, outputOffset;
  };
  const Size sizes[] = {{5, 3, 0},   {1, 1, 0},   {8, 8, 0},    {37, 21, 0},
                        {40, 17, 4}, {64, 48, 0}, {48, 64, 12}, {130, 35, 0}};
  for (const Size& size : sizes) {
    const int W = size.width;
    const int H = size.height;
    std::vector<uint8_t> source(W * H * 4);
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        uint8_t* p = &source[(y * W + x) * 4];
        p[0] = static_cast<uint8_t>(x);
        p[1] = static_cast<uint8_t>(y);
        p[2] = 9;
        p[3] = 0;
      }
    }
    for (int rotation : {0, 90, 180, 270, 45}) {
      for (int flip = 0; flip < 4; ++flip) {
        const bool quarter = rotation == 90 || rotation == 270;
        const int outW = quarter ? H : W;
        const int outH = quarter ? W : H;
        alignas(32) static uint8_t buffer[140 * 140 * 4 + 64];
        uint8_t* out = buffer + size.outputOffset;
        orientFrame(source.data(), W, H, rotation, flip, out);
        for (int i = 0; i < outH; ++i) {
          for (int j = 0; j < outW; ++j) {
            int x, y;
            sourceOf(rotation, rotation == 45 ? 0 : flip, W, H, j, i, x, y);
            const uint8_t* p = &out[(i * outW + j) * 4];
            ASSERT_EQ(p[0], x) << W << "x" << H << " " << rotation << " " << flip << " at " << j
                               << "," << i;
            ASSERT_EQ(p[1], y) << W << "x" << H << " " << rotation << " " << flip << " at " << j
                               << "," << i;
            ASSERT_EQ(p[3], 255);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace tavisk::platform
