#include "imageops/AreaReduction.h"

#include <immintrin.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <vector>

#include "core/CpuClones.h"

// GCC 12's AVX-512 intrinsics start their results from a deliberately undefined register, which
// its own uninitialised-value warnings then report wherever they are inlined.
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace tavisk {
namespace {

struct Tap {
  int target;  // output index (pixel along the axis)
  int source;  // input index
  float weight;
};

// OpenCV's table of area weights along one axis, entry for entry.
std::vector<Tap> areaTaps(int sourceSize, int targetSize, double scale) {
  std::vector<Tap> taps;
  for (int d = 0; d < targetSize; ++d) {
    const double from = d * scale;
    const double to = from + scale;
    const double cell = std::min(scale, sourceSize - from);
    int first = static_cast<int>(std::ceil(from));
    int last = static_cast<int>(std::floor(to));
    last = std::min(last, sourceSize - 1);
    first = std::min(first, last);
    if (first - from > 1e-3) {
      taps.push_back({d, first - 1, static_cast<float>((first - from) / cell)});
    }
    for (int s = first; s < last; ++s) taps.push_back({d, s, static_cast<float>(1.0 / cell)});
    if (to - last > 1e-3) {
      taps.push_back(
          {d, last, static_cast<float>(std::min(std::min(to - last, 1.0), cell) / cell)});
    }
  }
  return taps;
}

// The taps of one axis by output pixel: those of pixel d are first[d] .. first[d + 1] - 1.
struct AxisTaps {
  std::vector<int> first;
  std::vector<int> offset;  // input index x channels
  std::vector<float> weight;
};

AxisTaps byTarget(const std::vector<Tap>& taps, int targetSize, int channels) {
  AxisTaps grouped;
  grouped.first.assign(targetSize + 1, 0);
  for (const Tap& tap : taps) {
    ++grouped.first[tap.target + 1];
    grouped.offset.push_back(tap.source * channels);
    grouped.weight.push_back(tap.weight);
  }
  for (int d = 0; d < targetSize; ++d) grouped.first[d + 1] += grouped.first[d];
  return grouped;
}

// When the step is p / q for a small odd p and the output tiles the frame exactly, each
// output pixel is sum(weight x pixel) / p^2 with whole weights in q-ths of a pixel. OpenCV's float
// result lies within 1e-4 of that quotient, and the quotient (odd denominator) lies at least
// 1 / (2 p^2) from any rounding tie, so rounding it in integers gives OpenCV's pixels.
struct WholeStep {
  int p = 0;
  int q = 0;
};

std::optional<WholeStep> wholeStepOf(double step, cv::Size source, cv::Size target) {
  for (int q = 1; q <= 6; ++q) {
    const double scaled = step * q;
    const int p = static_cast<int>(std::lround(scaled));
    if (std::abs(scaled - p) > 1e-9 || p % 2 == 0 || p > 31 || p <= q) continue;
    const bool tiles =
        static_cast<int64_t>(source.width) * q == static_cast<int64_t>(target.width) * p &&
        static_cast<int64_t>(source.height) * q == static_cast<int64_t>(target.height) * p;
    if (tiles) return WholeStep{p, q};
    return std::nullopt;
  }
  return std::nullopt;
}

// Output pixel d covers [d p, (d + 1) p) in q-ths of an input pixel.
struct WholeTaps {
  std::vector<int> first;   // taps of output d: first[d] .. first[d + 1] - 1
  std::vector<int> source;  // input index
  std::vector<uint16_t> weight;
};

WholeTaps wholeTaps(int targetSize, WholeStep step) {
  WholeTaps taps;
  for (int d = 0; d < targetSize; ++d) {
    taps.first.push_back(static_cast<int>(taps.source.size()));
    const int from = d * step.p;
    const int to = from + step.p;
    for (int s = from / step.q; s * step.q < to; ++s) {
      const int overlap = std::min(to, (s + 1) * step.q) - std::max(from, s * step.q);
      taps.source.push_back(s);
      taps.weight.push_back(static_cast<uint16_t>(overlap));
    }
  }
  taps.first.push_back(static_cast<int>(taps.source.size()));
  return taps;
}

// Across for the step 3 / 2 (1080p frames): each block of three input pixels gives two output
// pixels, (2 a + b) / 9 and (b + 2 c) / 9 with a, b, c the column sums (at most 765 each). Two
// blocks at a time: their 12 output bytes pick their a (or c) and b from 32 column sums with
// two fixed permutes (one instruction each on AVX-512, a few on AVX2), divided in 16-bit lanes.
using Sums = uint16_t __attribute__((vector_size(32)));
using SumsAt = uint16_t __attribute__((vector_size(32), aligned(2)));
using SumBytes = uint8_t __attribute__((vector_size(16)));
// Where each of the twelve bytes finds its doubled and its middle sum, for 3 and 4 channels
// (lanes past the twelfth repeat the last, never kept).
constexpr Sums kTwiceOfThree = {0, 1, 2, 6, 7, 8, 9, 10, 11, 15, 16, 17, 17, 17, 17, 17};
constexpr Sums kMiddleOfThree = {3, 4, 5, 3, 4, 5, 12, 13, 14, 12, 13, 14, 14, 14, 14, 14};
constexpr Sums kTwiceOfFour = {0, 1, 2, 8, 9, 10, 12, 13, 14, 20, 21, 22, 22, 22, 22, 22};
constexpr Sums kMiddleOfFour = {4, 5, 6, 4, 5, 6, 16, 17, 18, 16, 17, 18, 18, 18, 18, 18};

// `column` has room for whole vectors past its end; `out` for 16 bytes past the row's.
TAVISK_AVX512_CLONES void acrossTwoThirds(const uint16_t* column, int channels, int width,
                                          uint8_t* out) {
  const int blocks = width / 2;
#define TAVISK_TWO_BLOCKS(twicePicks, middlePicks)                                              \
  for (int k = 0; k < blocks; k += 2, column += 6 * channels, out += 12) {                      \
    const Sums low = *reinterpret_cast<const SumsAt*>(column);                                  \
    const Sums high = *reinterpret_cast<const SumsAt*>(column + 16);                            \
    const Sums twice = __builtin_shuffle(low, high, twicePicks);                                \
    const Sums middle = __builtin_shuffle(low, high, middlePicks);                              \
    const SumBytes bytes = __builtin_convertvector((twice + twice + middle + 4) / 9, SumBytes); \
    std::memcpy(out, &bytes, sizeof(bytes));                                                    \
  }
  if (channels == 3) {
    TAVISK_TWO_BLOCKS(kTwiceOfThree, kMiddleOfThree)
  } else {
    TAVISK_TWO_BLOCKS(kTwiceOfFour, kMiddleOfFour)
  }
#undef TAVISK_TWO_BLOCKS
}

// The same four blocks (24 output bytes) a 64-byte vector in the AVX-512 copy, chosen at run
// time (hasWideVectors) for the reason acrossByChunks gives; the blocks left past the last
// four go to acrossTwoThirds. The quotient by 9 is (n x 58255) >> 19, exact for n below 69999
// (n is at most 3 x 765 + 4).
__attribute__((target("arch=x86-64-v4"))) void acrossTwoThirdsWide(const uint16_t* column,
                                                                   int channels, int width,
                                                                   uint8_t* out) {
  uint16_t twicePicks[32];
  uint16_t middlePicks[32];
  for (int lane = 0; lane < 32; ++lane) {
    const int byte = std::min(lane, 23);  // lanes past the 24th repeat the last, never kept
    const int block = byte / 6;
    const int pixel = byte % 6 / 3;
    const int channel = byte % 3;
    twicePicks[lane] = static_cast<uint16_t>((3 * block + 2 * pixel) * channels + channel);
    middlePicks[lane] = static_cast<uint16_t>((3 * block + 1) * channels + channel);
  }
  const __m512i twiceOf = _mm512_loadu_si512(twicePicks);
  const __m512i middleOf = _mm512_loadu_si512(middlePicks);
  const __m512i rounding = _mm512_set1_epi16(4);
  const __m512i ninth = _mm512_set1_epi16(static_cast<int16_t>(58255));
  const int blocks = width / 2;
  int k = 0;
  for (; k + 4 <= blocks; k += 4, column += 12 * channels, out += 24) {
    const __m512i low = _mm512_loadu_si512(column);
    const __m512i high = _mm512_loadu_si512(column + 32);
    const __m512i twice = _mm512_permutex2var_epi16(low, twiceOf, high);
    const __m512i middle = _mm512_permutex2var_epi16(low, middleOf, high);
    const __m512i total =
        _mm512_add_epi16(_mm512_add_epi16(twice, twice), _mm512_add_epi16(middle, rounding));
    const __m512i quotient = _mm512_srli_epi16(_mm512_mulhi_epu16(total, ninth), 3);
    // the last eight bytes are overwritten
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm512_cvtepi16_epi8(quotient));
  }
  acrossTwoThirds(column, channels, width - 2 * k, out);
}

// Across for other whole steps on 3 channels in the AVX-512 copy, four output pixels (twelve
// bytes) a 64-byte vector: each 32-bit lane is one output byte, its two 16-bit halves two of its
// taps, picked from the 64 column sums of the chunk's span with a fixed permute per pair of taps
// and multiplied by their weights and added in one multiply-add (the sums, at most 255 p, and
// the weights fit signed 16 bits). The taps repeat every q output pixels, shifted by p input
// pixels, so the permutes and weights are tabled for one period of chunks. Written with
// intrinsics and chosen at run time (hasWideVectors): GCC builds these permutes from single words
// in the AVX2 copy of generic vector code, which made it slower there than acrossByPixel.
constexpr int kChunkPixels = 4;
constexpr int kChunkWords = 32;  // a vector's; the span is twice as many sums
constexpr int kTapPairs = 3;

struct ChunkTaps {
  int phases = 0;         // chunks a period
  int advance = 0;        // input pixels a period
  std::vector<int> base;  // per phase: the chunk's first input pixel within its period
  // Per phase and pair, kChunkWords words: the column sum (from the base) of each half, its
  // weight (0 where there is no tap).
  std::vector<uint16_t> picks;
  std::vector<uint16_t> weights;
};

std::optional<ChunkTaps> chunkTapsOf(WholeStep step) {
  ChunkTaps chunks;
  chunks.phases = std::lcm(kChunkPixels, step.q) / kChunkPixels;
  chunks.advance = chunks.phases * kChunkPixels * step.p / step.q;
  const WholeTaps taps = wholeTaps(chunks.phases * kChunkPixels, step);
  for (int phase = 0; phase < chunks.phases; ++phase) {
    const int base = taps.source[taps.first[phase * kChunkPixels]];
    chunks.base.push_back(base);
    std::vector<uint16_t> picks(kTapPairs * kChunkWords);
    std::vector<uint16_t> weights(picks.size());
    for (int i = 0; i < kChunkPixels; ++i) {
      const int d = phase * kChunkPixels + i;
      if (taps.first[d + 1] - taps.first[d] > 2 * kTapPairs) return std::nullopt;
      for (int k = taps.first[d]; k < taps.first[d + 1]; ++k) {
        const int tap = k - taps.first[d];
        for (int c = 0; c < 3; ++c) {
          const int sum = (taps.source[k] - base) * 3 + c;
          if (sum >= 2 * kChunkWords) return std::nullopt;
          const int half = tap / 2 * kChunkWords + 2 * (3 * i + c) + tap % 2;
          picks[half] = static_cast<uint16_t>(sum);
          weights[half] = taps.weight[k];
        }
      }
    }
    chunks.picks.insert(chunks.picks.end(), picks.begin(), picks.end());
    chunks.weights.insert(chunks.weights.end(), weights.begin(), weights.end());
  }
  return chunks;
}

// Rounds sum / area as acrossByPixel does, for chunks first .. end - 1 of the row. `column` has
// room for 64 sums past the last chunk's first; `out` for four bytes past the chunks'.
__attribute__((target("arch=x86-64-v4"))) void acrossByChunks(const uint16_t* column,
                                                              const ChunkTaps& taps, int first,
                                                              int end, uint32_t area,
                                                              uint8_t* out) {
  const __m512 half = _mm512_set1_ps(static_cast<float>(area / 2) + 0.5f);
  const __m512 inverse = _mm512_set1_ps(1.0f / static_cast<float>(area));
  // Locals: the byte stores could otherwise alias the tables, which were reloaded each chunk.
  const int* base = taps.base.data();
  const uint16_t* picks = taps.picks.data();
  const uint16_t* weights = taps.weights.data();
  const int phases = taps.phases;
  const int advance = taps.advance;
  int phase = first % phases;
  column += first / phases * advance * 3;
  out += first * 3 * kChunkPixels;
  for (int n = first; n < end; ++n, out += 3 * kChunkPixels) {
    const uint16_t* at = column + base[phase] * 3;
    const __m512i low = _mm512_loadu_si512(at);
    const __m512i high = _mm512_loadu_si512(at + kChunkWords);
    const int entry = phase * kTapPairs * kChunkWords;
    __m512i sum = _mm512_setzero_si512();
#pragma GCC unroll 3
    for (int j = 0; j < kTapPairs; ++j) {
      const uint16_t* pairPicks = picks + entry + kChunkWords * j;
      const uint16_t* pairWeights = weights + entry + kChunkWords * j;
      const __m512i pair = _mm512_permutex2var_epi16(low, _mm512_loadu_si512(pairPicks), high);
      sum = _mm512_add_epi32(sum, _mm512_madd_epi16(pair, _mm512_loadu_si512(pairWeights)));
    }
    const __m512i value =
        _mm512_cvttps_epi32(_mm512_mul_ps(_mm512_add_ps(_mm512_cvtepi32_ps(sum), half), inverse));
    // the last four bytes are overwritten
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm512_cvtepi32_epi8(value));
    if (++phase == phases) {
      phase = 0;
      column += advance * 3;
    }
  }
}

