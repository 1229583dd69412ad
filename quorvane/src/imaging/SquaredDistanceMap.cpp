#include "imaging/SquaredDistanceMap.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "imaging/StrictMaxima.h"

namespace imageproc {

namespace {

// Squared vertical distance to the nearest 0 of every cell, all columns at once and row by row:
// walking a page-sized grid down its columns misses the cache at every cell.
void columnPasses(uint32_t* grid, int width, int height) {
  std::vector<uint32_t> steps(size_t(width), 1);
  // Each cell takes the one above (then below) plus the next odd step while that is nearer.
  const auto pass = [&](const uint32_t* from, uint32_t* row) {
    uint32_t* d = steps.data();
    for (int x = 0; x < width; ++x) {
      const uint32_t candidate = from[x] + d[x];
      const bool nearer = candidate < row[x];
      row[x] = nearer ? candidate : row[x];
      d[x] = nearer ? d[x] + 2 : 1;
    }
  };
  for (int y = 1; y < height; ++y) {
    pass(grid + size_t(y - 1) * width, grid + size_t(y) * width);
  }
  std::fill(steps.begin(), steps.end(), 1u);
  for (int y = height - 2; y >= 0; --y) {
    pass(grid + size_t(y + 1) * width, grid + size_t(y) * width);
  }
}

// The minimum over all x' of f(x') + (x - x')^2, by the lower envelope of parabolas
// (Felzenszwalb and Huttenlocher). 64-bit arithmetic: long rows and large distances stay
// exact.
void rowPass(uint32_t* row, int length, std::vector<int>& v, std::vector<int64_t>& z,
             std::vector<uint32_t>& f) {
  constexpr uint32_t inf = SquaredDistanceMap::INF_DISTANCE;
  f.assign(row, row + length);
  auto valueAt = [&](int position, int64_t x) -> uint64_t {
    if (f[size_t(position)] == inf) {
      return inf;
    }
    const int64_t d = x - position;
    return uint64_t(f[size_t(position)]) + uint64_t(d * d);
  };
  int top = 0;
  v[0] = 0;
  z[0] = 0;
  for (int q = 1; q < length; ++q) {
    if (f[size_t(q)] == inf) {
      continue;
    }
    while (top >= 0 && valueAt(v[size_t(top)], z[size_t(top)]) > valueAt(q, z[size_t(top)])) {
      --top;
    }
    if (top < 0) {
      top = 0;
      v[0] = q;
      z[0] = 0;
      continue;
    }
    const int p = v[size_t(top)];
    if (f[size_t(p)] == inf) {
      continue;
    }
    const int64_t numerator =
        int64_t(q) * q + int64_t(f[size_t(q)]) - int64_t(p) * p - int64_t(f[size_t(p)]);
    const int64_t s = numerator / (2 * int64_t(q - p)) + 1;
    if (s < length) {
      ++top;
      v[size_t(top)] = q;
      z[size_t(top)] = s;
    }
  }
  for (int x = length - 1; x >= 0; --x) {
    const uint64_t value = valueAt(v[size_t(top)], x);
    row[x] = value >= inf ? inf : uint32_t(value);
    if (x == z[size_t(top)] && top > 0) {
      --top;
    }
  }
}

// Rows whose column distances all lie below this (16 pixels) take the short search below.
constexpr uint32_t kNearRowLimit = 256;

// The same minimum for a row of small values: a cell's own value bounds how far a nearer one
// can lie, (x - x')^2 < f(x), so each cell looks only that far, and no farther than the best
// found so far. Text bands and light pages make such rows; most cells are 0 and look nowhere.
void nearRowPass(uint32_t* row, int length, std::vector<uint32_t>& f) {
  f.assign(row, row + length);
  const uint32_t* values = f.data();
  for (int x = 0; x < length; ++x) {
    uint32_t best = values[x];
    for (int r = 1; uint32_t(r * r) < best; ++r) {
      const uint32_t step = uint32_t(r * r);
      if (x - r >= 0) {
        best = std::min(best, values[x - r] + step);
      }
      if (x + r < length) {
        best = std::min(best, values[x + r] + step);
      }
    }
    row[x] = best;
  }
}

}  // namespace

SquaredDistanceMap::SquaredDistanceMap(const BinaryImage& image, DistanceTarget target,
                                       int borders) {
  m_size = image.size();
  if (image.isNull()) {
    return;
  }
  const int width = image.width() + 2;
  const int height = image.height() + 2;
  m_stride = width;
  const size_t cells = size_t(width) * size_t(height);
  m_cells.assign(cells, INF_DISTANCE);
  uint32_t* const grid = m_cells.data();
  if (borders & BorderTop) {
    std::fill(grid, grid + width, 0u);
  }
  if (borders & BorderBottom) {
    std::fill(grid + size_t(height - 1) * width, grid + size_t(height) * width, 0u);
  }
  for (int y = 0; y < height; ++y) {
    if (borders & BorderLeft) {
      grid[size_t(y) * width] = 0;
    }
    if (borders & BorderRight) {
      grid[size_t(y) * width + width - 1] = 0;
    }
  }
  // Targets word by word: words that hold none are left as they are, whole ones go four cells
  // at a time from a table of the sixteen nibbles, and the last word's bits one by one.
  uint32_t nibbleCells[16][4];
  for (int nibble = 0; nibble < 16; ++nibble) {
    for (int bit = 0; bit < 4; ++bit) {
      nibbleCells[nibble][bit] = (nibble << bit) & 8 ? 0 : INF_DISTANCE;
    }
  }
  const uint32_t flip = target == TargetBlack ? 0 : ~uint32_t{0};
  const int wpl = image.wordsPerLine();
  const int tailBits = image.width() - 32 * (wpl - 1);
  const uint32_t tailMask = tailBits == 32 ? ~uint32_t{0} : ~(~uint32_t{0} >> tailBits);
  const uint32_t* line = image.data();
  uint32_t* inner = data();
  for (int y = 0; y < image.height(); ++y, line += wpl) {
    uint32_t* row = inner + size_t(y) * m_stride;
    for (int i = 0; i < wpl - 1; ++i) {
      const uint32_t word = line[i] ^ flip;
      if (word) {
        uint32_t* cells = row + 32 * i;
        for (int n = 0; n < 8; ++n) {
          std::memcpy(cells + 4 * n, nibbleCells[(word >> (28 - 4 * n)) & 15],
                      sizeof(uint32_t) * 4);
        }
      }
    }
    uint32_t word = (line[wpl - 1] ^ flip) & tailMask;
    while (word) {
      const int bit = __builtin_clz(word);
      row[32 * (wpl - 1) + bit] = 0;
      word &= ~(uint32_t{0x80000000} >> bit);
    }
  }
  columnPasses(grid, width, height);
  std::vector<int> v(static_cast<size_t>(width));
  std::vector<int64_t> z(static_cast<size_t>(width));
  std::vector<uint32_t> f;
  for (int y = 0; y < height; ++y) {
    uint32_t* row = grid + size_t(y) * width;
    // All below 256 exactly when their bits together are.
    uint32_t bits = 0;
    for (int x = 0; x < width; ++x) {
      bits |= row[x];
    }
    if (bits < kNearRowLimit) {
      nearRowPass(row, width, f);
    } else {
      rowPass(row, width, v, z, f);
    }
  }
}

BinaryImage SquaredDistanceMap::extractPeaks() {
  if (m_cells.empty()) {
    return BinaryImage();
  }
  return strictMaximaPlateaus(m_cells.data(), m_stride, m_size.height() + 2,
                              QRect(1, 1, m_size.width(), m_size.height()), 1, 0);
}

}  // namespace imageproc
