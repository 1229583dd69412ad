#include "v4l2/YuyvToBgra.h"

#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "v4l2/PixelVectors.h"

namespace tavisk::platform {
namespace {

// BT.601 limited range in 20-bit fixed point.
constexpr int kShift = 20;
constexpr int kHalf = 1 << (kShift - 1);
constexpr int kCy = 1220542;
constexpr int kCub = 2116026;
constexpr int kCug = -409993;
constexpr int kCvg = -852492;
constexpr int kCvr = 1673527;

inline uint32_t channel(int value) {
  value >>= kShift;
  return static_cast<uint32_t>(std::clamp(value, 0, 255));
}

// Pixel k of the row goes to first[k * step]: step 1 in order, -1 mirrored.
void convertPairs(const uint8_t* yuyv, uint32_t* first, ptrdiff_t step, uint32_t pairs) {
  for (uint32_t i = 0; i < pairs; ++i) {
    const uint8_t* pair = yuyv + 4 * i;
    const int y0 = std::max(0, pair[0] - 16) * kCy;
    const int u = pair[1] - 128;
    const int y1 = std::max(0, pair[2] - 16) * kCy;
    const int v = pair[3] - 128;
    const int r = kHalf + kCvr * v;
    const int g = kHalf + kCvg * v + kCug * u;
    const int b = kHalf + kCub * u;
    first[2 * i * step] =
        channel(y0 + b) | channel(y0 + g) << 8 | channel(y0 + r) << 16 | 0xFF000000u;
    first[(2 * i + 1) * step] =
        channel(y1 + b) | channel(y1 + g) << 8 | channel(y1 + r) << 16 | 0xFF000000u;
  }
}

// One colour plane of 16 pixels as saturated 16-bit values: the luma terms of pixels 0-3, 8-11
// (`yLo`) and 4-7, 12-15 (`yHi`) plus the chroma term of their pair.
__attribute__((target("avx2"))) inline __m256i planeOf(__m256i yLo, __m256i yHi, __m256i chroma) {
  const __m256i lo =
      _mm256_srai_epi32(_mm256_add_epi32(yLo, _mm256_unpacklo_epi32(chroma, chroma)), kShift);
  const __m256i hi =
      _mm256_srai_epi32(_mm256_add_epi32(yHi, _mm256_unpackhi_epi32(chroma, chroma)), kShift);
  return _mm256_packs_epi32(lo, hi);
}

// The constants of the vector conversion, loaded once per call.
struct YuyvVectors {
  __m256i lowBytes, sixteen, lowWords, center, half, cy, cub, cug, cvg, cvr, opaque, zero;
  __m256i interleave;  // the two 8-byte halves of each 128-bit lane, interleaved: x0 y0 x1 y1 ...