bool hasWideVectors() {
  static const bool wide = __builtin_cpu_supports("x86-64-v4");
  return wide;
}

#ifdef __SSE2__
// Across for other whole steps, one output pixel at a time with its channels in one vector:
// each tap multiplies the column sums (below 2^15) by the weight in 32-bit lanes. The quotient
// by p^2 is taken in floats: (sum + p^2 / 2 + 0.5) / p^2 is at least 0.5 / p^2 from a whole
// number, more than the float errors (under 1e-4), so truncating it rounds the sum exactly.
// Pixels from `from` on; `row` has room for one byte past the row's.
void acrossByPixel(const std::vector<uint16_t>& column, int channels, const WholeTaps& across,
                   uint32_t area, int from, int width, uint8_t* row) {
  const __m128i zero = _mm_setzero_si128();
  const __m128 half = _mm_set1_ps(static_cast<float>(area / 2) + 0.5f);
  const __m128 inverse = _mm_set1_ps(1.0f / static_cast<float>(area));
  for (int x = from; x < width; ++x) {
    __m128i sum = zero;
    for (int k = across.first[x]; k < across.first[x + 1]; ++k) {
      int64_t lanes;
      std::memcpy(&lanes, column.data() + across.source[k] * channels, sizeof(lanes));
      const __m128i pixel = _mm_unpacklo_epi16(_mm_cvtsi64_si128(lanes), zero);
      sum = _mm_add_epi32(sum, _mm_madd_epi16(pixel, _mm_set1_epi32(across.weight[k])));
    }
    const __m128i value =
        _mm_cvttps_epi32(_mm_mul_ps(_mm_add_ps(_mm_cvtepi32_ps(sum), half), inverse));
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(value, value), value);
    const int packed = _mm_cvtsi128_si32(bytes);
    std::memcpy(row + 3 * x, &packed, sizeof(packed));  // the fourth byte is overwritten
  }
}
#endif

