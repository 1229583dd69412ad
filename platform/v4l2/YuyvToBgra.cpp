#include "v4l2/YuyvToBgra.h"

#include <immintrin.h>

#include <algorithm>
#include <cstddef>

#include "v4l2/PixelVectors.h"
#include "v4l2/YuyvPairVectors.h"

// GCC 12's AVX-512 intrinsics start their results from a deliberately undefined register, which
// its own uninitialised-value warnings then report wherever they are inlined.
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace tavisk::platform {
namespace {

using namespace yuyv;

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

// The pixels from `x` to the end of source row `y`, one pair at a time.
inline void convertRowTail(const uint8_t* yuyv, size_t yuyvStride, BgraPlacement target, uint32_t x,
                           uint32_t y, uint32_t width) {
  convertPairs(yuyv + y * yuyvStride + x * 2, target.origin + x * target.stepX + y * target.stepY,
               target.stepX, (width - x) / 2);
}

// Sixteen pixels of a row that stays a row from `x` on, stored forwards or mirrored from `start`.
template <bool kStream>
__attribute__((target("avx2"))) inline void convertRowSixteen(const PairVectors& k,
                                                              const uint8_t* row, uint32_t* start,
                                                              ptrdiff_t step, uint32_t x) {
  __m256i first, second;
  convertSixteen(k, row + 2 * x, first, second);
  storePixelRun<kStream>(start + x * step, step, first);
  storePixelRun<kStream>(start + (x + 8) * step, step, second);
}

// Rows stay rows (a step of ±1 along them): sixteen pixels a step, stored forwards or mirrored.
template <bool kStream>
__attribute__((target("avx2"))) void convertRowsAvx2(const uint8_t* yuyv, size_t yuyvStride,
                                                     BgraPlacement target, uint32_t width,
                                                     uint32_t height) {
  const PairVectors k;
  const uint32_t columns = width / 16 * 16;
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* row = yuyv + y * yuyvStride;
    uint32_t* start = target.origin + y * target.stepY;
    for (uint32_t x = 0; x < columns; x += 16) {
      convertRowSixteen<kStream>(k, row, start, target.stepX, x);
    }
    convertRowTail(yuyv, yuyvStride, target, columns, y, width);
  }
}

template <bool kStream>
TAVISK_AVX512_VECTORS inline void storeWidePixels(uint32_t* at, __m512i v) {
  if constexpr (kStream) {
    _mm512_stream_si512(reinterpret_cast<__m512i*>(at), v);
  } else {
    _mm512_storeu_si512(at, v);
  }
}

// The same with 32 pixels a step: the two halves of the pairs are interleaved straight into
// the order of the stores, reversed when mirrored. Streaming takes whole 64-byte lines.
template <bool kStream>
TAVISK_AVX512_VECTORS void convertRowsAvx512(const uint8_t* yuyv, size_t yuyvStride,
                                             BgraPlacement target, uint32_t width,
                                             uint32_t height) {
  const WidePairVectors k;
  const PairVectors narrow;
  const uint32_t wide = width / 32 * 32;
  const uint32_t columns = width / 16 * 16;
  const ptrdiff_t step = target.stepX;
  // Lane i of the first run takes pixel i (first pixels of pairs from 0, second ones from 16),
  // of the second run pixel 16 + i; mirrored runs hold them in reverse.
  const __m512i lower =
      step > 0 ? _mm512_setr_epi32(0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23)
               : _mm512_setr_epi32(23, 7, 22, 6, 21, 5, 20, 4, 19, 3, 18, 2, 17, 1, 16, 0);
  const __m512i upper = _mm512_add_epi32(lower, _mm512_set1_epi32(8));
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* row = yuyv + y * yuyvStride;
    uint32_t* start = target.origin + y * target.stepY;
    for (uint32_t x = 0; x < wide; x += 32) {
      __m512i even, odd;
      convertPairLanes(k, _mm512_loadu_si512(row + 2 * x), even, odd);
      const __m512i first = _mm512_permutex2var_epi32(even, lower, odd);
      const __m512i second = _mm512_permutex2var_epi32(even, upper, odd);
      if (step > 0) {
        storeWidePixels<kStream>(start + x, first);
        storeWidePixels<kStream>(start + x + 16, second);
      } else {
        storeWidePixels<kStream>(start - x - 15, first);
        storeWidePixels<kStream>(start - x - 31, second);
      }
    }
    if (columns > wide) convertRowSixteen<kStream>(narrow, row, start, step, wide);
    convertRowTail(yuyv, yuyvStride, target, columns, y, width);
  }
}

