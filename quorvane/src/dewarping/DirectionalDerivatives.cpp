// The derivative, blur and grid-rendering helpers of the text-line finder.

#include <immintrin.h>

#include <QPainter>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "dewarping/DewarpVectorRows.h"
#include "dewarping/TextLineFinder.h"
#include "imaging/GaussDeriche.h"

namespace dewarping {

namespace {

// dx * Sobel-x + dy * Sobel-y of a w x h field into dst, edges replicated; rowOf(y) gives row
// y of the field and must stay valid while rows y - 1 to y + 1 are in use.
template <typename RowOf>
__attribute__((always_inline)) inline void sobelAlongOf(int w, int h, RowOf rowOf, float dx,
                                                        float dy, FloatGrid& dst) {
  if (w <= 0) {
    return;
  }
  std::vector<float> smoothedDown(static_cast<size_t>(w));
  std::vector<float> smoothedSlots(static_cast<size_t>(w) * 3);
  // The two end columns replicate their edge; the columns between need no clamping, so those
  // loops run as vectors with the same arithmetic per pixel.
  const int ends[2] = {0, w - 1};
  auto smoothAcross = [w, &ends](const float* row, float* out) {
    for (int x : ends) {
      out[x] = row[std::max(x - 1, 0)] + 2 * row[x] + row[std::min(x + 1, w - 1)];
    }
    for (int x = 1; x < w - 1; ++x) {
      out[x] = row[x - 1] + 2 * row[x] + row[x + 1];
    }
  };
  // Row y + 1 smoothed across serves again as row y + 3's row above, so each row is smoothed
  // once, into the slot of its row number modulo 3, from the field's row while it is valid.
  int smoothedRow[3] = {-1, -1, -1};
  auto smoothedOf = [&](int y, const float* row) {
    float* slot = smoothedSlots.data() + size_t(y % 3) * size_t(w);
    if (smoothedRow[y % 3] != y) {
      smoothAcross(row, slot);
      smoothedRow[y % 3] = y;
    }
    return static_cast<const float*>(slot);
  };
  for (int y = 0; y < h; ++y) {
    const int aboveRow = std::max(y - 1, 0);
    const int belowRow = std::min(y + 1, h - 1);
    const float* above = rowOf(aboveRow);
    const float* centre = rowOf(y);
    const float* below = rowOf(belowRow);
    float* down = smoothedDown.data();
    for (int x = 0; x < w; ++x) {
      down[x] = above[x] + 2 * centre[x] + below[x];
    }
    const float* up = smoothedOf(aboveRow, above);
    const float* low = smoothedOf(belowRow, below);
    float* out = dst.data() + size_t(y) * size_t(w);
    for (int x : ends) {
      const float gx = down[std::min(x + 1, w - 1)] - down[std::max(x - 1, 0)];
      out[x] = dx * gx + dy * (low[x] - up[x]);
    }
    for (int x = 1; x < w - 1; ++x) {
      const float gx = down[x + 1] - down[x - 1];
      const float gy = low[x] - up[x];
      out[x] = dx * gx + dy * gy;
    }
  }
}

template <typename RowOf>
void sobelAlongBaseline(int w, int h, RowOf rowOf, float dx, float dy, FloatGrid& dst) {
  sobelAlongOf(w, h, rowOf, dx, dy, dst);
}

// Twice the lanes; AVX2 alone enables no fused multiply-adds, so every pixel is the baseline's.
template <typename RowOf>
__attribute__((target("avx2"))) void sobelAlongAvx2(int w, int h, RowOf rowOf, float dx, float dy,
                                                    FloatGrid& dst) {
  sobelAlongOf(w, h, rowOf, dx, dy, dst);
}

template <typename RowOf>
void sobelAlongInto(int w, int h, RowOf rowOf, float dx, float dy, FloatGrid& dst) {
  if (DewarpVectorRows::available()) {
    sobelAlongAvx2(w, h, rowOf, dx, dy, dst);
  } else {
    sobelAlongBaseline(w, h, rowOf, dx, dy, dst);
  }
}

// Lines filtered side by side: the columns of a strip, or the rows of a block.
constexpr int kDericheLanes = 32;
// Eight lanes of a vector; the lanes of a block run as four independent chains of them.
constexpr int kDericheVectors = kDericheLanes / 8;
typedef float DericheVector __attribute__((vector_size(32), aligned(4), may_alias));

// A block's samples and the causal pass's results, with room before and after them: the edge
// samples repeated and the outputs' steady state, so the passes need no test at either end; and
// room for a block's filtered lanes. For blocks of up to `longest` samples, in one block of
// memory that both passes of a blur share: large enough to be kept for the next blur of its
// size, so it is not faulted in afresh per 4 KiB each time.
class DericheBuffers {
 public:
  explicit DericheBuffers(int longest)
      : m_longest(size_t(longest)),
        m_block(kDericheLanes, kSamplesBefore + kResultsBefore + 2 * kAfter + 3 * longest,
                FloatGrid::Unfilled()) {}