// Down for a whole step: the weighted sum of the output row's input rows (below 2^15) for the
// bytes from `from` on in whole vectors of 16 up to `to`; returns where it stopped. A line of
// each row at a time, asking for the line kPrefetchAhead bytes on: the rows lie a frame row
// apart, and the processor's own prefetching alone left the loads waiting on memory.
constexpr int kPrefetchAhead = 1024;

TAVISK_AVX2_CLONES int weighRowsDown(const uint8_t* const* rows, const uint16_t* weights, int count,
                                     int from, int to, uint16_t* column) {
  // 16 words a vector, each its own variable: wider generic vectors, or an array of them, were
  // kept on the stack in the AVX2 copy.
  using Words = uint16_t __attribute__((vector_size(32)));
  using BytesAt = uint8_t __attribute__((vector_size(16), aligned(1)));
  int i = from;
  for (; i + 64 <= to; i += 64) {
    Words first = {};
    Words second = {};
    Words third = {};
    Words fourth = {};
    for (int k = 0; k < count; ++k) {
      const uint8_t* at = rows[k] + i;
      __builtin_prefetch(at + kPrefetchAhead);
      first += __builtin_convertvector(*reinterpret_cast<const BytesAt*>(at), Words) * weights[k];
      second +=
          __builtin_convertvector(*reinterpret_cast<const BytesAt*>(at + 16), Words) * weights[k];
      third +=
          __builtin_convertvector(*reinterpret_cast<const BytesAt*>(at + 32), Words) * weights[k];
      fourth +=
          __builtin_convertvector(*reinterpret_cast<const BytesAt*>(at + 48), Words) * weights[k];
    }
    std::memcpy(column + i, &first, sizeof(first));
    std::memcpy(column + i + 16, &second, sizeof(second));
    std::memcpy(column + i + 32, &third, sizeof(third));
    std::memcpy(column + i + 48, &fourth, sizeof(fourth));
  }
  for (; i + 16 <= to; i += 16) {
    Words sum = {};
    for (int k = 0; k < count; ++k) {
      sum += __builtin_convertvector(*reinterpret_cast<const BytesAt*>(rows[k] + i), Words) *
             weights[k];
    }
    std::memcpy(column + i, &sum, sizeof(sum));
  }
  return i;
}