// Whether the 32-byte run at `run` may stream: it is aligned, and its 64-byte line is written
// whole within this band (the band's runs lie `offset` bytes into `bandBytes` bytes of each
// turned row). Turned rows of 1080 pixels start on half lines, so the first and last run of
// every other row are stored plainly.
bool streamsWhole(const uint32_t* run, size_t offset, size_t bandBytes) {
  const uintptr_t phase = reinterpret_cast<uintptr_t>(run) % 64;
  if (phase % 32 != 0) return false;
  return phase == 32 ? offset >= 32 : offset + 64 <= bandBytes;
}

// Where a block of a quarter turn lies: its column c goes to at + c * stepX, `offset` bytes into
// the `bandBytes` bytes its band writes into each turned row. Blocks walk down the band (turned
// rows run `down` in address order, or up), `follows` one of the same columns and size or not,
// and `precedes` one or not.
struct QuarterBlock {
  uint32_t* at;
  ptrdiff_t stepX;
  size_t offset, bandBytes;
  bool down, follows, precedes;
};

template <bool kStream>
__attribute__((target("avx2"))) inline void storeQuarterRun(uint32_t* run, __m256i pixels,
                                                            bool stream) {
  if (kStream && stream) {
    _mm256_stream_si256(reinterpret_cast<__m256i*>(run), pixels);
  } else {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(run), pixels);
  }
}

// Sixteen pixels from `column` bytes into each of eight source rows (`rows` in the order their
// turned pixels are stored): the rows' pairs are transposed first, so each register holds one
// pair of all eight rows and converts straight into the 32-byte runs of two turned rows. (The
// loops are unrolled so that the block stays in registers.) Turned rows are a multiple of eight
// pixels apart when streaming, so the even columns share one line phase and the odd ones another.
template <bool kStream>
__attribute__((target("avx2"))) inline void convertQuarterBlock(const PairVectors& k,
                                                                const uint8_t* const rows[],
                                                                size_t column,
                                                                const QuarterBlock& block) {
  const bool streamEven = streamsWhole(block.at, block.offset, block.bandBytes);
  const bool streamOdd = streamsWhole(block.at + block.stepX, block.offset, block.bandBytes);
  __m256i pairs[8];
#pragma GCC unroll 8
  for (int r = 0; r < 8; ++r) {
    pairs[r] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[r] + column));
  }
  transposePixels(pairs);
#pragma GCC unroll 8
  for (int j = 0; j < 8; ++j) {
    __m256i first, second;
    convertPairLanes(k, pairs[j], first, second);
    storeQuarterRun<kStream>(block.at + 2 * j * block.stepX, first, streamEven);
    storeQuarterRun<kStream>(block.at + (2 * j + 1) * block.stepX, second, streamOdd);
  }
}

// How a 64-byte run of a turned row is stored: streamed whole on a line, or as two 32-byte
// halves, each streamed when its line is written whole within the band.
struct WideRun {
  bool whole, halves, lower, upper;
};

WideRun wideRunAt(const uint32_t* run, size_t offset, size_t bandBytes) {
  const uintptr_t phase = reinterpret_cast<uintptr_t>(run) % 64;
  return {phase == 0, phase == 32, streamsWhole(run, offset, bandBytes),
          streamsWhole(run + 8, offset + 32, bandBytes)};
}

