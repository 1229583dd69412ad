#include "imaging/SeedFill.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "imaging/BitOps.h"
#include "imaging/BlockQueue.h"

namespace imageproc {

namespace {

// Spreads v inside one word: every run of mask bits that v touches fills up.
inline uint32_t spreadInWord(uint32_t v, uint32_t mask) {
  uint32_t previous;
  do {
    previous = v;
    v = mask & (v | (v << 1) | (v >> 1));
  } while (v != previous);
  return v;
}

// What a row of neighbours (above or below) passes into word i of the current row.
inline uint32_t fromNeighbourRow(const uint32_t* row, int i, int wpl, bool eight) {
  const uint32_t w = row[i];
  if (!eight) {
    return w;
  }
  uint32_t v = w | (w << 1) | (w >> 1);
  if (i > 0) {
    v |= row[i - 1] << 31;
  }
  if (i + 1 < wpl) {
    v |= row[i + 1] >> 31;
  }
  return v;
}

// One pass: rows in one direction, words in the same direction, each word taking what the
// row just visited and the word just visited pass on. True when a word changed.
template <bool kForward, bool kEight>
bool seedFillPass(uint32_t* words, const uint32_t* maskWords, int wpl, int height,
                  uint32_t lastMask) {
  bool changed = false;
  for (int n = 0; n < height; ++n) {
    const int y = kForward ? n : height - 1 - n;
    uint32_t* line = words + ptrdiff_t(y) * wpl;
    const uint32_t* maskLine = maskWords + ptrdiff_t(y) * wpl;
    const bool hasPrevious = kForward ? y > 0 : y + 1 < height;
    const uint32_t* const previous = hasPrevious ? (kForward ? line - wpl : line + wpl) : nullptr;
    uint32_t carry = 0;
    for (int k = 0; k < wpl; ++k) {
      const int i = kForward ? k : wpl - 1 - k;
      uint32_t v = line[i] | carry;
      if (previous) {
        v |= fromNeighbourRow(previous, i, wpl, kEight);
      }
      // Nothing to spread leaves the word as it is: empty.
      if (v != 0) {
        const uint32_t m = i == wpl - 1 ? maskLine[i] & lastMask : maskLine[i];
        v = spreadInWord(v & m, m);
        changed |= v != line[i];
        line[i] = v;
      }
      // The left word's last pixel reaches this word's first, or the right word's first
      // this word's last.
      carry = kForward ? v << 31 : v >> 31;
    }
  }
  return changed;
}

}  // namespace

BinaryImage seedFill(const BinaryImage& seed, const BinaryImage& mask, Connectivity connectivity) {
  if (seed.size() != mask.size()) {
    throw std::invalid_argument("seedFill: seed and mask have different sizes");
  }
  BinaryImage result = seed;
  if (seed.isNull()) {
    return result;
  }
  const bool eight = connectivity == EightConnected;
  const int wpl = result.wordsPerLine();
  const int height = result.height();
  const uint32_t lastMask = maskUpToBit((result.width() - 1) & 31);
  uint32_t* const words = result.data();
  const uint32_t* const maskWords = mask.data();

  const auto forward = eight ? seedFillPass<true, true> : seedFillPass<true, false>;
  const auto backward = eight ? seedFillPass<false, true> : seedFillPass<false, false>;
  // What a pass leaves, the same pass again leaves as it is: so once a pass after the first
  // changes nothing, neither direction can change anything.
  for (bool first = true, ahead = true;
       (ahead ? forward : backward)(words, maskWords, wpl, height, lastMask) || first;
       ahead = !ahead) {
    first = false;
  }
  return result;
}

namespace {

void checkGray(const QImage& image) {
  if (image.format() != QImage::Format_Indexed8 && image.format() != QImage::Format_Grayscale8) {
    throw std::invalid_argument("seedFillGrayInPlace: images are not 8-bit grey");
  }
}

}  // namespace

void seedFillGrayInPlace(QImage& seed, const QImage& mask, Connectivity connectivity) {
  if (seed.size() != mask.size()) {
    throw std::invalid_argument("seedFillGrayInPlace: seed and mask have different sizes");
  }
  if (seed.isNull() || seed.size().isEmpty()) {
    return;
  }
  checkGray(seed);
  checkGray(mask);
  const int width = seed.width();
  const int height = seed.height();
  const ptrdiff_t stride = seed.bytesPerLine();
  const ptrdiff_t maskStride = mask.bytesPerLine();
  uint8_t* const values = seed.bits();
  const uint8_t* const limits = mask.constBits();
  const bool eight = connectivity == EightConnected;

  auto at = [&](int x, int y) -> uint8_t& { return values[y * stride + x]; };
  auto limit = [&](int x, int y) { return limits[y * maskStride + x]; };
  // new(p) = max(mask(p), min(a, value(p))); true when p changed.
  auto update = [&](int x, int y, uint8_t a) {
    uint8_t& v = at(x, y);
    const uint8_t updated = std::max(limit(x, y), std::min(a, v));
    if (updated == v) {
      return false;
    }
    v = updated;
    return true;
  };
  // A neighbour outside the image is the pixel itself, which leaves every minimum unchanged.
  // Both coordinates are checked together: a diagonal beyond the first row must not fall back
  // on the row's own next pixel, which the raster pass has not visited yet (its seed level may
  // still lie below the mask).
  struct Pixel {
    int x;
    int y;
  };
  auto neighbour = [width, height](int x, int y, int dx, int dy) {
    const int nx = x + dx;
    const int ny = y + dy;
    return nx < 0 || ny < 0 || nx >= width || ny >= height ? Pixel{x, y} : Pixel{nx, ny};
  };
  // The neighbours visited before a pixel in the raster pass; the anti-raster pass takes the
  // opposite ones.
  static constexpr int kVisitedFour[][2] = {{-1, 0}, {0, -1}};
  static constexpr int kVisitedEight[][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  const int(*visited)[2] = eight ? kVisitedEight : kVisitedFour;
  const int visitedCount = eight ? 4 : 2;

  // Raster pass: the minimum over the pixel and its already visited neighbours.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t m = at(x, y);
      for (int i = 0; i < visitedCount; ++i) {
        const Pixel n = neighbour(x, y, visited[i][0], visited[i][1]);
        m = std::min(m, at(n.x, n.y));
      }
      at(x, y) = std::max(limit(x, y), m);
    }
  }