// The same a line at a time in the AVX-512 copy (chosen at run time, as acrossByChunks):
// GCC widens 32 bytes to words in two halves in generic vector code, one instruction here.
__attribute__((target("arch=x86-64-v4"))) int weighRowsDownWide(const uint8_t* const* rows,
                                                                const uint16_t* weights, int count,
                                                                int from, int to,
                                                                uint16_t* column) {
  int i = from;
  for (; i + 64 <= to; i += 64) {
    __m512i low = _mm512_setzero_si512();
    __m512i high = _mm512_setzero_si512();
    for (int k = 0; k < count; ++k) {
      const uint8_t* at = rows[k] + i;
      __builtin_prefetch(at + kPrefetchAhead);
      const __m512i weight = _mm512_set1_epi16(static_cast<int16_t>(weights[k]));
      const __m512i first =
          _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)));
      const __m512i second =
          _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32)));
      low = _mm512_add_epi16(low, _mm512_mullo_epi16(first, weight));
      high = _mm512_add_epi16(high, _mm512_mullo_epi16(second, weight));
    }
    _mm512_storeu_si512(column + i, low);
    _mm512_storeu_si512(column + i + 32, high);
  }
  return i;
}

// The across steps store whole vectors, up to this many bytes past a row's end.
constexpr int kStoredPast = 32;

