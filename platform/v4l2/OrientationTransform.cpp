#include "v4l2/OrientationTransform.h"

#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "v4l2/PixelVectors.h"

namespace tavisk::platform {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;  // alpha, the fourth byte of a little-endian pixel

// A turned frame is written in tiles of 64 columns of one row, or of 16 rows for quarter turns:
// a band of 16 rows fills one 64-byte line of every turned row.
constexpr int kTileColumns = 64;
constexpr int kQuarterBandRows = 16;

// A rectangle of source pixels.
struct OrientTile {
  int x, y, width, height;
};

// The source pixel of output (j, i) is (x, y) = (x0 + xj*j + xi*i, y0 + yj*j + yi*i); every step
// is 0 or ±1, so the way back is (j, i) from (x - x0, y - y0) times the same steps.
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

// Where the pixels of one band land: output index of source pixel (x, y) is
// origin + x * stepX + y * stepY.
struct Placement : PixelPlacement {
  bool quarter;
};

Placement placementFor(const Walk& walk, int outWidth) {
  const bool quarter = walk.xj == 0;
  // quarter turn: i follows x and j follows y; otherwise j follows x and i follows y
  const ptrdiff_t stepX = quarter ? ptrdiff_t{walk.xi} * outWidth : walk.xj;
  const ptrdiff_t stepY = quarter ? walk.yj : ptrdiff_t{walk.yi} * outWidth;
  return {{-(walk.x0 * stepX) - walk.y0 * stepY, stepX, stepY}, quarter};
}

// The plain loop over a source rectangle; `block` holds its top left pixel.
void placeRect(const uint32_t* block, ptrdiff_t stride, const OrientTile& tile,
               const Placement& place, uint32_t* out) {
  for (int k = 0; k < tile.height; ++k) {
    const uint32_t* row = block + k * stride;
    uint32_t* target = out + place.origin + (tile.y + k) * place.stepY + tile.x * place.stepX;
    for (int x = 0; x < tile.width; ++x) target[x * place.stepX] = row[x] | kOpaque;
  }
}

using platform::storePixelRun;
using platform::storePixels;
using platform::transposePixels;

// The eight columns of the 8 x 8 block at `corner`, with alpha set.
__attribute__((target("avx2"))) inline void transposed(const uint32_t* corner, ptrdiff_t stride,
                                                       __m256i columns[8]) {
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaque));
  for (int k = 0; k < 8; ++k) {
    columns[k] = _mm256_or_si256(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(corner + k * stride)), opaque);
  }
  transposePixels(columns);
}

// A quarter turn: two 8 x 8 blocks above each other are transposed in registers, so each
// source column of 16 pixels becomes one 64-byte run of a turned row.
template <bool kStream>
__attribute__((target("avx2"))) void placeQuarterAvx2(const uint32_t* block, ptrdiff_t stride,
                                                      const OrientTile& tile,
                                                      const Placement& place, uint32_t* out) {
  const int rows = tile.height / 16 * 16;
  const int columns = tile.width / 8 * 8;
  const ptrdiff_t next = 8 * place.stepY;  // from the upper block's run to the lower one's
  for (int x0 = 0; x0 < columns; x0 += 8) {
    for (int y0 = 0; y0 < rows; y0 += 16) {
      __m256i upper[8];
      __m256i lower[8];
      transposed(block + y0 * stride + x0, stride, upper);
      transposed(block + (y0 + 8) * stride + x0, stride, lower);
      const ptrdiff_t at = place.origin + (tile.x + x0) * place.stepX + (tile.y + y0) * place.stepY;
      for (int c = 0; c < 8; ++c) {
        storePixelRun<kStream>(out + at + c * place.stepX, place.stepY, upper[c]);
        storePixelRun<kStream>(out + at + c * place.stepX + next, place.stepY, lower[c]);
      }
    }
  }
  placeRect(block + columns, stride, {tile.x + columns, tile.y, tile.width - columns, rows}, place,
            out);
  placeRect(block + rows * stride, stride, {tile.x, tile.y + rows, tile.width, tile.height - rows},
            place, out);
}