TAVISK_AVX512_VECTORS inline void storeHalfRun(uint32_t* run, __m512i pixels, const WideRun& how,
                                               bool upper) {
  if (upper) {
    storeQuarterRun<true>(run + 8, _mm512_extracti64x4_epi64(pixels, 1), how.upper);
  } else {
    storeQuarterRun<true>(run, _mm512_castsi512_si256(pixels), how.lower);
  }
}

// A run on half lines (turned rows of 1080 pixels) is joined with the run of the same turned row
// in the next block down the band: the half of each that meets the other is one whole line,
// streamed; `held` keeps this block's run until then. Halves at the ends of the band (or next to
// a block of eight rows) are stored alone, as the 32-byte runs are.
template <bool kStream>
TAVISK_AVX512_VECTORS inline void storeWideQuarterRun(uint32_t* run, __m512i pixels,
                                                      const WideRun& how, const QuarterBlock& block,
                                                      __m512i& held) {
  if (kStream && how.whole) {
    _mm512_stream_si512(reinterpret_cast<__m512i*>(run), pixels);
    return;
  }
  if (!kStream || !how.halves) {
    _mm512_storeu_si512(run, pixels);
    return;
  }
  // Down the band a block's lower half meets the block before it, up the band its upper half.
  if (!block.follows) {
    storeHalfRun(run, pixels, how, !block.down);
  } else if (block.down) {
    _mm512_stream_si512(reinterpret_cast<__m512i*>(run - 8),
                        _mm512_shuffle_i64x2(held, pixels, 0x4E));
  } else {
    _mm512_stream_si512(reinterpret_cast<__m512i*>(run + 8),
                        _mm512_shuffle_i64x2(pixels, held, 0x4E));
  }
  if (block.precedes) {
    held = pixels;
  } else {
    storeHalfRun(run, pixels, how, block.down);
  }
}

// The same for sixteen rows: each register of the transpose holds one pair of sixteen rows and
// converts into the 64-byte runs of two turned rows, a whole line each where the rows allow.
template <bool kStream>
TAVISK_AVX512_VECTORS inline void convertWideQuarterBlock(const WidePairVectors& k,
                                                          const uint8_t* const rows[],
                                                          size_t column, const QuarterBlock& block,
                                                          __m512i held[16]) {
  const WideRun even = wideRunAt(block.at, block.offset, block.bandBytes);
  const WideRun odd = wideRunAt(block.at + block.stepX, block.offset, block.bandBytes);
  __m512i pairs[8];
  transposeSixteenRows(rows, column, pairs);
#pragma GCC unroll 8
  for (int j = 0; j < 8; ++j) {
    __m512i first, second;
    convertPairLanes(k, pairs[j], first, second);
    storeWideQuarterRun<kStream>(block.at + 2 * j * block.stepX, first, even, block, held[2 * j]);
    storeWideQuarterRun<kStream>(block.at + (2 * j + 1) * block.stepX, second, odd, block,
                                 held[2 * j + 1]);
  }
}

// The blocks a quarter turn is made of: eight rows with AVX2; sixteen with AVX-512, and eight
// where a band has fewer than sixteen left. `slot` tells the blocks of one step across apart.
struct NarrowQuarterBlocks {
  static constexpr uint32_t kRows = 8;
  PairVectors narrow;

  template <bool kStream>
  __attribute__((target("avx2"))) void convert(uint32_t, const uint8_t* const rows[], size_t column,
                                               const QuarterBlock& block, uint32_t) {
    convertQuarterBlock<kStream>(narrow, rows, column, block);
  }
};

struct WideQuarterBlocks {
  static constexpr uint32_t kRows = 16;
  PairVectors narrow;
  WidePairVectors wide;
  __m512i held[2][16];  // the runs kept for joining, per block of a step

  template <bool kStream>
  TAVISK_AVX512_VECTORS void convert(uint32_t blockRows, const uint8_t* const rows[], size_t column,
                                     const QuarterBlock& block, uint32_t slot) {
    if (blockRows == 16) {
      convertWideQuarterBlock<kStream>(wide, rows, column, block, held[slot]);
    } else {
      convertQuarterBlock<kStream>(narrow, rows, column, block);
    }
  }
};