// A row is weighed down and taken across in bands of this many bytes (whole lines), each band's
// chunks as soon as their sums are in, so those are still in the first-level cache.
constexpr int kBandBytes = 768;

// For each band, the chunks whose sums are all in once it is weighed (the last: all).
std::vector<int> chunksReadyByBand(const ChunkTaps& taps, int chunkCount, int bytes) {
  const int bands = (bytes + kBandBytes - 1) / kBandBytes;
  std::vector<int> ready(static_cast<size_t>(bands), chunkCount);
  int n = 0;
  for (int band = 0; band + 1 < bands; ++band) {
    const int weighed = (band + 1) * kBandBytes;
    while (n < chunkCount &&
           (n / taps.phases * taps.advance + taps.base[n % taps.phases]) * 3 + 2 * kChunkWords <=
               weighed) {
      ++n;
    }
    ready[static_cast<size_t>(band)] = n;
  }
  return ready;
}

void reduceWholeStep(const cv::Mat& src, WholeStep step, cv::Size size, cv::Mat& dst) {
  const int channels = src.channels();
  const int bytes = src.cols * channels;
  const WholeTaps down = wholeTaps(size.height, step);
  const WholeTaps across = wholeTaps(size.width, step);
  const uint32_t area = static_cast<uint32_t>(step.p * step.p);
  const bool twoThirds = step.p == 3 && step.q == 2;
  const bool wide = hasWideVectors();
  std::optional<ChunkTaps> chunks;
  if (channels == 3 && !twoThirds && wide) chunks = chunkTapsOf(step);
  const int chunkCount = chunks ? size.width / kChunkPixels : 0;
  const int bands = (bytes + kBandBytes - 1) / kBandBytes;
  const std::vector<int> ready = chunks ? chunksReadyByBand(*chunks, chunkCount, bytes)
                                        : std::vector<int>(static_cast<size_t>(bands), 0);
  size_t mostRows = 0;
  for (int y = 0; y < size.height; ++y) {
    mostRows = std::max(mostRows, static_cast<size_t>(down.first[y + 1] - down.first[y]));
  }
  dst.create(size, CV_8UC3);
  // Output rows are independent: OpenCV's threads (one when it is set to one) take bands.
  cv::parallel_for_(cv::Range(0, size.height), [&](const cv::Range& band) {
    // Whole vectors are read and written past the ends.
    std::vector<uint16_t> column(bytes + 64 + 3 * channels);
    std::vector<const uint8_t*> rows(mostRows);
    std::vector<uint8_t> staged(static_cast<size_t>(size.width) * 3 + kStoredPast);
    for (int y = band.start; y < band.end; ++y) {
      const int begin = down.first[y];
      const int count = down.first[y + 1] - begin;
      const uint16_t* weights = &down.weight[begin];
      for (int k = 0; k < count; ++k) rows[k] = src.ptr(down.source[begin + k]);
      // The vectors' bytes past the row's end fall on the next row, written after it, except
      // after a band's last row (the next may be another thread's), a row shorter than them or
      // rows with gaps between them (a view).
      const bool staging = y + 1 == band.end || size.width * 3 < kStoredPast || !dst.isContinuous();
      uint8_t* out = staging ? staged.data() : dst.ptr(y);
      int chunk = 0;
      for (int b = 0; b < bands; ++b) {
        const int to = std::min(bytes, (b + 1) * kBandBytes);
        int i = b * kBandBytes;
        if (wide) i = weighRowsDownWide(rows.data(), weights, count, i, to, column.data());
        i = weighRowsDown(rows.data(), weights, count, i, to, column.data());
        for (; i < to; ++i) {
          uint16_t sum = 0;
          for (int k = 0; k < count; ++k) sum += weights[k] * rows[k][i];
          column[i] = sum;
        }
        if (ready[b] == chunk) continue;
        acrossByChunks(column.data(), *chunks, chunk, ready[b], area, out);
        chunk = ready[b];
      }
      int x = chunkCount * kChunkPixels;
      if (twoThirds) {
        if (wide) {
          acrossTwoThirdsWide(column.data(), channels, size.width, out);
        } else {
          acrossTwoThirds(column.data(), channels, size.width, out);
        }
        x = size.width;
      }
#ifdef __SSE2__
      acrossByPixel(column, channels, across, area, x, size.width, out);
#else
      // n / area as (n x magic) >> 32, exact for n below 2^20 (the error stays under 1 / area).
      const uint64_t magic = (uint64_t{1} << 32) / area + 1;
      for (; x < size.width; ++x) {
        uint32_t sum[3] = {};
        for (int k = across.first[x]; k < across.first[x + 1]; ++k) {
          const uint16_t* pixel = column.data() + across.source[k] * channels;
          for (int c = 0; c < 3; ++c) sum[c] += across.weight[k] * uint32_t{pixel[c]};
        }
        for (int c = 0; c < 3; ++c) {
          out[3 * x + c] = static_cast<uint8_t>(((sum[c] + area / 2) * magic) >> 32);
        }
      }
#endif
      if (staging) std::memcpy(dst.ptr(y), out, static_cast<size_t>(size.width) * 3);
    }
  });
}

