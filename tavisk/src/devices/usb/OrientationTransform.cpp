#include "devices/usb/OrientationTransform.h"

#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace tavisk {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;  // alpha, the fourth byte of a little-endian pixel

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
struct Placement {
  ptrdiff_t origin, stepX, stepY;
  bool quarter;
};

Placement placementFor(const Walk& walk, int outWidth) {
  const bool quarter = walk.xj == 0;
  // quarter turn: i follows x and j follows y; otherwise j follows x and i follows y
  const ptrdiff_t stepX = quarter ? ptrdiff_t{walk.xi} * outWidth : walk.xj;
  const ptrdiff_t stepY = quarter ? walk.yj : ptrdiff_t{walk.yi} * outWidth;
  return {-(walk.x0 * stepX) - walk.y0 * stepY, stepX, stepY, quarter};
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

__attribute__((target("avx2"))) inline __m256i reversed(__m256i v) {
  return _mm256_permutevar8x32_epi32(v, _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0));
}

// Streaming stores write whole lines past the caches without reading them first: the turned
// frame is far larger than the caches and is read by someone else next.
template <bool kStream>
__attribute__((target("avx2"))) inline void store8(uint32_t* at, __m256i v) {
  if constexpr (kStream) {
    _mm256_stream_si256(reinterpret_cast<__m256i*>(at), v);
  } else {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), v);
  }
}

// Stores eight pixels that go to consecutive output places, forwards or backwards from `at`.
template <bool kStream>
__attribute__((target("avx2"))) inline void storeRun(uint32_t* out, ptrdiff_t at, ptrdiff_t step,
                                                     __m256i v) {
  if (step > 0) {
    store8<kStream>(out + at, v);
  } else {
    store8<kStream>(out + at - 7, reversed(v));
  }
}

// The eight columns of the 8 x 8 block at `corner`, with alpha set.
__attribute__((target("avx2"))) inline void transposed(const uint32_t* corner, ptrdiff_t stride,
                                                       __m256i columns[8]) {
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaque));
  __m256i r[8];
  for (int k = 0; k < 8; ++k) {
    r[k] = _mm256_or_si256(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(corner + k * stride)), opaque);
  }
  __m256i t[8];
  for (int k = 0; k < 8; k += 2) {
    t[k] = _mm256_unpacklo_epi32(r[k], r[k + 1]);
    t[k + 1] = _mm256_unpackhi_epi32(r[k], r[k + 1]);
  }
  __m256i u[8];
  for (int k = 0; k < 8; k += 4) {
    u[k] = _mm256_unpacklo_epi64(t[k], t[k + 2]);
    u[k + 1] = _mm256_unpackhi_epi64(t[k], t[k + 2]);
    u[k + 2] = _mm256_unpacklo_epi64(t[k + 1], t[k + 3]);
    u[k + 3] = _mm256_unpackhi_epi64(t[k + 1], t[k + 3]);
  }
  for (int c = 0; c < 4; ++c) {
    columns[c] = _mm256_permute2x128_si256(u[c], u[c + 4], 0x20);
    columns[c + 4] = _mm256_permute2x128_si256(u[c], u[c + 4], 0x31);
  }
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
        storeRun<kStream>(out, at + c * place.stepX, place.stepY, upper[c]);
        storeRun<kStream>(out, at + c * place.stepX + next, place.stepY, lower[c]);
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
      storeRun<kStream>(out, at + x * place.stepX, place.stepX, _mm256_or_si256(v, opaque));
    }
  }
  placeRect(block + columns, stride, {tile.x + columns, tile.y, tile.width - columns, tile.height},
            place, out);
}

// Streaming needs every run of eight to start on a 32-byte boundary: an aligned output whose
// turned rows are whole runs long, and a first run on a run boundary.
bool streams(const uint32_t* out, const OrientTile& tile, const Placement& place, int outWidth) {
  const ptrdiff_t runStep = place.quarter ? place.stepY : place.stepX;
  const ptrdiff_t first =
      place.origin + tile.x * place.stepX + tile.y * place.stepY - (runStep < 0 ? 7 : 0);
  return reinterpret_cast<uintptr_t>(out) % 32 == 0 && outWidth % 8 == 0 && first % 8 == 0;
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

bool rowOrderOf(int rotation, int flipMode, bool& mirrored, bool& bottomUp) {
  if (leavesFrameUpright(rotation, flipMode)) rotation = flipMode = 0;
  if (rotation == 90 || rotation == 270) return false;
  const Walk walk = walkFor(2, 2, rotation, flipMode);  // the directions do not depend on size
  mirrored = walk.xj < 0;
  bottomUp = walk.yi < 0;
  return true;
}

void orientTiles(int width, int height, int rotation, int flipMode, uint8_t* output,
                 const std::function<TilePixels(const OrientTile&)>& pixelsOf) {
  if (leavesFrameUpright(rotation, flipMode)) rotation = flipMode = 0;
  const bool quarter = rotation == 90 || rotation == 270;
  const int outWidth = quarter ? height : width;
  const Placement place = placementFor(walkFor(width, height, rotation, flipMode), outWidth);
  auto* out = reinterpret_cast<uint32_t*>(output);
  static const bool avx2 = __builtin_cpu_supports("avx2");
  const int bandRows = quarter ? kQuarterBandRows : 1;
  for (int y = 0; y < height; y += bandRows) {
    for (int x = 0; x < width; x += kOrientTileColumns) {
      const OrientTile tile{x, y, std::min(kOrientTileColumns, width - x),
                            std::min(bandRows, height - y)};
      const TilePixels pixels = pixelsOf(tile);
      const auto* block = reinterpret_cast<const uint32_t*>(pixels.data);
      const auto stride = static_cast<ptrdiff_t>(pixels.stride);
      if (!avx2) {
        placeRect(block, stride, tile, place, out);
      } else if (streams(out, tile, place, outWidth)) {
        placeAvx2<true>(block, stride, tile, place, out);
      } else {
        placeAvx2<false>(block, stride, tile, place, out);
      }
    }
  }
  if (avx2) _mm_sfence();  // streamed lines are seen by whoever reads the frame next
}

void orientFrame(const uint8_t* source, int width, int height, int rotation, int flipMode,
                 uint8_t* output) {
  const size_t stride = static_cast<size_t>(width);
  orientTiles(width, height, rotation, flipMode, output, [&](const OrientTile& tile) {
    return TilePixels{source + (tile.y * stride + tile.x) * 4, stride};
  });
}

}  // namespace tavisk
