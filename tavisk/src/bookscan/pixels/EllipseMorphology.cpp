#include "bookscan/pixels/EllipseMorphology.h"

#include <algorithm>
#include <cstring>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <vector>

#include "bookscan/pixels/FinishingBands.h"
#include "core/CpuClones.h"

namespace quendal::bookscan {
namespace {

// 64 bytes a step, then 32: the AVX-512 clone (chosen at run time) uses one register for 64,
// the AVX2 clone one for 32, the plain build SSE registers of 16. The inline helpers never
// cross a call, so the vector calling convention the compiler warns about is never used.
#pragma GCC diagnostic ignored "-Wpsabi"
using Bytes64 = uint8_t __attribute__((vector_size(64)));
using Bytes32 = uint8_t __attribute__((vector_size(32)));

template <typename Bytes>
[[gnu::always_inline]] inline Bytes loadBytes(const uint8_t* p) {
  Bytes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <typename Bytes>
[[gnu::always_inline]] inline void storeBytes(uint8_t* p, Bytes v) {
  std::memcpy(p, &v, sizeof v);
}

template <bool Dilate, typename Bytes>
[[gnu::always_inline]] inline Bytes pick(Bytes a, Bytes b) {
  if constexpr (Dilate) return a > b ? a : b;
  return a < b ? a : b;
}
template <bool Dilate>
inline uint8_t pick(uint8_t a, uint8_t b) {
  return Dilate ? std::max(a, b) : std::min(a, b);
}

// out[i] = pick(a[i], b[i]) for i < count.
template <bool Dilate>
TAVISK_AVX512_CLONES void pickRows(uint8_t* out, const uint8_t* a, const uint8_t* b, int count) {
  int i = 0;
  for (; i + 64 <= count; i += 64)
    storeBytes(out + i, pick<Dilate>(loadBytes<Bytes64>(a + i), loadBytes<Bytes64>(b + i)));
  for (; i + 32 <= count; i += 32)
    storeBytes(out + i, pick<Dilate>(loadBytes<Bytes32>(a + i), loadBytes<Bytes32>(b + i)));
  for (; i < count; ++i) out[i] = pick<Dilate>(a[i], b[i]);
}

// out[i] = the pick over rows[0 .. count - 1][i] for i < cols (count >= 1): 128 bytes of the
// output stay in registers while every row is read, instead of one pass over the output a row.
template <bool Dilate>
TAVISK_AVX512_CLONES void pickOfRows(uint8_t* out, const uint8_t* const* rows, int count,
                                     int cols) {
  int i = 0;
  for (; i + 128 <= cols; i += 128) {
    Bytes64 a = loadBytes<Bytes64>(rows[0] + i);
    Bytes64 b = loadBytes<Bytes64>(rows[0] + i + 64);
    for (int j = 1; j < count; ++j) {
      a = pick<Dilate>(a, loadBytes<Bytes64>(rows[j] + i));
      b = pick<Dilate>(b, loadBytes<Bytes64>(rows[j] + i + 64));
    }
    storeBytes(out + i, a);
    storeBytes(out + i + 64, b);
  }
  for (; i + 32 <= cols; i += 32) {
    Bytes32 a = loadBytes<Bytes32>(rows[0] + i);
    for (int j = 1; j < count; ++j) a = pick<Dilate>(a, loadBytes<Bytes32>(rows[j] + i));
    storeBytes(out + i, a);
  }
  for (; i < cols; ++i) {
    uint8_t a = rows[0][i];
    for (int j = 1; j < count; ++j) a = pick<Dilate>(a, rows[j][i]);
    out[i] = a;
  }
}

// The ellipse as one run half-width per row (runs are centred: the element is symmetric).
std::vector<int> runHalfWidths(int diameter) {
  const cv::Mat element = cv::getStructuringElement(cv::MORPH_ELLIPSE, {diameter, diameter});
  std::vector<int> halfWidths(static_cast<size_t>(diameter), -1);
  const int centre = diameter / 2;
  for (int row = 0; row < diameter; ++row) {
    const uint8_t* e = element.ptr<uint8_t>(row);
    for (int column = 0; column <= centre; ++column)
      if (e[column] != 0) {
        halfWidths[static_cast<size_t>(row)] = centre - column;
        break;
      }
  }
  return halfWidths;
}

// Half-widths built one from another, ascending from 0: two copies of a run of half-width w
// shifted by -d and +d cover the run of half-width w + d as long as d <= w; half-width 1 takes
// three single pixels.
struct RunLadder {
  std::vector<int> widths;     // ascending, starts at 0
  std::vector<int> slotOfRow;  // ellipse row -> index into widths, -1 for an empty row
  explicit RunLadder(const std::vector<int>& halfWidths) {
    std::vector<int> needed;
    for (const int w : halfWidths)
      if (w >= 0) needed.push_back(w);
    std::sort(needed.begin(), needed.end());
    needed.erase(std::unique(needed.begin(), needed.end()), needed.end());
    widths.push_back(0);
    for (const int w : needed) {
      while (w > widths.back()) widths.push_back(std::min(w, std::max(1, 2 * widths.back())));
    }
    for (const int w : halfWidths)
      slotOfRow.push_back(w < 0
                              ? -1
                              : static_cast<int>(std::lower_bound(widths.begin(), widths.end(), w) -
                                                 widths.begin()));
  }
};

// One dilation or erosion with the ellipse over output rows begin .. end - 1.
template <bool Dilate>
void ellipseRows(const cv::Mat& src, cv::Mat& dst, const std::vector<int>& halfWidths,
                 const RunLadder& ladder, int begin, int end) {
  const int radius = static_cast<int>(halfWidths.size()) / 2;
  const int cols = src.cols;
  const int padded = cols + 2 * radius;
  const uint8_t outside = Dilate ? 0 : 255;
  const int slots = 2 * radius + 1;
  const size_t levels = ladder.widths.size();
  // runs[slot][level]: the runs of one source row, padded by radius on both sides.
  thread_local std::vector<uint8_t> runs;
  runs.resize(static_cast<size_t>(slots) * levels * static_cast<size_t>(padded));
  auto runRow = [&](int sourceRow, size_t level) {
    const size_t slot = static_cast<size_t>(sourceRow % slots);
    return runs.data() + (slot * levels + level) * static_cast<size_t>(padded);
  };
  auto buildRuns = [&](int sourceRow) {
    uint8_t* base = runRow(sourceRow, 0);
    std::memset(base, outside, static_cast<size_t>(radius));
    std::memcpy(base + radius, src.ptr<uint8_t>(sourceRow), static_cast<size_t>(cols));
    std::memset(base + radius + cols, outside, static_cast<size_t>(radius));
    for (size_t level = 1; level < levels; ++level) {
      const int w = ladder.widths[level];
      const int d = w - ladder.widths[level - 1];
      const uint8_t* previous = runRow(sourceRow, level - 1);
      uint8_t* run = runRow(sourceRow, level);
      // Valid over [w, padded - w), of which the output reads [radius, radius + cols).
      pickRows<Dilate>(run + w, previous + w - d, previous + w + d, padded - 2 * w);
      if (d > ladder.widths[level - 1])
        pickRows<Dilate>(run + w, run + w, previous + w, padded - 2 * w);
    }
  };
  const int first = std::max(0, begin - radius);
  int built = first;
  thread_local std::vector<const uint8_t*> picked;
  picked.resize(static_cast<size_t>(slots));
  for (int y = begin; y < end; ++y) {
    const int last = std::min(src.rows - 1, y + radius);
    for (; built <= last; ++built) buildRuns(built);
    int count = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
      const int row = y + dy;
      const int level = ladder.slotOfRow[static_cast<size_t>(dy + radius)];
      if (row < 0 || row >= src.rows || level < 0) continue;
      picked[static_cast<size_t>(count++)] = runRow(row, static_cast<size_t>(level)) + radius;
    }
    // The centre row always takes part.
    pickOfRows<Dilate>(dst.ptr<uint8_t>(y), picked.data(), count, cols);
  }
}

template <bool Dilate>
void ellipsePass(const cv::Mat& src, cv::Mat& dst, const std::vector<int>& halfWidths,
                 const RunLadder& ladder) {
  finishing::forEachRowBand(src.rows, [&](int begin, int end) {
    ellipseRows<Dilate>(src, dst, halfWidths, ladder, begin, end);
  });
}

}  // namespace

void closeWithEllipse(const cv::Mat& src, cv::Mat& dst, int diameter) {
  if (src.empty() || src.type() != CV_8UC1 || diameter < 1 || diameter % 2 == 0)
    throw std::invalid_argument("Elliptic closing needs GRAY8 pixels and an odd diameter");
  const std::vector<int> halfWidths = runHalfWidths(diameter);
  const RunLadder ladder(halfWidths);
  thread_local cv::Mat dilatedScratch;
  dilatedScratch.create(src.size(), CV_8UC1);
  ellipsePass<true>(src, dilatedScratch, halfWidths, ladder);
  dst.create(src.size(), CV_8UC1);
  ellipsePass<false>(dilatedScratch, dst, halfWidths, ladder);
}

}  // namespace quendal::bookscan