#ifdef __SSE2__

// The row as floats, four lanes per pixel whatever the channel count (the fourth lane of a
// 3-channel pixel is its right neighbour's first channel, never used).
void rowAsFloats(const uint8_t* row, int bytes, float* out) {
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 16 <= bytes; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
    const __m128i low = _mm_unpacklo_epi8(v, zero);
    const __m128i high = _mm_unpackhi_epi8(v, zero);
    _mm_storeu_ps(out + i, _mm_cvtepi32_ps(_mm_unpacklo_epi16(low, zero)));
    _mm_storeu_ps(out + i + 4, _mm_cvtepi32_ps(_mm_unpackhi_epi16(low, zero)));
    _mm_storeu_ps(out + i + 8, _mm_cvtepi32_ps(_mm_unpacklo_epi16(high, zero)));
    _mm_storeu_ps(out + i + 12, _mm_cvtepi32_ps(_mm_unpackhi_epi16(high, zero)));
  }
  for (; i < bytes; ++i) out[i] = row[i];
}

// One input row across: sums[3 d + c] = sum over the taps of pixel x weight, in tap order, as
// OpenCV adds them (each lane is one channel). Taps of one output pixel are consecutive.
void sumRow(const float* row, const AxisTaps& taps, float* sums) {
  const int pixels = static_cast<int>(taps.first.size()) - 1;
  for (int d = 0; d < pixels; ++d) {
    __m128 sum = _mm_setzero_ps();
    for (int k = taps.first[d]; k < taps.first[d + 1]; ++k) {
      sum = _mm_add_ps(sum,
                       _mm_mul_ps(_mm_loadu_ps(row + taps.offset[k]), _mm_set1_ps(taps.weight[k])));
    }
    _mm_storeu_ps(sums + 3 * d, sum);  // the fourth lane is overwritten by the next pixel
  }
}