  BlockQueue<Pixel> queue;
  // Anti-raster pass over the opposite half; a neighbour the new value lowers is queued.
  std::vector<Pixel> half;
  for (int y = height - 1; y >= 0; --y) {
    for (int x = width - 1; x >= 0; --x) {
      half.clear();
      for (int i = 0; i < visitedCount; ++i) {
        half.push_back(neighbour(x, y, -visited[i][0], -visited[i][1]));
      }
      uint8_t m = at(x, y);
      for (const Pixel& n : half) {
        m = std::min(m, at(n.x, n.y));
      }
      if (!update(x, y, m)) {
        continue;
      }
      const uint8_t v = at(x, y);
      for (const Pixel& n : half) {
        if (update(n.x, n.y, v)) {
          queue.push(n);
        }
      }
    }
  }

  // Propagation until nothing changes. A pixel lowered again after it left the queue is
  // queued again, so every lower level reaches as far as the mask lets it.
  static constexpr int kFour[][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  static constexpr int kEight[][2] = {{0, -1}, {-1, -1}, {1, -1}, {1, 0},
                                      {-1, 0}, {0, 1},   {1, 1},  {-1, 1}};
  const int(*steps)[2] = eight ? kEight : kFour;
  const int count = eight ? 8 : 4;
  while (!queue.empty()) {
    const Pixel p = queue.pop();
    const uint8_t v = at(p.x, p.y);
    for (int i = 0; i < count; ++i) {
      const int nx = p.x + steps[i][0];
      const int ny = p.y + steps[i][1];
      if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
        continue;
      }
      if (update(nx, ny, v)) {
        queue.push({nx, ny});
      }
    }
  }
}

}  // namespace imageproc