  __attribute__((target("avx2"))) YuyvVectors()
      : lowBytes(_mm256_set1_epi16(0xFF)),
        sixteen(_mm256_set1_epi16(16)),
        lowWords(_mm256_set1_epi32(0xFFFF)),
        center(_mm256_set1_epi32(128)),
        half(_mm256_set1_epi32(kHalf)),
        cy(_mm256_set1_epi32(kCy)),
        cub(_mm256_set1_epi32(kCub)),
        cug(_mm256_set1_epi32(kCug)),
        cvg(_mm256_set1_epi32(kCvg)),
        cvr(_mm256_set1_epi32(kCvr)),
        opaque(_mm256_set1_epi16(255)),
        zero(_mm256_setzero_si256()),
        interleave(_mm256_setr_epi8(0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15, 0, 8, 1,
                                    9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15)) {}
};

// Sixteen pixels from 32 bytes of YUYV: pixels 0-7 in `first`, 8-15 in `second`.
__attribute__((target("avx2"))) inline void convertSixteen(const YuyvVectors& k,
                                                           const uint8_t* yuyv, __m256i& first,
                                                           __m256i& second) {
  const __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(yuyv));
  const __m256i luma = _mm256_subs_epu16(_mm256_and_si256(in, k.lowBytes), k.sixteen);
  const __m256i chroma = _mm256_srli_epi16(in, 8);  // U | V << 16 for each pair
  const __m256i u = _mm256_sub_epi32(_mm256_and_si256(chroma, k.lowWords), k.center);
  const __m256i v = _mm256_sub_epi32(_mm256_srli_epi32(chroma, 16), k.center);
  const __m256i ruv = _mm256_add_epi32(k.half, _mm256_mullo_epi32(k.cvr, v));
  const __m256i guv = _mm256_add_epi32(
      k.half, _mm256_add_epi32(_mm256_mullo_epi32(k.cvg, v), _mm256_mullo_epi32(k.cug, u)));
  const __m256i buv = _mm256_add_epi32(k.half, _mm256_mullo_epi32(k.cub, u));
  const __m256i yLo = _mm256_mullo_epi32(_mm256_unpacklo_epi16(luma, k.zero), k.cy);
  const __m256i yHi = _mm256_mullo_epi32(_mm256_unpackhi_epi16(luma, k.zero), k.cy);
  const __m256i bg = _mm256_shuffle_epi8(
      _mm256_packus_epi16(planeOf(yLo, yHi, buv), planeOf(yLo, yHi, guv)), k.interleave);
  const __m256i ra =
      _mm256_shuffle_epi8(_mm256_packus_epi16(planeOf(yLo, yHi, ruv), k.opaque), k.interleave);
  const __m256i low = _mm256_unpacklo_epi16(bg, ra);   // pixels 0-3 and 8-11
  const __m256i high = _mm256_unpackhi_epi16(bg, ra);  // pixels 4-7 and 12-15
  first = _mm256_permute2x128_si256(low, high, 0x20);
  second = _mm256_permute2x128_si256(low, high, 0x31);
}

// The pixels from `x` to the end of source row `y`, one pair at a time.
inline void convertRowTail(const uint8_t* yuyv, size_t yuyvStride, BgraPlacement target, uint32_t x,
                           uint32_t y, uint32_t width) {
  convertPairs(yuyv + y * yuyvStride + x * 2, target.origin + x * target.stepX + y * target.stepY,
               target.stepX, (width - x) / 2);
}

// Rows stay rows (a step of ±1 along them): sixteen pixels a step, stored forwards or mirrored.
template <bool kStream>
__attribute__((target("avx2"))) void convertRowsAvx2(const uint8_t* yuyv, size_t yuyvStride,
                                                     BgraPlacement target, uint32_t width,
                                                     uint32_t height) {
  const YuyvVectors k;
  const uint32_t columns = width / 16 * 16;
  const ptrdiff_t step = target.stepX;
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* row = yuyv + y * yuyvStride;
    uint32_t* start = target.origin + y * target.stepY;
    for (uint32_t x = 0; x < columns; x += 16) {
      __m256i first, second;
      convertSixteen(k, row + 2 * x, first, second);
      storePixelRun<kStream>(start + x * step, step, first);
      storePixelRun<kStream>(start + (x + 8) * step, step, second);
    }
    convertRowTail(yuyv, yuyvStride, target, columns, y, width);
  }
}

// Eight rows of sixteen pixels at (x, y) of a quarter turn, converted in registers and
// transposed as two 8 x 8 blocks: each source column becomes one 32-byte run of a turned row.
// (Sixteen rows at once hold more registers than there are and spill.)
__attribute__((target("avx2"))) inline void convertQuarterBlock(const YuyvVectors& k,
                                                                const uint8_t* yuyv,
                                                                size_t yuyvStride,
                                                                BgraPlacement target, uint32_t x,
                                                                uint32_t y) {
  __m256i left[8];   // pixels 0-7 of the eight rows
  __m256i right[8];  // pixels 8-15
  for (int r = 0; r < 8; ++r) {
    convertSixteen(k, yuyv + (y + r) * yuyvStride + 2 * x, left[r], right[r]);
  }
  transposePixels(left);
  transposePixels(right);
  uint32_t* at = target.origin + x * target.stepX + y * target.stepY;
  for (int c = 0; c < 8; ++c) {
    storePixelRun<false>(at + c * target.stepX, target.stepY, left[c]);
    storePixelRun<false>(at + (c + 8) * target.stepX, target.stepY, right[c]);
  }
}

// Copies `count` pixels into a turned row: whole 64-byte lines streamed, the partial lines at
// either end (turned rows of 1080 pixels start on half lines) with plain stores.
__attribute__((target("avx2"))) inline void streamTurnedRun(uint32_t* to, const uint32_t* from,
                                                            uint32_t count) {
  const uint32_t toLine = static_cast<uint32_t>((64 - reinterpret_cast<uintptr_t>(to) % 64) % 64);
  const uint32_t head = std::min(count, toLine / 4);
  std::memcpy(to, from, head * 4);
  uint32_t i = head;
  for (; i + 16 <= count; i += 16) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i + 8));
    _mm256_stream_si256(reinterpret_cast<__m256i*>(to + i), a);
    _mm256_stream_si256(reinterpret_cast<__m256i*>(to + i + 8), b);
  }
  std::memcpy(to + i, from + i, (count - i) * 4);
}