void addRow(float* total, const float* sums, float weight, int count, bool first) {
  const __m128 w = _mm_set1_ps(weight);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128 part = _mm_mul_ps(w, _mm_loadu_ps(sums + i));
    _mm_storeu_ps(total + i, first ? part : _mm_add_ps(_mm_loadu_ps(total + i), part));
  }
  for (; i < count; ++i) total[i] = first ? weight * sums[i] : total[i] + weight * sums[i];
}

void storeRow(const float* total, int count, uint8_t* out) {
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m128i a = _mm_cvtps_epi32(_mm_loadu_ps(total + i));
    const __m128i b = _mm_cvtps_epi32(_mm_loadu_ps(total + i + 4));
    const __m128i c = _mm_cvtps_epi32(_mm_loadu_ps(total + i + 8));
    const __m128i d = _mm_cvtps_epi32(_mm_loadu_ps(total + i + 12));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d)));
  }
  for (; i < count; ++i) out[i] = cv::saturate_cast<uint8_t>(total[i]);
}

#endif

}  // namespace

void reduceByArea(const cv::Mat& src, double scale, cv::Mat& dst) {
  CV_Assert(src.depth() == CV_8U && (src.channels() == 3 || src.channels() == 4));
  const cv::Size size(cv::saturate_cast<int>(src.cols * scale),
                      cv::saturate_cast<int>(src.rows * scale));
  const double step = 1.0 / scale;
  const bool whole = std::abs(step - cv::saturate_cast<int>(step)) < DBL_EPSILON;
  if (!whole && step >= 1) {
    if (const std::optional<WholeStep> exact = wholeStepOf(step, src.size(), size)) {
      reduceWholeStep(src, *exact, size, dst);
      return;
    }
  }
#ifdef __SSE2__
  if (!whole && step >= 1) {
    const int channels = src.channels();
    const AxisTaps across = byTarget(areaTaps(src.cols, size.width, step), size.width, channels);
    const std::vector<Tap> down = areaTaps(src.rows, size.height, step);
    const int count = size.width * 3;
    const int bytes = src.cols * channels;
    std::vector<float> row(bytes + 4);  // the last pixel is read as four lanes
    std::vector<float> sums(count + 1);
    std::vector<float> total(count);
    dst.create(size, CV_8UC3);
    for (size_t k = 0; k < down.size(); ++k) {
      const Tap& tap = down[k];
      // A row that straddles two output rows is summed across once.
      if (k == 0 || down[k - 1].source != tap.source) {
        rowAsFloats(src.ptr(tap.source), bytes, row.data());
        sumRow(row.data(), across, sums.data());
      }
      const bool first = k == 0 || down[k - 1].target != tap.target;
      addRow(total.data(), sums.data(), tap.weight, count, first);
      if (k + 1 == down.size() || down[k + 1].target != tap.target) {
        storeRow(total.data(), count, dst.ptr(tap.target));
      }
    }
    return;
  }
#endif
  cv::Mat reduced;
  cv::resize(src, reduced, cv::Size(), scale, scale, cv::INTER_AREA);
  if (reduced.channels() == 4) {
    cv::cvtColor(reduced, dst, cv::COLOR_BGRA2BGR);
  } else {
    dst = reduced;
  }
}

}  // namespace tavisk