// Source rows per band of a quarter turn and columns per step across it: each band writes
// kBandRows pixels into each turned row, a step reads one source line of every row of the band.
// Longer runs of a turned row are written faster than shorter ones (measured: 256 rows about a
// tenth faster than 64, 1088 rows a tenth faster than 256 at both 1080p and 4K); a 1080p frame
// is one band, so each step writes its 32 turned rows whole. Bands of a whole 4K frame (2160
// rows, each on its own source pages within a step) measured up to a third slower.
constexpr uint32_t kBandRows = 1088;
constexpr uint32_t kBandColumns = 32;

// A quarter turn (a step of ±1 down the columns), in bands of up to 1088 source rows walked
// across in steps of 32 columns, one block of rows at a time. The source lines of the next step
// are fetched ahead, a row's line with each block: a step reads up to 1088 rows, more than the
// hardware prefetcher follows (measured with bands of 256 rows: a quarter slower without;
// fetching two steps ahead, as for bands of 64 rows, a few per cent slower). (Inlined into the
// callers of each instruction set.)
template <class Blocks, bool kStream>
[[gnu::always_inline]] inline void convertQuarter(Blocks& blocks, const uint8_t* yuyv,
                                                  size_t yuyvStride, BgraPlacement target,
                                                  uint32_t width, uint32_t height) {
  const uint32_t columns = width / 16 * 16;
  const uint32_t rows = height / 8 * 8;
  const bool down = target.stepY > 0;
  for (uint32_t y = 0; y < rows; y += kBandRows) {
    const uint32_t bandRows = std::min(kBandRows, rows - y);
    for (uint32_t x = 0; x < columns; x += kBandColumns) {
      const uint32_t stepColumns = std::min(kBandColumns, columns - x);
      const bool fetchAhead = x + kBandColumns < columns;
      for (uint32_t by = y; by < y + bandRows;) {
        const uint32_t blockRows = by + Blocks::kRows <= y + bandRows ? Blocks::kRows : 8;
        // Rows in the address order of their turned pixels: upwards when the turn runs back.
        const uint8_t* source[Blocks::kRows];
#pragma GCC unroll 16
        for (uint32_t r = 0; r < blockRows; ++r) {
          source[r] = yuyv + (by + (down ? r : blockRows - 1 - r)) * yuyvStride + 2 * x;
          if (fetchAhead) {
            _mm_prefetch(reinterpret_cast<const char*>(source[r] + 2 * kBandColumns), _MM_HINT_T0);
          }
        }
        const uint32_t lowest = down ? by : by + blockRows - 1;
        const size_t offset = 4 * (down ? by - y : y + bandRows - blockRows - by);
        const bool follows = by > y;
        const bool precedes = by + 2 * blockRows <= y + bandRows;
        for (uint32_t bx = 0; bx < stepColumns; bx += 16) {
          uint32_t* at = target.origin + (x + bx) * target.stepX + lowest * target.stepY;
          blocks.template convert<kStream>(
              blockRows, source, 2 * bx,
              {at, target.stepX, offset, 4 * bandRows, down, follows, precedes}, bx / 16);
        }
        by += blockRows;
      }
    }
    for (uint32_t r = y; r < y + bandRows; ++r) {
      convertRowTail(yuyv, yuyvStride, target, columns, r, width);
    }
  }
  for (uint32_t r = rows; r < height; ++r) convertRowTail(yuyv, yuyvStride, target, 0, r, width);
}

template <bool kStream>
__attribute__((target("avx2"))) void convertQuarterAvx2(const uint8_t* yuyv, size_t yuyvStride,
                                                        BgraPlacement target, uint32_t width,
                                                        uint32_t height) {
  NarrowQuarterBlocks blocks;
  convertQuarter<NarrowQuarterBlocks, kStream>(blocks, yuyv, yuyvStride, target, width, height);
}

