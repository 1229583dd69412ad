#include "imageops/SquareMorphology.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/RecycledMatAllocator.h"
#include "core/WidthCopies.h"

namespace tavisk {
namespace {

// A vector of the processor's width at a time (WidthCopies.h; SSE2 has byte extremes too). Rows
// are padded for whole vectors of the widest copy.
constexpr int kVector = 64;
#define TAVISK_AT(p) (*reinterpret_cast<const typename VectorsOf<Width>::BytesAt*>(p))
// The larger or smaller of two vectors (or bytes), lane by lane; each is evaluated twice.
#define TAVISK_EXTREME(a, b) (kMax ? ((a) > (b) ? (a) : (b)) : ((a) < (b) ? (a) : (b)))

// Two output rows at once: both take the extreme of the rows they share (`shared`, at least
// one), the upper one also `above`, the lower one `below` (either may repeat a shared row where
// the image ends, which changes nothing).
template <bool kMax, int Width>
[[gnu::always_inline]] inline void extremeDownTwo(const uint8_t* const* shared, int count,
                                                  const uint8_t* above, const uint8_t* below,
                                                  int width, uint8_t* upper, uint8_t* lower) {
  using Lanes = typename VectorsOf<Width>::Bytes;
  int x = 0;
  for (; x + 2 * Width <= width; x += 2 * Width) {
    Lanes first = TAVISK_AT(shared[0] + x);
    Lanes second = TAVISK_AT(shared[0] + x + Width);
    for (int k = 1; k < count; ++k) {
      const Lanes nextFirst = TAVISK_AT(shared[k] + x);
      const Lanes nextSecond = TAVISK_AT(shared[k] + x + Width);
      first = TAVISK_EXTREME(first, nextFirst);
      second = TAVISK_EXTREME(second, nextSecond);
    }
    const Lanes aboveFirst = TAVISK_AT(above + x);
    const Lanes aboveSecond = TAVISK_AT(above + x + Width);
    const Lanes belowFirst = TAVISK_AT(below + x);
    const Lanes belowSecond = TAVISK_AT(below + x + Width);
    const Lanes upperFirst = TAVISK_EXTREME(first, aboveFirst);
    const Lanes upperSecond = TAVISK_EXTREME(second, aboveSecond);
    const Lanes lowerFirst = TAVISK_EXTREME(first, belowFirst);
    const Lanes lowerSecond = TAVISK_EXTREME(second, belowSecond);
    std::memcpy(upper + x, &upperFirst, Width);
    std::memcpy(upper + x + Width, &upperSecond, Width);
    std::memcpy(lower + x, &lowerFirst, Width);
    std::memcpy(lower + x + Width, &lowerSecond, Width);
  }
  for (; x + Width <= width; x += Width) {
    Lanes value = TAVISK_AT(shared[0] + x);
    for (int k = 1; k < count; ++k) {
      const Lanes next = TAVISK_AT(shared[k] + x);
      value = TAVISK_EXTREME(value, next);
    }
    const Lanes aboveValue = TAVISK_AT(above + x);
    const Lanes belowValue = TAVISK_AT(below + x);
    const Lanes upperValue = TAVISK_EXTREME(value, aboveValue);
    const Lanes lowerValue = TAVISK_EXTREME(value, belowValue);
    std::memcpy(upper + x, &upperValue, Width);
    std::memcpy(lower + x, &lowerValue, Width);
  }
  for (; x < width; ++x) {
    uint8_t value = shared[0][x];
    for (int k = 1; k < count; ++k) value = TAVISK_EXTREME(value, shared[k][x]);
    upper[x] = TAVISK_EXTREME(value, above[x]);
    lower[x] = TAVISK_EXTREME(value, below[x]);
  }
}

// out[x] = extreme of row[x .. x + window - 1] for x < width, by windows doubling in length
// (two overlapping windows of the largest power of two give the rest): fewer loads than one
// per byte of the window. `row`, `spare` and `other` have room for two vectors and two windows
// past the width; the spares are overwritten.
template <bool kMax, int Width>
[[gnu::always_inline]] inline void extremeAcross(const uint8_t* row, uint8_t* spare, uint8_t* other,
                                                 int width, int window, uint8_t* out) {
  using Lanes = typename VectorsOf<Width>::Bytes;
  int span = 1;
  for (; span * 2 <= window; span *= 2) {
    const int length = width + window - 2 * span;
    for (int x = 0; x < length; x += Width) {
      const Lanes a = TAVISK_AT(row + x);
      const Lanes b = TAVISK_AT(row + x + span);
      const Lanes value = TAVISK_EXTREME(a, b);
      std::memcpy(spare + x, &value, Width);
    }
    row = spare;
    std::swap(spare, other);
  }
  const int rest = window - span;
  int x = 0;
  for (; x + Width <= width; x += Width) {
    const Lanes a = TAVISK_AT(row + x);
    const Lanes b = TAVISK_AT(row + x + rest);
    const Lanes value = TAVISK_EXTREME(a, b);
    std::memcpy(out + x, &value, Width);
  }
  for (; x < width; ++x) out[x] = TAVISK_EXTREME(row[x], row[x + rest]);
}

template <int Width>
[[gnu::always_inline]] inline void maxDownTwoIn(const uint8_t* const* shared, int count,
                                                const uint8_t* above, const uint8_t* below,
                                                int width, uint8_t* upper, uint8_t* lower) {
  extremeDownTwo<true, Width>(shared, count, above, below, width, upper, lower);
}
template <int Width>
[[gnu::always_inline]] inline void minDownTwoIn(const uint8_t* const* shared, int count,
                                                const uint8_t* above, const uint8_t* below,
                                                int width, uint8_t* upper, uint8_t* lower) {
  extremeDownTwo<false, Width>(shared, count, above, below, width, upper, lower);
}
template <int Width>
[[gnu::always_inline]] inline void maxAcrossIn(const uint8_t* row, uint8_t* spare, uint8_t* other,
                                               int width, int window, uint8_t* out) {
  extremeAcross<true, Width>(row, spare, other, width, window, out);
}
template <int Width>
[[gnu::always_inline]] inline void minAcrossIn(const uint8_t* row, uint8_t* spare, uint8_t* other,
                                               int width, int window, uint8_t* out) {
  extremeAcross<false, Width>(row, spare, other, width, window, out);
}

TAVISK_WIDTH_COPIES(void, maxDownTwo, maxDownTwoIn,
                    (const uint8_t* const* shared, int count, const uint8_t* above,
                     const uint8_t* below, int width, uint8_t* upper, uint8_t* lower),
                    (shared, count, above, below, width, upper, lower))
TAVISK_WIDTH_COPIES(void, minDownTwo, minDownTwoIn,
                    (const uint8_t* const* shared, int count, const uint8_t* above,
                     const uint8_t* below, int width, uint8_t* upper, uint8_t* lower),
                    (shared, count, above, below, width, upper, lower))
TAVISK_WIDTH_COPIES(void, maxAcross, maxAcrossIn,
                    (const uint8_t* row, uint8_t* spare, uint8_t* other, int width, int window,
                     uint8_t* out),
                    (row, spare, other, width, window, out))
TAVISK_WIDTH_COPIES(void, minAcross, minAcrossIn,
                    (const uint8_t* row, uint8_t* spare, uint8_t* other, int width, int window,
                     uint8_t* out),
                    (row, spare, other, width, window, out))

#undef TAVISK_EXTREME
#undef TAVISK_AT

// dst (not src) = the extreme over the side x side square around each pixel, clipped to the
// image: two rows at a time down the columns into padded rows, then across them. The rows
// across are taken a pair behind, once the stores down have left the store queue.
void squareExtreme(const cv::Mat& src, int side, bool dilate, cv::Mat& dst) {
  const int radius = side / 2;
  const int width = src.cols;
  const int rows = src.rows;
  const uint8_t outside = dilate ? 0 : 255;  // takes no part in the extreme
  const size_t room = static_cast<size_t>(width) + 2 * side + 2 * kVector;
  thread_local std::vector<uint8_t> padded;
  thread_local std::vector<uint8_t> spares;
  padded.assign(4 * room, outside);
  spares.resize(2 * room);
  const auto paddedRow = [&](int y) { return padded.data() + (y & 3) * room; };
  const auto down = dilate ? TAVISK_WIDEST_COPY(maxDownTwo) : TAVISK_WIDEST_COPY(minDownTwo);
  const auto across = dilate ? TAVISK_WIDEST_COPY(maxAcross) : TAVISK_WIDEST_COPY(minAcross);
  dst.create(src.size(), CV_8UC1);
  std::vector<const uint8_t*> shared(side);
  for (int y = 0; y < rows + 2; y += 2) {
    if (y < rows) {
      const int lower = std::min(y + 1, rows - 1);  // the upper row again below an odd height
      const int first = std::max(lower - radius, 0);
      const int last = std::min(y + radius, rows - 1);
      for (int k = first; k <= last; ++k) shared[k - first] = src.ptr<uint8_t>(k);
      const uint8_t* above = src.ptr<uint8_t>(std::max(y - radius, 0));
      const uint8_t* below = src.ptr<uint8_t>(std::min(lower + radius, rows - 1));
      down(shared.data(), last - first + 1, above, below, width, paddedRow(y) + radius,
           paddedRow(y + 1) + radius);
    }
    for (int done = y - 2; done < y && done < rows; ++done) {
      if (done < 0) continue;
      across(paddedRow(done), spares.data(), spares.data() + room, width, side,
             dst.ptr<uint8_t>(done));
    }
  }
}

}  // namespace

void erodeSquare(const cv::Mat& src, int side, cv::Mat& dst) {
  CV_Assert(src.type() == CV_8UC1 && !src.isSubmatrix() && side % 2 == 1 && side >= 3);
  if (dst.data == src.data) {
    cv::Mat eroded = recycledMat();
    squareExtreme(src, side, false, eroded);
    dst = eroded;
    return;
  }
  squareExtreme(src, side, false, dst);
}

void closeThenOpenSquare(const cv::Mat& src, int side, cv::Mat& dst) {
  CV_Assert(src.type() == CV_8UC1 && !src.isSubmatrix() && side % 2 == 1 && side >= 3);
  cv::Mat first = recycledMat();
  cv::Mat second = recycledMat();
  squareExtreme(src, side, true, first);
  squareExtreme(first, 2 * side - 1, false, second);
  squareExtreme(second, side, true, dst.data == src.data ? first : dst);
  if (dst.data == src.data) dst = first;
}

}  // namespace tavisk
