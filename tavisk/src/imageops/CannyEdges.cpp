#include "imageops/CannyEdges.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "core/CpuClones.h"
#include "imageops/CannyMarks.h"
#include "imageops/CannyWideKernels.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tavisk {
namespace {

using namespace canny;

// |dx| + |dy| of one row; out[-1] and out[columns] stay 0.
void magnitudeRow(const int16_t* dx, const int16_t* dy, int columns, int* out) {
  int x = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  for (; x + 8 <= columns; x += 8) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dx + x));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dy + x));
    const __m128i sum = _mm_add_epi16(_mm_max_epi16(a, _mm_sub_epi16(zero, a)),
                                      _mm_max_epi16(b, _mm_sub_epi16(zero, b)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_unpacklo_epi16(sum, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 4), _mm_unpackhi_epi16(sum, zero));
  }
#endif
  for (; x < columns; ++x) out[x] = std::abs(int{dx[x]}) + std::abs(int{dy[x]});
}

// Canny's mark of one pixel: 1 where it is no edge, 0 where it may be one, 2 where it is one.
// The magnitude must be a local maximum across the edge, the direction taken from the
// derivatives in fixed point: across (|dy| < tan 22.5 |dx|), down (|dy| > tan 67.5 |dx|) or on
// the diagonal their signs give. Inlined into the vector copies of markRow, whose calls GCC would
// otherwise make with the vector registers' upper halves dirty (SmoothedDerivatives.cpp).
[[gnu::always_inline]] inline uint8_t markOf(int16_t xs, int16_t ys, const int* before,
                                             const int* here, const int* after, int lower,
                                             int upper) {
  const int m = *here;
  if (m <= lower) return 1;
  const int ax = std::abs(int{xs});
  const int ay = std::abs(int{ys}) << 15;
  const int tan22x = ax * kTan22;
  bool peak;
  if (ay < tan22x) {
    peak = m > here[-1] && m >= here[1];
  } else if (ay > tan22x + (ax << 16)) {
    peak = m > *before && m >= *after;
  } else {
    const int s = (xs ^ ys) < 0 ? -1 : 1;
    peak = m > before[-s] && m > after[s];
  }
  if (!peak) return 1;
  return m > upper ? 2 : 0;
}

// Eight pixels a vector: the same test with every direction's answer worked out and the
// pixel's own picked (a branch per pixel mispredicts on texture, where most pixels pass the
// lower threshold). Masks are all ones or zero per lane.
using Ints = int32_t __attribute__((vector_size(32)));
using Marks = int8_t __attribute__((vector_size(8)));
// Loads from any element (a vector type aliases its elements).
using IntsAt = int32_t __attribute__((vector_size(32), aligned(4)));
using ShortsAt = int16_t __attribute__((vector_size(16), aligned(2)));
constexpr int kLanes = 8;

TAVISK_AVX2_CLONES void markRow(const int16_t* gx, const int16_t* gy, const int* before,
                                const int* here, const int* after, int columns, int lower,
                                int upper, uint8_t* marks) {
#define TAVISK_INTS(pointer) (*reinterpret_cast<const IntsAt*>(pointer))
#define TAVISK_WIDENED(pointer) \
  __builtin_convertvector(*reinterpret_cast<const ShortsAt*>(pointer), Ints)
  int x = 0;
  for (; x + kLanes <= columns; x += kLanes) {
    const Ints m = TAVISK_INTS(here + x);
    const Ints candidate = m > lower;
    uint64_t any;
    const Marks candidates = __builtin_convertvector(candidate, Marks);
    std::memcpy(&any, &candidates, sizeof(any));
    if (any == 0) {
      std::memset(marks + x, 1, kLanes);  // quiet stretch
      continue;
    }
    const Ints xs = TAVISK_WIDENED(gx + x);
    const Ints ys = TAVISK_WIDENED(gy + x);
    const Ints ax = xs < 0 ? -xs : xs;
    const Ints ay = (ys < 0 ? -ys : ys) << 15;
    const Ints tan22x = ax * kTan22;
    const Ints acrossPeak = (m > TAVISK_INTS(here + x - 1)) & (m >= TAVISK_INTS(here + x + 1));
    const Ints downPeak = (m > TAVISK_INTS(before + x)) & (m >= TAVISK_INTS(after + x));
    const Ints opposite = (xs ^ ys) < 0;  // then the diagonal runs up right, down left
    const Ints diagonalPeak =
        (m > (opposite ? TAVISK_INTS(before + x + 1) : TAVISK_INTS(before + x - 1))) &
        (m > (opposite ? TAVISK_INTS(after + x - 1) : TAVISK_INTS(after + x + 1)));
    const Ints peak =
        ay < tan22x ? acrossPeak : (ay > tan22x + (ax << 16) ? downPeak : diagonalPeak);
    const Ints edge = candidate & peak;
    const Ints mark = (~edge & 1) | (edge & (m > upper) & 2);
    const Marks bytes = __builtin_convertvector(mark, Marks);
    std::memcpy(marks + x, &bytes, sizeof(bytes));
  }
  for (; x < columns; ++x) {
    marks[x] = markOf(gx[x], gy[x], before + x, here + x, after + x, lower, upper);
  }
#undef TAVISK_INTS
#undef TAVISK_WIDENED
}

