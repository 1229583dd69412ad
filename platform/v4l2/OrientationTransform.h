#pragma once

#include <cstddef>
#include <cstdint>

namespace tavisk::platform {

inline constexpr int kFlipHorizontal = 0x1;
inline constexpr int kFlipVertical = 0x2;

// True when orientFrame would copy the frame as it is (no turn and no mirror, or an unknown turn).
bool leavesFrameUpright(int rotation, int flipMode);

// Rotates a BGRA frame of width x height clockwise by `rotation` (0, 90, 180, 270), then mirrors
// it in its own axes by `flipMode`, writing tight rows with alpha 255. Any other rotation
// copies the frame unchanged. The output is height x width for 90 and 270.
void orientFrame(const uint8_t* source, int width, int height, int rotation, int flipMode,
                 uint8_t* output);

// Where source pixel (x, y) of a width x height frame lands in the turned output of
// orientFrame: at pixel index origin + x * stepX + y * stepY. Rows stay rows (stepX ±1) unless
// the turn is a quarter (stepY ±1).
struct PixelPlacement {
  ptrdiff_t origin, stepX, stepY;
};
PixelPlacement placementOf(int width, int height, int rotation, int flipMode);

}  // namespace tavisk::platform
