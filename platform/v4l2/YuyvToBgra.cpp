#include "v4l2/YuyvToBgra.h"

#include <immintrin.h>

#include <algorithm>
#include <cstddef>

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

// The constants of the vector conversion, loaded once per call. It works on YUYV pairs held one
// per 32-bit lane (Y0 | U << 8 | Y1 << 16 | V << 24), the chroma offsets of 128 folded into the
// constant terms, so the lane bytes need no unpacking shuffles.
struct PairVectors {
  __m256i lumaFloor, lowByte, cy, cub, cug, cvg, cvr, blue, green, red, opaque, interleave;

  __attribute__((target("avx2"))) PairVectors()
      : lumaFloor(_mm256_set1_epi32(0x00100010)),  // 16 off both lumas, saturating at 0
        lowByte(_mm256_set1_epi32(0xFF)),
        cy(_mm256_set1_epi32(kCy)),
        cub(_mm256_set1_epi32(kCub)),
        cug(_mm256_set1_epi32(kCug)),
        cvg(_mm256_set1_epi32(kCvg)),
        cvr(_mm256_set1_epi32(kCvr)),
        blue(_mm256_set1_epi32(kHalf - 128 * kCub)),
        green(_mm256_set1_epi32(kHalf - 128 * (kCug + kCvg))),
        red(_mm256_set1_epi32(kHalf - 128 * kCvr)),
        opaque(_mm256_set1_epi32(255)),
        // Per 128-bit lane: four blues, greens, reds and alphas into four pixels.
        interleave(_mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8,
                                    12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15)) {}
};

// One pixel per lane from its luma term and the chroma terms of its pair; the two packs clamp.
__attribute__((target("avx2"))) inline __m256i pixelsOf(const PairVectors& k, __m256i luma,
                                                        __m256i blue, __m256i green, __m256i red) {
  const __m256i b = _mm256_srai_epi32(_mm256_add_epi32(luma, blue), kShift);
  const __m256i g = _mm256_srai_epi32(_mm256_add_epi32(luma, green), kShift);
  const __m256i r = _mm256_srai_epi32(_mm256_add_epi32(luma, red), kShift);
  const __m256i planes =
      _mm256_packus_epi16(_mm256_packs_epi32(b, g), _mm256_packs_epi32(r, k.opaque));
  return _mm256_shuffle_epi8(planes, k.interleave);
}

// Eight pairs, one per lane: the first pixels of the pairs in `first`, the second in `second`,
// in the order of the lanes.
__attribute__((target("avx2"))) inline void convertPairLanes(const PairVectors& k, __m256i pairs,
                                                             __m256i& first, __m256i& second) {
  const __m256i s = _mm256_subs_epu8(pairs, k.lumaFloor);
  const __m256i y0 = _mm256_mullo_epi32(_mm256_and_si256(s, k.lowByte), k.cy);
  const __m256i y1 =
      _mm256_mullo_epi32(_mm256_and_si256(_mm256_srli_epi32(s, 16), k.lowByte), k.cy);
  const __m256i u = _mm256_and_si256(_mm256_srli_epi32(s, 8), k.lowByte);
  const __m256i v = _mm256_srli_epi32(s, 24);
  const __m256i blue = _mm256_add_epi32(_mm256_mullo_epi32(u, k.cub), k.blue);
  const __m256i red = _mm256_add_epi32(_mm256_mullo_epi32(v, k.cvr), k.red);
  const __m256i green = _mm256_add_epi32(
      _mm256_add_epi32(_mm256_mullo_epi32(u, k.cug), _mm256_mullo_epi32(v, k.cvg)), k.green);
  first = pixelsOf(k, y0, blue, green, red);
  second = pixelsOf(k, y1, blue, green, red);
}

// Sixteen pixels from 32 bytes of YUYV: pixels 0-7 in `first`, 8-15 in `second`.
__attribute__((target("avx2"))) inline void convertSixteen(const PairVectors& k,
                                                           const uint8_t* yuyv, __m256i& first,
                                                           __m256i& second) {
  __m256i even, odd;  // pixels 0, 2, .. 14 and 1, 3, .. 15
  convertPairLanes(k, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(yuyv)), even, odd);
  const __m256i low = _mm256_unpacklo_epi32(even, odd);   // pixels 0-3 and 8-11
  const __m256i high = _mm256_unpackhi_epi32(even, odd);  // pixels 4-7 and 12-15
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
  const PairVectors k;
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