// Pushes the map offsets of a row's kEdge pixels that have a kMayBeEdge neighbour (the first
// pixel of the row at `offset`; the rows above and below marked). The growth need not start
// from any other: the other neighbours of a kEdge pixel are no edge or kEdge themselves. On
// texture most kEdge pixels lie among others. Eight marks a word, open bytes found as in
// openInRow.
int* pushSeeds(const uint8_t* marks, int step, int columns, int offset, int* top) {
  constexpr uint64_t kEveryByte = 0x0101010101010101u;
  const auto word = [](const uint8_t* at) {
    uint64_t w;
    std::memcpy(&w, at, sizeof(w));
    return w;
  };
  const int whole = columns / 8 * 8;
  for (int x = 0; x < whole; x += 8) {
    const uint64_t strong = word(marks + x) >> 1 & kEveryByte;
    if (strong == 0) continue;
    uint64_t open = 0;
    for (int r = -1; r <= 1; ++r) {
      for (int c = -1; c <= 1; ++c) {
        const uint64_t w = word(marks + r * step + x + c);
        open |= ~(w | w >> 1);
      }
    }
    for (uint64_t seeds = open & strong; seeds != 0; seeds &= seeds - 1) {
      *top++ = offset + x + __builtin_ctzll(seeds) / 8;
    }
  }
  for (int x = whole; x < columns; ++x) {
    bool open = false;
    for (int r = -1; r <= 1; ++r) {
      for (int c = -1; c <= 1; ++c) open |= marks[r * step + x + c] == kMayBeEdge;
    }
    if (open && marks[x] == kEdge) *top++ = offset + x;
  }
  return top;
}

// Turns every kMayBeEdge pixel joined to the pixels from `front` to `top` into kEdge through
// pixels before map offset `limit`, appending each there; pixels from `limit` on are left for
// later (their row's neighbours below are not marked yet: once they are, the row's seeds
// include them). First in, first out: the pixel taken was mostly pushed a while before, so
// reading its neighbourhood seldom waits for the byte just stored.
void growEdges(uint8_t* map, int step, int* front, int* top, int limit) {
  for (; front != top; ++front) {
    const int at = *front;
    if (at >= limit) continue;
    uint32_t open = 0;
    for (int r = 0; r < 3; ++r) {
      uint32_t word;
      std::memcpy(&word, map + at + (r - 1) * step - 1, sizeof(word));
      open |= openInRow(word) << r;
    }
    for (; open != 0; open &= open - 1) {
      const int bit = __builtin_ctz(open);
      const int next = at + ((bit & 7) - 1) * step + (bit >> 3) - 1;
      map[next] = kEdge;
      *top++ = next;
    }
  }
}

// 255 where the mark is kEdge, else 0.
void edgesRow(const uint8_t* marks, int columns, uint8_t* out) {
  constexpr uint64_t kEveryByte = 0x0101010101010101u;
  int x = 0;
  for (; x + 8 <= columns; x += 8) {
    uint64_t word;
    std::memcpy(&word, marks + x, sizeof(word));
    word = ((word >> 1) & kEveryByte) * 255;  // 2 becomes 255, 0 and 1 become 0
    std::memcpy(out + x, &word, sizeof(word));
  }
  for (; x < columns; ++x) out[x] = marks[x] == kEdge ? 255 : 0;
}

}  // namespace

