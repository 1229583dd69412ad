#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace tavisk {

inline constexpr int kFlipHorizontal = 0x1;
inline constexpr int kFlipVertical = 0x2;

// True when orientFrame would copy the frame as it is (no turn and no mirror, or an unknown turn).
bool leavesFrameUpright(int rotation, int flipMode);

// Rotates a BGRA frame of width x height clockwise by `rotation` (0, 90, 180, 270), then mirrors
// it in its own axes by `flipMode`, writing tight rows with alpha 255. Any other rotation
// copies the frame unchanged. The output is height x width for 90 and 270.
void orientFrame(const uint8_t* source, int width, int height, int rotation, int flipMode,
                 uint8_t* output);

// A turn without a quarter keeps each source row as one output row: whether the rows run right
// to left and whether their order is bottom up. False for quarter turns.
bool rowOrderOf(int rotation, int flipMode, bool& mirrored, bool& bottomUp);

// A rectangle of source pixels.
struct OrientTile {
  int x, y, width, height;
};

// A turned frame is written in tiles of 64 columns of one row, or of 16 rows for quarter turns:
// a band of 16 rows fills one 64-byte line of every turned row, and a tile of 4 KB converted
// just before it is placed stays in the first-level cache.
inline constexpr int kOrientTileColumns = 64;
inline constexpr int kQuarterBandRows = 16;

// The pixels of a tile: its top left pixel and the pixels from one of its rows to the next.
struct TilePixels {
  const uint8_t* data;
  size_t stride;
};

// Writes a turned frame tile by tile, in the tiles and order that write the output fastest
// (left to right along bands of kQuarterBandRows rows or of one row): `pixelsOf` hands
// over each tile's BGRA pixels, e.g. from the frame itself or converted into a small buffer
// just now, so the frame is converted and turned in one pass. Same result as orientFrame.
void orientTiles(int width, int height, int rotation, int flipMode, uint8_t* output,
                 const std::function<TilePixels(const OrientTile&)>& pixelsOf);

}  // namespace tavisk