  // Sample i of every lane, i from -3 to count + 3.
  float* sample(int i) { return row(size_t(kSamplesBefore + i)); }
  // Result i of every lane, i from -4 to count + 3.
  float* result(int i) {
    return row(kSamplesBefore + m_longest + kAfter + size_t(kResultsBefore + i));
  }
  // Room for `longest` samples of every lane.
  float* lanes() { return row(kSamplesBefore + kResultsBefore + 2 * kAfter + 2 * m_longest); }

 private:
  static constexpr int kSamplesBefore = 3;
  static constexpr int kResultsBefore = 4;
  static constexpr int kAfter = 4;

  float* row(size_t i) { return m_block.data() + i * kDericheLanes; }

  size_t m_longest;
  FloatGrid m_block;
};

// One causal and one anti-causal pass along `count` samples of kDericheLanes lines at once,
// summed into out[i * outStride + k] for sample i of lane k; samples beyond either end repeat
// the end sample. Sample i of lane k is source[i * sourceStride + k], copied into the buffers
// as the causal pass reads it, or without a source the caller has filled samples 0 .. count - 1.
// Every lane does the arithmetic of a single line in the same order. Each output waits on the
// one before it through a multiply and four subtractions, so the newest output of each chain
// stays in a register while the older inputs and outputs are read back from the buffers: four
// chains then fit the registers and keep the arithmetic units busy. The column pass filters a
// strip in place, so source and out may be the same memory: the causal pass only reads the
// source and the anti-causal pass only writes out.
template <bool FromSource>
__attribute__((always_inline)) inline void dericheBlockOf(
    DericheBuffers& b, const float* source, size_t sourceStride, float* out, size_t outStride,
    int count, const float n[5], const float m[5], const float d[5]) {
  using V = DericheVector;
  // By reference, as a vector passed by value changes the calling convention between the paths.
  auto at = [](const float* p, int vector) -> const V& {
    return *reinterpret_cast<const V*>(p + 8 * vector);
  };
  auto put = [](float* p, int vector, const V& v) { *reinterpret_cast<V*>(p + 8 * vector) = v; };
  // Before the first sample the input and the output are at their steady state.
  const float denominator = 1 + d[1] + d[2] + d[3] + d[4];
  const float nSum = n[0] + n[1] + n[2] + n[3];
  const float mSum = m[1] + m[2] + m[3] + m[4];
  // Each coefficient in every lane; c - 0 is c to the bit, a negative zero included.
  const V n0 = n[0] - V{}, n1 = n[1] - V{}, n2 = n[2] - V{}, n3 = n[3] - V{};
  const V d1 = d[1] - V{}, d2 = d[2] - V{}, d3 = d[3] - V{}, d4 = d[4] - V{};
  V newest[kDericheVectors];
  const float* first = FromSource ? source : b.sample(0);
  for (int k = 0; k < kDericheLanes; ++k) {
    const float steady = first[k] * nSum / denominator;
    for (int i = -4; i < 0; ++i) {
      b.result(i)[k] = steady;
    }
    for (int i = -3; i < 0; ++i) {
      b.sample(i)[k] = first[k];
    }
  }
#pragma GCC unroll 4
  for (int v = 0; v < kDericheVectors; ++v) {
    newest[v] = at(b.result(-1), v);
  }
  for (int i = 0; i < count; ++i) {
    const float* x0 = b.sample(i);
    const float* y2 = b.result(i - 2);
    float* y0 = b.result(i);
#pragma GCC unroll 4
    for (int v = 0; v < kDericheVectors; ++v) {
      if (FromSource) {
        put(b.sample(i), v, at(source + size_t(i) * sourceStride, v));
      }
      const V y = n0 * at(x0, v) + n1 * at(x0 - kDericheLanes, v) +
                  n2 * at(x0 - 2 * kDericheLanes, v) + n3 * at(x0 - 3 * kDericheLanes, v) -
                  d1 * newest[v] - d2 * at(y2, v) - d3 * at(y2 - kDericheLanes, v) -
                  d4 * at(y2 - 2 * kDericheLanes, v);
      put(y0, v, y);
      newest[v] = y;
    }
  }
  // The anti-causal pass keeps its outputs in the causal results' places once it has added
  // them up.
  const V m1 = m[1] - V{}, m2 = m[2] - V{}, m3 = m[3] - V{}, m4 = m[4] - V{};
  const float* last = b.sample(count - 1);
  for (int k = 0; k < kDericheLanes; ++k) {
    const float steady = last[k] * mSum / denominator;
    for (int i = count; i < count + 4; ++i) {
      b.sample(i)[k] = last[k];
      b.result(i)[k] = steady;
    }
  }
#pragma GCC unroll 4
  for (int v = 0; v < kDericheVectors; ++v) {
    newest[v] = at(b.result(count), v);
  }
  for (int i = count - 1; i >= 0; --i) {
    const float* x1 = b.sample(i + 1);
    const float* z2 = b.result(i + 2);
    float* z0 = b.result(i);
    float* result = out + size_t(i) * outStride;
#pragma GCC unroll 4
    for (int v = 0; v < kDericheVectors; ++v) {
      const V z = m1 * at(x1, v) + m2 * at(x1 + kDericheLanes, v) +
                  m3 * at(x1 + 2 * kDericheLanes, v) + m4 * at(x1 + 3 * kDericheLanes, v) -
                  d1 * newest[v] - d2 * at(z2, v) - d3 * at(z2 + kDericheLanes, v) -
                  d4 * at(z2 + 2 * kDericheLanes, v);
      put(result, v, at(z0, v) + z);
      put(z0, v, z);
      newest[v] = z;
    }
  }
}

using DericheBlock = void (*)(DericheBuffers&, const float*, size_t, float*, size_t, int,
                              const float*, const float*, const float*);

template <bool FromSource>
void dericheBlockBaseline(DericheBuffers& b, const float* source, size_t sourceStride, float* out,
                          size_t outStride, int count, const float* n, const float* m,
                          const float* d) {
  dericheBlockOf<FromSource>(b, source, sourceStride, out, outStride, count, n, m, d);
}

// Whole vectors in single instructions; AVX2 alone enables no fused multiply-adds, so every sum
// is the baseline's.
template <bool FromSource>
__attribute__((target("avx2"))) void dericheBlockAvx2(DericheBuffers& b, const float* source,
                                                      size_t sourceStride, float* out,
                                                      size_t outStride, int count, const float* n,
                                                      const float* m, const float* d) {
  dericheBlockOf<FromSource>(b, source, sourceStride, out, outStride, count, n, m, d);
}

// Samples from the source when there is one, else from the buffers.
void dericheBlock(DericheBuffers& b, const float* source, size_t sourceStride, float* out,
                  size_t outStride, int count, const float n[5], const float m[5],
                  const float d[5]) {
  static const bool avx2 = DewarpVectorRows::available();
  const DericheBlock run = source ? (avx2 ? dericheBlockAvx2<true> : dericheBlockBaseline<true>)
                                  : (avx2 ? dericheBlockAvx2<false> : dericheBlockBaseline<false>);
  run(b, source, sourceStride, out, outStride, count, n, m, d);
}

// The filter down every column, a strip of columns at a time: a full strip is read straight
// from the grid by the causal pass, which copies it into buffers that stay in the cache, and
// its results go straight into the grid. A narrow strip is copied first, the lanes past its
// end filtering zeros.
void dericheColumns(FloatGrid& grid, DericheBuffers& buffers, const float n[5], const float m[5],
                    const float d[5]) {
  const int w = grid.width();
  const int h = grid.height();
  const int fullWidth = w - w % kDericheLanes;
  for (int x0 = 0; x0 < fullWidth; x0 += kDericheLanes) {
    dericheBlock(buffers, grid.data() + x0, size_t(w), grid.data() + x0, size_t(w), h, n, m, d);
  }
  const int lanes = w - fullWidth;
  if (lanes == 0) {
    return;
  }
  for (int y = 0; y < h; ++y) {
    const float* row = grid.data() + size_t(y) * size_t(w) + size_t(fullWidth);
    float* lane = buffers.sample(y);
    std::copy(row, row + lanes, lane);
    std::fill(lane + lanes, lane + kDericheLanes, 0.0f);
  }
  float* narrow = buffers.lanes();
  dericheBlock(buffers, nullptr, 0, narrow, kDericheLanes, h, n, m, d);
  for (int y = 0; y < h; ++y) {
    const float* lane = narrow + size_t(y) * kDericheLanes;
    std::copy(lane, lane + lanes, grid.data() + size_t(y) * size_t(w) + size_t(fullWidth));
  }
}

// Copies a rows x columns block from src (rows srcStride floats apart) into dst turned over:
// element (r, c) goes to dst[c * dstStride + r]. Whole 4 x 4 tiles go through SSE registers.
void dericheTranspose(const float* src, size_t srcStride, float* dst, size_t dstStride, int rows,
                      int columns) {
  const int tileRows = rows & ~3;
  const int tileColumns = columns & ~3;
  auto tile = [&](int r, int c) {
    const float* in = src + size_t(r) * srcStride + size_t(c);
    __m128 row0 = _mm_loadu_ps(in);
    __m128 row1 = _mm_loadu_ps(in + srcStride);
    __m128 row2 = _mm_loadu_ps(in + 2 * srcStride);
    __m128 row3 = _mm_loadu_ps(in + 3 * srcStride);
    _MM_TRANSPOSE4_PS(row0, row1, row2, row3);
    float* out = dst + size_t(c) * dstStride + size_t(r);
    _mm_storeu_ps(out, row0);
    _mm_storeu_ps(out + dstStride, row1);
    _mm_storeu_ps(out + 2 * dstStride, row2);
    _mm_storeu_ps(out + 3 * dstStride, row3);
  };
  // Along the long side in the outer loop: the short side's rows are then read or written
  // whole, each a few cache lines, rather than swept end to end once per four of the others.
  if (columns > rows) {
    for (int c = 0; c < tileColumns; c += 4) {
      for (int r = 0; r < tileRows; r += 4) {
        tile(r, c);
      }
    }
  } else {
    for (int r = 0; r < tileRows; r += 4) {
      for (int c = 0; c < tileColumns; c += 4) {
        tile(r, c);
      }
    }
  }
  for (int r = 0; r < rows; ++r) {
    const float* in = src + size_t(r) * srcStride;
    for (int c = r < tileRows ? tileColumns : 0; c < columns; ++c) {
      dst[size_t(c) * dstStride + size_t(r)] = in[c];
    }
  }
}

// The filter along every row, a block of rows at a time, turned into lanes and back. Lanes past
// a short block's end filter zeros.
void dericheRows(FloatGrid& grid, DericheBuffers& buffers, const float n[5], const float m[5],
                 const float d[5]) {
  const int w = grid.width();
  const int h = grid.height();
  float* lanesOut = buffers.lanes();
  for (int y0 = 0; y0 < h; y0 += kDericheLanes) {
    const int lanes = std::min(kDericheLanes, h - y0);
    float* rows = grid.data() + size_t(y0) * size_t(w);
    if (lanes < kDericheLanes) {
      std::fill(buffers.sample(0), buffers.sample(w), 0.0f);
    }
    dericheTranspose(rows, size_t(w), buffers.sample(0), kDericheLanes, lanes, w);
    dericheBlock(buffers, nullptr, 0, lanesOut, kDericheLanes, w, n, m, d);
    dericheTranspose(lanesOut, kDericheLanes, rows, size_t(w), w, lanes);
  }
}

}  // namespace

void TextLineFinder::firstDerivativeAlong(const QImage& grayImage, const QPointF& direction,
                                          FloatGrid& result) {
  const int w = grayImage.width();
  const int h = grayImage.height();
  // The scaled grey rows, each converted once into the slot of its row number modulo 3.
  std::vector<float> rowSlots(size_t(w) * 3);
  int slotRow[3] = {-1, -1, -1};
  auto rowOf = [&](int y) {
    float* slot = rowSlots.data() + size_t(y % 3) * size_t(w);
    if (slotRow[y % 3] != y) {
      const uint8_t* line = grayImage.constScanLine(y);
      for (int x = 0; x < w; ++x) {
        slot[x] = float(line[x]) * (1.0f / 2040.0f);
      }
      slotRow[y % 3] = y;
    }
    return static_cast<const float*>(slot);
  };
  sobelAlongInto(w, h, rowOf, float(direction.x()), float(direction.y()), result);
}

void TextLineFinder::secondDerivativeAlong(FloatGrid& grid, const QPointF& direction,
                                           FloatGrid& work) {
  // Row y is written once rows y - 1 to y + 1 have been read, so only the first three rows of
  // the work grid are needed: each holds a row, copied before it is overwritten, in the slot of
  // its row number modulo 3 (a grid of fewer rows asks for fewer slots).
  const int w = grid.width();
  const float* values = grid.data();
  float* workRows = work.data();
  int slotRow[3] = {-1, -1, -1};
  auto rowOf = [&](int y) {
    float* slot = workRows + size_t(y % 3) * size_t(w);
    if (slotRow[y % 3] != y) {
      std::copy(values + size_t(y) * size_t(w), values + size_t(y + 1) * size_t(w), slot);
      slotRow[y % 3] = y;
    }
    return static_cast<const float*>(slot);
  };
  sobelAlongInto(w, grid.height(), rowOf, float(direction.x()), float(direction.y()), grid);
}

void TextLineFinder::recursiveGaussianBlur(FloatGrid& grid, float sigmaX, float sigmaY) {
  float n[5], m[5], d[5], dAnti[5], bn[5], bm[5];
  if (grid.width() <= 0 || grid.height() <= 0) {
    return;
  }
  DericheBuffers buffers(std::max(grid.width(), grid.height()));
  imageproc::calcGaussDericheCoefficients(n, m, d, dAnti, bn, bm, sigmaY);
  dericheColumns(grid, buffers, n, m, d);
  imageproc::calcGaussDericheCoefficients(n, m, d, dAnti, bn, bm, sigmaX);
  dericheRows(grid, buffers, n, m, d);
}

QImage TextLineFinder::drawGridImage(const FloatGrid& grid, const QImage& grayImage) {
  const size_t count = size_t(grid.width()) * size_t(grid.height());
  float lo = 0.0f;
  float hi = 0.0f;
  if (count > 0) {
    const auto [minIt, maxIt] = std::minmax_element(grid.data(), grid.data() + count);
    lo = *minIt;
    hi = *maxIt;
  }
  const float largest = std::max(hi, -lo);
  const float scale = largest > FLT_EPSILON ? 255.0f / largest : largest;
  QImage overlay(grid.width(), grid.height(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < grid.height(); ++y) {
    auto* line = reinterpret_cast<uint32_t*>(overlay.scanLine(y));
    for (int x = 0; x < grid.width(); ++x) {
      const float product = scale * grid.at(x, y);
      const uint32_t a = uint32_t(std::min(std::lround(std::fabs(product)), 255L));
      line[x] = product > 0 ? (a << 24) | (a << 16) : (a << 24) | a;
    }
  }
  QImage canvas = grayImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&canvas);
  painter.drawImage(0, 0, overlay);
  return canvas;
}

}  // namespace dewarping
