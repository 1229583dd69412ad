#pragma once

#include <cstdint>

namespace tavisk {

inline constexpr int kFlipHorizontal = 0x1;
inline constexpr int kFlipVertical = 0x2;

// Rotates a BGRA frame of width x height clockwise by `rotation` (0, 90, 180, 270), then mirrors
// it in its own axes by `flipMode`, writing tight rows with alpha 255. Any other rotation
// copies the frame unchanged. The output is height x width for 90 and 270.
// True when orientFrame would copy the frame as it is (no turn and no mirror, or an unknown turn).
bool leavesFrameUpright(int rotation, int flipMode);

void orientFrame(const uint8_t* source, int width, int height, int rotation, int flipMode,
                 uint8_t* output);

}  // namespace tavisk
