#include "imaging/SquaredDistanceMap.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <numeric>
#include <stdexcept>

#include "imaging/StrictMaxima.h"

namespace imageproc {

namespace {

// One step of the squared vertical distances, all columns at once and row by row (walking a
// page-sized grid down its columns misses the cache at every cell): each cell takes the
// neighbour's (above on the way down, below on the way up) plus the next odd step while that is
// nearer. `to` may be `values` itself. Returns the bits of all the results together.
uint32_t columnStep(const uint32_t* __restrict from, const uint32_t* values, uint32_t* to,
                    uint32_t* __restrict steps, int width) {
  uint32_t bits = 0;
  for (int x = 0; x < width; ++x) {
    const uint32_t candidate = from[x] + steps[x];
    const bool nearer = candidate < values[x];
    to[x] = nearer ? candidate : values[x];
    steps[x] = nearer ? steps[x] + 2 : 1;
    bits |= to[x];
  }
  return bits;
}

// The minimum over all x' of f(x') + (x - x')^2, by the lower envelope of parabolas
// (Felzenszwalb and Huttenlocher). 64-bit arithmetic: long rows and large distances stay
// exact.
void rowPass(const uint32_t* f, uint32_t* row, int length, std::vector<int>& v,
             std::vector<int64_t>& z) {
  constexpr uint32_t inf = SquaredDistanceMap::INF_DISTANCE;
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

// Cells of the 16-bit copy beyond either end of a row: larger than any candidate.
constexpr int kNearRowPadding = 16;
constexpr int16_t kBeyondRow = 0x4000;

// The largest of eight 16-bit lanes.
int largestLane(__m128i lanes) {
  lanes = _mm_max_epi16(lanes, _mm_shuffle_epi32(lanes, 0x4E));
  lanes = _mm_max_epi16(lanes, _mm_shuffle_epi32(lanes, 0xB1));
  lanes = _mm_max_epi16(lanes, _mm_shufflelo_epi16(lanes, 0xB1));
  return _mm_extract_epi16(lanes, 0);
}

// The same minimum for a row of small values: a cell's own value bounds how far a nearer one
// can lie, (x - x')^2 < f(x), and looking farther changes no cell. So eight cells at a time in
// 16-bit lanes look as far as the largest of them allows (below 16 cells); eight cells of 0 and
// 1 look nowhere. Text bands and light pages make such rows; most of their cells are 0.
// `cells` has room for the row in 16 bits, with kNearRowPadding cells of kBeyondRow before it
// and as many and a whole vector after it.
void nearRowPass(const uint32_t* __restrict values, uint32_t* __restrict row, int length,
                 int16_t* __restrict cells) {
  static const std::array<uint8_t, kNearRowLimit> reaches = [] {
    std::array<uint8_t, kNearRowLimit> table{};
    for (uint32_t value = 0; value < kNearRowLimit; ++value) {
      while (uint32_t(table[value] + 1) * uint32_t(table[value] + 1) < value) {
        ++table[value];
      }
    }
    return table;
  }();
  int x = 0;
  for (; x + 8 <= length; x += 8) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + x));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + x + 4));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + x), _mm_packs_epi32(low, high));
  }
  for (; x < length; ++x) {
    cells[x] = int16_t(values[x]);
  }
  const __m128i one = _mm_set1_epi16(1);
  const __m128i zero = _mm_setzero_si128();
  for (x = 0; x < length; x += 8) {
    __m128i best = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + x));
    if (_mm_movemask_epi8(_mm_cmpgt_epi16(best, one))) {
      // Lanes past the row's end hold kBeyondRow; clipped into the table, they ask for the
      // farthest reach, which changes no cell.
      const int reach = reaches[size_t(
          largestLane(_mm_min_epi16(best, _mm_set1_epi16(int16_t(kNearRowLimit - 1)))))];
      for (int r = 1; r <= reach; ++r) {
        const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + x - r));
        const __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + x + r));
        best = _mm_min_epi16(
            best, _mm_add_epi16(_mm_min_epi16(left, right), _mm_set1_epi16(int16_t(r * r))));
      }
    }
    if (x + 8 <= length) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_unpacklo_epi16(best, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x + 4), _mm_unpackhi_epi16(best, zero));
    } else {
      alignas(16) int16_t found[8];
      _mm_store_si128(reinterpret_cast<__m128i*>(found), best);
      for (int i = 0; x + i < length; ++i) {
        row[x + i] = uint32_t(found[i]);
      }
    }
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
  // Every cell is written below: the grid is not filled first.
  m_cells.resize(size_t(width) * size_t(height));
  uint32_t* const grid = m_cells.data();
  // The cells of a row's 32 pixels from their word, four at a time from a table of the sixteen
  // nibbles; the last word's pixels one by one.
  uint32_t nibbleCells[16][4];
  for (int nibble = 0; nibble < 16; ++nibble) {
    for (int bit = 0; bit < 4; ++bit) {
      nibbleCells[nibble][bit] = (nibble << bit) & 8 ? 0 : INF_DISTANCE;
    }
  }
  const uint32_t flip = target == TargetBlack ? 0 : ~uint32_t{0};
  const int wpl = image.wordsPerLine();
  const int tailBits = image.width() - 32 * (wpl - 1);
  const uint32_t leftCell = borders & BorderLeft ? 0 : INF_DISTANCE;
  const uint32_t rightCell = borders & BorderRight ? 0 : INF_DISTANCE;
  const auto setPixelTargets = [&](const uint32_t* line, uint32_t* cells) {
    for (int i = 0; i < wpl - 1; ++i, cells += 32) {
      const uint32_t word = line[i] ^ flip;
      for (int n = 0; n < 8; ++n) {
        std::memcpy(cells + 4 * n, nibbleCells[(word >> (28 - 4 * n)) & 15], sizeof(uint32_t) * 4);
      }
    }
    const uint32_t word = line[wpl - 1] ^ flip;
    for (int bit = 0; bit < tailBits; ++bit) {
      cells[bit] = (word << bit) & 0x80000000u ? 0 : INF_DISTANCE;
    }
  };
  const auto setTargets = [&](int y, uint32_t* row) {
    if (y == 0 || y == height - 1) {
      const bool border = borders & (y == 0 ? BorderTop : BorderBottom);
      std::fill(row, row + width, border ? 0u : INF_DISTANCE);
    } else {
      row[0] = INF_DISTANCE;
      row[width - 1] = INF_DISTANCE;
      setPixelTargets(image.data() + size_t(y - 1) * size_t(wpl), row + 1);
    }
    // The side borders run through the corners.
    row[0] = std::min(row[0], leftCell);
    row[width - 1] = std::min(row[width - 1], rightCell);
  };
  // Down: targets and the distances to the nearest one above, a row at a time while it is in
  // the cache.
  std::vector<uint32_t> steps(static_cast<size_t>(width), 1);
  setTargets(0, grid);
  for (int y = 1; y < height; ++y) {
    uint32_t* row = grid + size_t(y) * width;
    setTargets(y, row);
    columnStep(row - width, row, row, steps.data(), width);
  }
  // Up: a row's column distances final, they are kept aside for the row above and the row
  // takes its nearest target in both directions.
  std::vector<uint32_t> below(static_cast<size_t>(width));
  std::vector<uint32_t> current(static_cast<size_t>(width));
  std::vector<int> v(static_cast<size_t>(width));
  std::vector<int64_t> z(static_cast<size_t>(width));
  std::vector<int16_t> narrowRow(size_t(width) + 2 * kNearRowPadding + 8, kBeyondRow);
  std::fill(steps.begin(), steps.end(), 1u);
  for (int y = height - 1; y >= 0; --y) {
    uint32_t* row = grid + size_t(y) * width;
    uint32_t bits;
    if (y == height - 1) {
      std::copy(row, row + width, current.begin());
      bits = std::accumulate(row, row + width, 0u, std::bit_or<>());
    } else {
      bits = columnStep(below.data(), row, current.data(), steps.data(), width);
    }
    // All below 256 exactly when their bits together are.
    if (bits < kNearRowLimit) {
      nearRowPass(current.data(), row, width, narrowRow.data() + kNearRowPadding);
    } else {
      rowPass(current.data(), row, width, v, z);
    }
    std::swap(below, current);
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