template <bool kStream>
TAVISK_AVX512_VECTORS void convertQuarterAvx512(const uint8_t* yuyv, size_t yuyvStride,
                                                BgraPlacement target, uint32_t width,
                                                uint32_t height) {
  WideQuarterBlocks blocks;
  convertQuarter<WideQuarterBlocks, kStream>(blocks, yuyv, yuyvStride, target, width, height);
}

bool alignedTo(const uint32_t* at, uintptr_t bytes) {
  return reinterpret_cast<uintptr_t>(at) % bytes == 0;
}

void convertRows(YuyvVectors vectors, const uint8_t* yuyv, size_t yuyvStride,
                 const BgraPlacement& target, uint32_t width, uint32_t height) {
  // Streaming needs every run of eight pixels to start on a 32-byte boundary, and the 512-bit
  // steps every run of sixteen on a 64-byte one (else the AVX2 copy streams).
  const uint32_t* left = target.stepX < 0 ? target.origin - (width - 1) : target.origin;
  const bool stream =
      target.streamed && alignedTo(left, 32) && target.stepY % 8 == 0 && width % 8 == 0;
  const bool wideStream = alignedTo(left, 64) && target.stepY % 16 == 0 && width % 16 == 0;
  if (vectors == YuyvVectors::avx512 && (!stream || wideStream)) {
    stream ? convertRowsAvx512<true>(yuyv, yuyvStride, target, width, height)
           : convertRowsAvx512<false>(yuyv, yuyvStride, target, width, height);
  } else {
    stream ? convertRowsAvx2<true>(yuyv, yuyvStride, target, width, height)
           : convertRowsAvx2<false>(yuyv, yuyvStride, target, width, height);
  }
}

void convertQuarterTurn(YuyvVectors vectors, const uint8_t* yuyv, size_t yuyvStride,
                        const BgraPlacement& target, uint32_t width, uint32_t height) {
  // Streamed runs are aligned: turned rows a multiple of eight pixels apart.
  const bool stream = target.streamed && target.stepX % 8 == 0;
  if (vectors == YuyvVectors::avx512) {
    stream ? convertQuarterAvx512<true>(yuyv, yuyvStride, target, width, height)
           : convertQuarterAvx512<false>(yuyv, yuyvStride, target, width, height);
  } else {
    stream ? convertQuarterAvx2<true>(yuyv, yuyvStride, target, width, height)
           : convertQuarterAvx2<false>(yuyv, yuyvStride, target, width, height);
  }
}

}  // namespace

YuyvVectors widestYuyvVectors() {
  static const YuyvVectors widest = [] {
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl")) {
      return YuyvVectors::avx512;
    }
    return __builtin_cpu_supports("avx2") ? YuyvVectors::avx2 : YuyvVectors::none;
  }();
  return widest;
}

void convertYuyvToBgra(YuyvVectors vectors, const uint8_t* yuyv, size_t yuyvStride, uint32_t width,
                       uint32_t height, const BgraPlacement& target) {
  const bool rows = target.stepX == 1 || target.stepX == -1;
  if (vectors == YuyvVectors::none || (!rows && target.stepY != 1 && target.stepY != -1)) {
    for (uint32_t y = 0; y < height; ++y) convertRowTail(yuyv, yuyvStride, target, 0, y, width);
    return;
  }
  rows ? convertRows(vectors, yuyv, yuyvStride, target, width, height)
       : convertQuarterTurn(vectors, yuyv, yuyvStride, target, width, height);
  _mm_sfence();  // streamed lines are seen by whoever reads the frame next
}

void convertYuyvToBgra(const uint8_t* yuyv, size_t yuyvStride, uint32_t width, uint32_t height,
                       const BgraPlacement& target) {
  convertYuyvToBgra(widestYuyvVectors(), yuyv, yuyvStride, width, height, target);
}

}  // namespace tavisk::platform