// Source rows per tile of a quarter turn: each tile writes kTileRows pixels (four 64-byte
// lines) into each of its 32 turned rows in one go, so the memory sees long runs instead of one
// line per turned row.
constexpr uint32_t kTileRows = 64;
constexpr uint32_t kTileColumns = 32;

// A quarter turn (a step of ±1 down the columns), in tiles of up to 64 source rows by 32
// columns: the tile is converted 8 x 16 pixels at a time in registers, stored turned into a
// small buffer that stays in the first-level cache, and each of its turned rows is then copied
// out as one run (streamed where `kStream`). The source lines of the tile after next are fetched
// ahead, a few with each block so the line fill buffers never run full: a tile reads 64 rows,
// more than the hardware prefetcher follows (without it the turn took twice as long).
template <bool kStream>
__attribute__((target("avx2"))) void convertQuarterAvx2(const uint8_t* yuyv, size_t yuyvStride,
                                                        BgraPlacement target, uint32_t width,
                                                        uint32_t height) {
  const YuyvVectors k;
  alignas(64) uint32_t tile[kTileColumns * kTileRows];
  const uint32_t columns = width / 16 * 16;
  const uint32_t rows = height / 16 * 16;
  for (uint32_t y = 0; y < rows; y += kTileRows) {
    const uint32_t tileRows = std::min(kTileRows, rows - y);
    // In the buffer, source column x0 + i is turned row i, in the order of its addresses.
    const BgraPlacement inTile{tile + (target.stepY < 0 ? tileRows - 1 : 0), kTileRows,
                               target.stepY};
    const ptrdiff_t firstOfRun = target.stepY < 0 ? -ptrdiff_t(y + tileRows - 1) : ptrdiff_t(y);
    for (uint32_t x = 0; x < columns; x += kTileColumns) {
      const uint32_t tileColumns = std::min(kTileColumns, columns - x);
      const uint8_t* source = yuyv + y * yuyvStride + 2 * x;
      const bool fetchAhead = x + 2 * kTileColumns < columns;
      for (uint32_t by = 0; by < tileRows; by += 8) {
        for (uint32_t r = by; fetchAhead && r < by + 8; ++r) {
          _mm_prefetch(reinterpret_cast<const char*>(source + r * yuyvStride + 4 * kTileColumns),
                       _MM_HINT_T0);
        }
        for (uint32_t bx = 0; bx < tileColumns; bx += 16) {
          convertQuarterBlock(k, source, yuyvStride, inTile, bx, by);
        }
      }
      for (uint32_t i = 0; i < tileColumns; ++i) {
        uint32_t* run = target.origin + (x + i) * target.stepX + firstOfRun;
        if constexpr (kStream) {
          streamTurnedRun(run, tile + i * kTileRows, tileRows);
        } else {
          std::memcpy(run, tile + i * kTileRows, tileRows * 4);
        }
      }
    }
    for (uint32_t r = y; r < y + tileRows; ++r) {
      convertRowTail(yuyv, yuyvStride, target, columns, r, width);
    }
  }
  for (uint32_t r = rows; r < height; ++r) convertRowTail(yuyv, yuyvStride, target, 0, r, width);
}

bool aligned(const uint32_t* at) { return reinterpret_cast<uintptr_t>(at) % 32 == 0; }

}  // namespace

void convertYuyvToBgra(const uint8_t* yuyv, size_t yuyvStride, uint32_t width, uint32_t height,
                       const BgraPlacement& target) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  const bool rows = target.stepX == 1 || target.stepX == -1;
  if (!avx2 || (!rows && target.stepY != 1 && target.stepY != -1)) {
    for (uint32_t y = 0; y < height; ++y) convertRowTail(yuyv, yuyvStride, target, 0, y, width);
    return;
  }
  // Streaming needs every run of eight pixels to start on a 32-byte boundary.
  if (rows) {
    const uint32_t* left = target.stepX < 0 ? target.origin - (width - 1) : target.origin;
    const bool stream = target.streamed && aligned(left) && target.stepY % 8 == 0 && width % 8 == 0;
    stream ? convertRowsAvx2<true>(yuyv, yuyvStride, target, width, height)
           : convertRowsAvx2<false>(yuyv, yuyvStride, target, width, height);
  } else {
    // Turned rows are copied out of the tile buffer as runs that stream their whole lines.
    const bool stream = target.streamed;
    stream ? convertQuarterAvx2<true>(yuyv, yuyvStride, target, width, height)
           : convertQuarterAvx2<false>(yuyv, yuyvStride, target, width, height);
  }
  _mm_sfence();  // streamed lines are seen by whoever reads the frame next
}

}  // namespace tavisk::platform