// No quarter turn: each source row is part of one output row, forwards or mirrored.
template <bool kStream>
__attribute__((target("avx2"))) void placeRowsAvx2(const uint32_t* block, ptrdiff_t stride,
                                                   const OrientTile& tile, const Placement& place,
                                                   uint32_t* out) {
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaque));
  const int columns = tile.width / 8 * 8;
  for (int k = 0; k < tile.height; ++k) {
    const uint32_t* row = block + k * stride;
    const ptrdiff_t at = place.origin + (tile.y + k) * place.stepY + tile.x * place.stepX;
    for (int x = 0; x < columns; x += 8) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
      storePixelRun<kStream>(out + at + x * place.stepX, place.stepX, _mm256_or_si256(v, opaque));
    }
  }
  placeRect(block + columns, stride, {tile.x + columns, tile.y, tile.width - columns, tile.height},
            place, out);
}

// Streaming needs every run of eight to start on a 32-byte boundary: an aligned output whose
// turned rows are whole runs long, and a first run on a run boundary.
bool streams(const uint32_t* out, const OrientTile& tile, const Placement& place, int outWidth) {
  // A quarter turn stores 16-pixel runs (two blocks above each other), which must be whole
  // cache lines: streaming half lines (turned rows of 1080 pixels) costs more than plain stores.
  const int run = place.quarter ? 16 : 8;
  const ptrdiff_t runStep = place.quarter ? place.stepY : place.stepX;
  const ptrdiff_t first =
      place.origin + tile.x * place.stepX + tile.y * place.stepY - (runStep < 0 ? run - 1 : 0);
  return reinterpret_cast<uintptr_t>(out) % (run * 4) == 0 && outWidth % run == 0 &&
         first % run == 0;
}

template <bool kStream>
__attribute__((target("avx2"))) void placeAvx2(const uint32_t* block, ptrdiff_t stride,
                                               const OrientTile& tile, const Placement& place,
                                               uint32_t* out) {
  if (place.quarter) {
    placeQuarterAvx2<kStream>(block, stride, tile, place, out);
  } else {
    placeRowsAvx2<kStream>(block, stride, tile, place, out);
  }
}

}  // namespace

bool leavesFrameUpright(int rotation, int flipMode) {
  const bool known = rotation == 0 || rotation == 90 || rotation == 180 || rotation == 270;
  return !known || (rotation == 0 && (flipMode & (kFlipHorizontal | kFlipVertical)) == 0);
}

PixelPlacement placementOf(int width, int height, int rotation, int flipMode) {
  if (leavesFrameUpright(rotation, flipMode)) rotation = flipMode = 0;
  const bool quarter = rotation == 90 || rotation == 270;
  return placementFor(walkFor(width, height, rotation, flipMode), quarter ? height : width);
}

void orientFrame(const uint8_t* source, int width, int height, int rotation, int flipMode,
                 uint8_t* output) {
  if (leavesFrameUpright(rotation, flipMode)) rotation = flipMode = 0;
  const bool quarter = rotation == 90 || rotation == 270;
  const int outWidth = quarter ? height : width;
  const Placement place = placementFor(walkFor(width, height, rotation, flipMode), outWidth);
  const auto* pixels = reinterpret_cast<const uint32_t*>(source);
  auto* out = reinterpret_cast<uint32_t*>(output);
  static const bool avx2 = __builtin_cpu_supports("avx2");
  const int bandRows = quarter ? kQuarterBandRows : 1;
  for (int y = 0; y < height; y += bandRows) {
    for (int x = 0; x < width; x += kTileColumns) {
      const OrientTile tile{x, y, std::min(kTileColumns, width - x),
                            std::min(bandRows, height - y)};
      const uint32_t* block = pixels + ptrdiff_t{y} * width + x;
      if (!avx2) {
        placeRect(block, width, tile, place, out);
      } else if (streams(out, tile, place, outWidth)) {
        placeAvx2<true>(block, width, tile, place, out);
      } else {
        placeAvx2<false>(block, width, tile, place, out);
      }
    }
  }
  if (avx2) _mm_sfence();  // streamed lines are seen by whoever reads the frame next
}

}  // namespace tavisk::platform