// Whether the 32-byte run at `run` may stream: it is aligned, and its 64-byte line is written
// whole within this band (the band's runs lie `offset` bytes into `bandBytes` bytes of each
// turned row). Turned rows of 1080 pixels start on half lines, so the first and last run of
// every other row are stored plainly.
bool streamsWhole(const uint32_t* run, size_t offset, size_t bandBytes) {
  const uintptr_t phase = reinterpret_cast<uintptr_t>(run) % 64;
  if (phase % 32 != 0) return false;
  return phase == 32 ? offset >= 32 : offset + 64 <= bandBytes;
}

// Where the runs of one block of a quarter turn go: column c's run at at + c * stepX. Turned
// rows are a multiple of eight pixels apart when streaming, so the even columns share one line
// phase and the odd ones another.
struct QuarterRuns {
  uint32_t* at;
  ptrdiff_t stepX;
  bool streamEven, streamOdd;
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
// loops are unrolled so that the block stays in registers.)
template <bool kStream>
__attribute__((target("avx2"))) inline void convertQuarterBlock(const PairVectors& k,
                                                                const uint8_t* const rows[8],
                                                                size_t column,
                                                                const QuarterRuns& runs) {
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
    storeQuarterRun<kStream>(runs.at + 2 * j * runs.stepX, first, runs.streamEven);
    storeQuarterRun<kStream>(runs.at + (2 * j + 1) * runs.stepX, second, runs.streamOdd);
  }
}

// Source rows per band of a quarter turn and columns per step across it: each band writes
// kBandRows pixels (four 64-byte lines) into each turned row, a step reads one source line of
// every row of the band.
constexpr uint32_t kBandRows = 64;
constexpr uint32_t kBandColumns = 32;

// A quarter turn (a step of ±1 down the columns), in bands of 64 source rows walked across in
// steps of 32 columns, eight rows at a time. The source lines of the step after next are
// fetched ahead, a row's line with each block: a step reads 64 rows, more than the hardware
// prefetcher follows.
template <bool kStream>
__attribute__((target("avx2"))) void convertQuarterAvx2(const uint8_t* yuyv, size_t yuyvStride,
                                                        BgraPlacement target, uint32_t width,
                                                        uint32_t height) {
  const PairVectors k;
  const uint32_t columns = width / 16 * 16;
  const uint32_t rows = height / 8 * 8;
  const bool down = target.stepY > 0;
  for (uint32_t y = 0; y < rows; y += kBandRows) {
    const uint32_t bandRows = std::min(kBandRows, rows - y);
    for (uint32_t x = 0; x < columns; x += kBandColumns) {
      const uint32_t stepColumns = std::min(kBandColumns, columns - x);
      const bool fetchAhead = x + 2 * kBandColumns < columns;
      for (uint32_t by = y; by < y + bandRows; by += 8) {
        // Rows in the address order of their turned pixels: upwards when the turn runs back.
        const uint8_t* source[8];
#pragma GCC unroll 8
        for (int r = 0; r < 8; ++r) {
          source[r] = yuyv + (by + (down ? r : 7 - r)) * yuyvStride + 2 * x;
          if (fetchAhead) {
            _mm_prefetch(reinterpret_cast<const char*>(source[r] + 4 * kBandColumns), _MM_HINT_T0);
          }
        }
        const uint32_t lowest = down ? by : by + 7;
        const size_t offset = 4 * (down ? by - y : y + bandRows - 8 - by);
        for (uint32_t bx = 0; bx < stepColumns; bx += 16) {
          uint32_t* at = target.origin + (x + bx) * target.stepX + lowest * target.stepY;
          const QuarterRuns runs{at, target.stepX, streamsWhole(at, offset, 4 * bandRows),
                                 streamsWhole(at + target.stepX, offset, 4 * bandRows)};
          convertQuarterBlock<kStream>(k, source, 2 * bx, runs);
        }
      }
    }
    for (uint32_t r = y; r < y + bandRows; ++r) {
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
    // Streamed runs are aligned: turned rows a multiple of eight pixels apart.
    const bool stream = target.streamed && target.stepX % 8 == 0;
    stream ? convertQuarterAvx2<true>(yuyv, yuyvStride, target, width, height)
           : convertQuarterAvx2<false>(yuyv, yuyvStride, target, width, height);
  }
  _mm_sfence();  // streamed lines are seen by whoever reads the frame next
}

}  // namespace tavisk::platform