void cannyEdges(const cv::Mat& dx, const cv::Mat& dy, double low, double high, cv::Mat& edges) {
  CV_Assert(dx.type() == CV_16SC1 && dy.type() == CV_16SC1 && dx.size() == dy.size());
  if (low > high) std::swap(low, high);
  const int lower = cvFloor(low);
  const int upper = cvFloor(high);
  const int rows = dx.rows;
  const int columns = dx.cols;
  const bool wide = wideKernelsRun();
  // A frame of kNoEdge around the image (every other byte is marked before it is used); the
  // growth reads a byte past the map.
  const int step = columns + 2;
  thread_local std::vector<uint8_t> map;
  thread_local std::vector<int> ring;
  thread_local std::vector<int> stack;
  map.resize(static_cast<size_t>(rows + 2) * step + 1);
  uint8_t* const base = map.data();
  std::memset(base, kNoEdge, step + 1);
  std::memset(base + static_cast<size_t>(rows + 1) * step - 1, kNoEdge, step + 2);
  ring.assign(static_cast<size_t>(3) * (columns + 2), 0);
  // Each growth starts on an empty stack and pushes a pixel once at most (as a seed or when it
  // turns kEdge); the wide kernels store 16 entries at a time. The growth keeps the stack's
  // top and the map in locals: the byte stores to the map could otherwise alias a vector's
  // members, which would be reloaded after each one.
  const size_t depth = static_cast<size_t>(rows) * columns + 16;
  if (stack.size() < depth) stack.resize(depth);
  int* const bottom = stack.data();
  int* before = ring.data() + 1;  // row y - 1 (zeros above the image)
  int* here = before + columns + 2;
  int* after = here + columns + 2;
  const auto magnitudes = wide ? magnitudeRowWide : magnitudeRow;
  const auto seedsOf = wide ? pushSeedsWide : pushSeeds;
  const auto grow = wide ? growEdgesWide : growEdges;
  if (rows > 0) magnitudes(dx.ptr<int16_t>(0), dy.ptr<int16_t>(0), columns, here);
  for (int y = 0; y < rows; ++y) {
    // The derivatives come from far caches; the processor's own prefetching falls short here.
    if (y + 4 < rows) {
      for (int x = 0; x < columns; x += 32) {
        __builtin_prefetch(dx.ptr<int16_t>(y + 4) + x);
        __builtin_prefetch(dy.ptr<int16_t>(y + 4) + x);
      }
    }
    if (y + 1 < rows) {
      magnitudes(dx.ptr<int16_t>(y + 1), dy.ptr<int16_t>(y + 1), columns, after);
    } else {
      std::memset(after - 1, 0, sizeof(int) * (columns + 2));
    }
    const int offset = (y + 1) * step + 1;
    uint8_t* marks = base + offset;
    marks[-1] = kNoEdge;
    marks[columns] = kNoEdge;
    (wide ? markRowWide : markRow)(dx.ptr<int16_t>(y), dy.ptr<int16_t>(y), before, here, after,
                                   columns, lower, upper, marks);
    // The row above has its neighbours marked now. Growing from it right away finds the rows
    // around it still in cache.
    if (y > 0) {
      grow(base, step, bottom, seedsOf(marks - step, step, columns, offset - step, bottom), offset);
    }
    int* spare = before;
    before = here;
    here = after;
    after = spare;
  }
  if (rows > 0) {
    grow(base, step, bottom,
         seedsOf(base + rows * step + 1, step, columns, rows * step + 1, bottom), INT_MAX);
  }
  edges.create(rows, columns, CV_8UC1);
  const auto edgesOf = wide ? edgesRowWide : edgesRow;
  for (int y = 0; y < rows; ++y) {
    edgesOf(base + static_cast<size_t>(y + 1) * step + 1, columns, edges.ptr<uint8_t>(y));
  }
}

}  // namespace tavisk
