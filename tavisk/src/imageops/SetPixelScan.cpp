/*
 * Finds set and clear pixels in mask rows by testing eight bytes at once, and builds the bounding
 * box of a whole mask on these scans. The mask is cut into stripes that are measured in parallel,
 * and their boxes are then joined. Words are read only where all eight bytes lie within the
 * requested range; the remaining pixels are tested singly.
 */
#include "imageops/SetPixelScan.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace tavisk {
namespace {

// Pixel x + i of a word read at x is its byte i counted from the lowest.
static_assert(std::endian::native == std::endian::little);

constexpr uint64_t kLowBits = 0x0101010101010101u;
constexpr uint64_t kHighBits = 0x8080808080808080u;

// Copied because `at` may have any alignment.
uint64_t wordAt(const uint8_t* at) {
  uint64_t word;
  std::memcpy(&word, at, sizeof(word));
  return word;
}

// The high bit of each zero byte, and possibly of bytes above a zero byte; the lowest one set is
// exact, which is all the scans use.
uint64_t zeroBytes(uint64_t word) { return (word - kLowBits) & ~word & kHighBits; }

// Bounds of one stripe's set pixels; top > bottom when it has none.
struct StripeBox {
  int left = 0, right = -1, top = 0, bottom = -1;
};

StripeBox stripeBox(const cv::Mat& mask, int start, int end) {
  StripeBox box;
  const int columns = mask.cols;
  int y = start;
  for (; y < end; ++y) {
    const uint8_t* row = mask.ptr<uint8_t>(y);
    const int first = nextSetPixel(row, 0, columns);
    if (first == columns) continue;
    box = {first, lastSetPixel(row, first, columns), y, y};
    break;
  }
  if (y == end) return box;
  // Searching upward from the end fixes the bottom early; if no other row is set, bottom stays
  // equal to top.
  for (int last = end - 1; last > box.top; --last) {
    const uint8_t* row = mask.ptr<uint8_t>(last);
    const int first = nextSetPixel(row, 0, columns);
    if (first == columns) continue;
    box.left = std::min(box.left, first);
    box.right = std::max(box.right, lastSetPixel(row, first, columns));
    box.bottom = last;
    break;
  }
  for (y = box.top + 1; y < box.bottom; ++y) {
    const uint8_t* row = mask.ptr<uint8_t>(y);
    // With nothing set further left the scan returns box.left itself, so the box never shrinks.
    box.left = nextSetPixel(row, 0, box.left);
    const int last = lastSetPixel(row, box.right + 1, columns);
    if (last > box.right) box.right = last;
  }
  return box;
}

}  // namespace

int nextSetPixel(const uint8_t* row, int from, int to) {
  int x = from;
  for (; x + 8 <= to; x += 8) {
    const uint64_t word = wordAt(row + x);
    // The lowest set bit lies in the leftmost set pixel: bit 28 means byte 3.
    if (word != 0) return x + std::countr_zero(word) / 8;
  }
  for (; x < to; ++x)
    if (row[x]) return x;
  return to;
}

int nextClearPixel(const uint8_t* row, int from, int to) {
  int x = from;
  for (; x + 8 <= to; x += 8) {
    // A borrow can mark a byte above a zero one: 00 followed by 01 marks both. Taking the lowest
    // mark still gives the right pixel.
    const uint64_t zeros = zeroBytes(wordAt(row + x));
    if (zeros != 0) return x + __builtin_ctzll(zeros) / 8;
  }
  for (; x < to; ++x)
    if (!row[x]) return x;
  return to;
}

int lastSetPixel(const uint8_t* row, int from, int to) {
  int x = to;
  for (; x - 8 >= from; x -= 8) {
    const uint64_t word = wordAt(row + x - 8);
    // Leading zeros count back from pixel x - 1. With x at 16 and pixel 13 the last set, two whole
    // bytes are clear and 16 - 1 - 2 gives 13.
    if (word != 0) return x - 1 - std::countl_zero(word) / 8;
  }
  for (--x; x >= from; --x)
    if (row[x]) return x;
  return from - 1;
}

cv::Rect setPixelBox(const cv::Mat& mask) {
  CV_Assert(mask.type() == CV_8UC1);
  constexpr int kStripeRows = 64;
  // Rounded up: 130 rows make three stripes, the last of two rows.
  const int stripes = (mask.rows + kStripeRows - 1) / kStripeRows;
  std::vector<StripeBox> boxes(stripes);
  cv::parallel_for_(cv::Range(0, stripes), [&](const cv::Range& range) {
    for (int s = range.start; s < range.end; ++s)
      boxes[s] = stripeBox(mask, s * kStripeRows, std::min(mask.rows, (s + 1) * kStripeRows));
  });
  // Starts inverted, so the first stripe with set pixels replaces all four bounds.
  StripeBox all{mask.cols, -1, mask.rows, -1};
  for (const StripeBox& box : boxes) {
    // An empty stripe holds left 0 and top 0, which would stretch the joined box to the corner.
    if (box.top > box.bottom) continue;
    all = {std::min(all.left, box.left), std::max(all.right, box.right), std::min(all.top, box.top),
           std::max(all.bottom, box.bottom)};
  }
  if (all.top > all.bottom) return {};
  // The bounds are inclusive, hence the + 1.
  return {all.left, all.top, all.right - all.left + 1, all.bottom - all.top + 1};
}

}  // namespace tavisk
