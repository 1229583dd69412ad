// The derivative, blur and grid-rendering helpers of the text-line finder.

#include <immintrin.h>

#include <QPainter>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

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
  std::vector<float> smoothedAbove(static_cast<size_t>(w));
  std::vector<float> smoothedBelow(static_cast<size_t>(w));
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
  for (int y = 0; y < h; ++y) {
    const float* above = rowOf(std::max(y - 1, 0));
    const float* centre = rowOf(y);
    const float* below = rowOf(std::min(y + 1, h - 1));
    float* down = smoothedDown.data();
    for (int x = 0; x < w; ++x) {
      down[x] = above[x] + 2 * centre[x] + below[x];
    }
    smoothAcross(above, smoothedAbove.data());
    smoothAcross(below, smoothedBelow.data());
    const float* up = smoothedAbove.data();
    const float* low = smoothedBelow.data();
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

// One causal and one anti-causal pass along `count` samples of up to kDericheLanes lines at once,
// summed; samples beyond either end repeat the end sample. Sample i of lane k is
// in[i * kDericheLanes + k]; its result goes to out[i * outStride + k]. Every lane does the
// arithmetic of a single line in the same order, so the lanes vectorise without changing a bit.
// A full block runs a fixed number of lanes, which the compiler turns into whole vectors.
template <bool Full>
__attribute__((always_inline)) inline void dericheLanesOf(const float* __restrict in,
                                                          float* __restrict out, size_t outStride,
                                                          int partialLanes, int count,
                                                          const float n[5], const float m[5],
                                                          const float d[5]) {
  const int lanes = Full ? kDericheLanes : partialLanes;
  const float n0 = n[0], n1 = n[1], n2 = n[2], n3 = n[3];
  const float m1 = m[1], m2 = m[2], m3 = m[3], m4 = m[4];
  const float d1 = d[1], d2 = d[2], d3 = d[3], d4 = d[4];
  // Before the first sample the input and the output are at their steady state.
  const float denominator = 1 + d[1] + d[2] + d[3] + d[4];
  float x1[kDericheLanes], x2[kDericheLanes], x3[kDericheLanes];
  float y1[kDericheLanes], y2[kDericheLanes], y3[kDericheLanes], y4[kDericheLanes];
  for (int k = 0; k < lanes; ++k) {
    x1[k] = x2[k] = x3[k] = in[k];
    y1[k] = y2[k] = y3[k] = y4[k] = in[k] * (n[0] + n[1] + n[2] + n[3]) / denominator;
  }
  for (int i = 0; i < count; ++i) {
    const float* sample = in + size_t(i) * kDericheLanes;
    float* result = out + size_t(i) * outStride;
    for (int k = 0; k < lanes; ++k) {
      const float x0 = sample[k];
      const float y0 = n0 * x0 + n1 * x1[k] + n2 * x2[k] + n3 * x3[k] - d1 * y1[k] - d2 * y2[k] -
                       d3 * y3[k] - d4 * y4[k];
      result[k] = y0;
      x3[k] = x2[k];
      x2[k] = x1[k];
      x1[k] = x0;
      y4[k] = y3[k];
      y3[k] = y2[k];
      y2[k] = y1[k];
      y1[k] = y0;
    }
  }
  // The anti-causal pass: inputs a1..a3 reuse x1..x3, outputs z1..z3 reuse y1..y3.
  float a4[kDericheLanes], z4[kDericheLanes];
  const float* last = in + size_t(count - 1) * kDericheLanes;
  for (int k = 0; k < lanes; ++k) {
    x1[k] = x2[k] = x3[k] = a4[k] = last[k];
    y1[k] = y2[k] = y3[k] = z4[k] = last[k] * (m[1] + m[2] + m[3] + m[4]) / denominator;
  }
  for (int i = count - 1; i >= 0; --i) {
    const float* sample = in + size_t(i) * kDericheLanes;
    float* result = out + size_t(i) * outStride;
    for (int k = 0; k < lanes; ++k) {
      const float z0 = m1 * x1[k] + m2 * x2[k] + m3 * x3[k] + m4 * a4[k] - d1 * y1[k] - d2 * y2[k] -
                       d3 * y3[k] - d4 * z4[k];
      result[k] = result[k] + z0;
      a4[k] = x3[k];
      x3[k] = x2[k];
      x2[k] = x1[k];
      x1[k] = sample[k];
      z4[k] = y3[k];
      y3[k] = y2[k];
      y2[k] = y1[k];
      y1[k] = z0;
    }
  }
}

using DericheLanes = void (*)(const float*, float*, size_t, int, int, const float*, const float*,
                              const float*);

template <bool Full>
void dericheLanesBaseline(const float* in, float* out, size_t outStride, int lanes, int count,
                          const float* n, const float* m, const float* d) {
  dericheLanesOf<Full>(in, out, outStride, lanes, count, n, m, d);
}

// Twice the lanes per instruction; AVX2 alone enables no fused multiply-adds, so every sum is
// the baseline's.
template <bool Full>
__attribute__((target("avx2"))) void dericheLanesAvx2(const float* in, float* out, size_t outStride,
                                                      int lanes, int count, const float* n,
                                                      const float* m, const float* d) {
  dericheLanesOf<Full>(in, out, outStride, lanes, count, n, m, d);
}

void dericheLanes(const float* in, float* out, size_t outStride, int lanes, int count,
                  const float n[5], const float m[5], const float d[5]) {
  static const bool avx2 = DewarpVectorRows::available();
  const DericheLanes run = lanes == kDericheLanes
                               ? (avx2 ? dericheLanesAvx2<true> : dericheLanesBaseline<true>)
                               : (avx2 ? dericheLanesAvx2<false> : dericheLanesBaseline<false>);
  run(in, out, outStride, lanes, count, n, m, d);
}

// The filter down every column, a strip of columns at a time: each strip's input is copied into
// a small buffer that stays in the cache, and the results go straight into the grid.
void dericheColumns(FloatGrid& grid, const float n[5], const float m[5], const float d[5]) {
  const int w = grid.width();
  const int h = grid.height();
  std::vector<float> strip(size_t(h) * kDericheLanes);
  for (int x0 = 0; x0 < w; x0 += kDericheLanes) {
    const int lanes = std::min(kDericheLanes, w - x0);
    for (int y = 0; y < h; ++y) {
      const float* row = grid.data() + size_t(y) * size_t(w) + size_t(x0);
      float* lane = strip.data() + size_t(y) * kDericheLanes;
      // A full strip's row at a fixed length goes inline, not through a library call per row.
      if (lanes == kDericheLanes) {
        std::memcpy(lane, row, sizeof(float) * kDericheLanes);
      } else {
        std::copy(row, row + lanes, lane);
      }
    }
    dericheLanes(strip.data(), grid.data() + x0, size_t(w), lanes, h, n, m, d);
  }
}

// Copies a rows x columns block from src (rows srcStride floats apart) into dst turned over:
// element (r, c) goes to dst[c * dstStride + r]. Whole 4 x 4 tiles go through SSE registers.
void dericheTranspose(const float* src, size_t srcStride, float* dst, size_t dstStride, int rows,
                      int columns) {
  const int tileRows = rows & ~3;
  const int tileColumns = columns & ~3;
  for (int r = 0; r < tileRows; r += 4) {
    const float* in = src + size_t(r) * srcStride;
    for (int c = 0; c < tileColumns; c += 4) {
      __m128 row0 = _mm_loadu_ps(in + c);
      __m128 row1 = _mm_loadu_ps(in + srcStride + c);
      __m128 row2 = _mm_loadu_ps(in + 2 * srcStride + c);
      __m128 row3 = _mm_loadu_ps(in + 3 * srcStride + c);
      _MM_TRANSPOSE4_PS(row0, row1, row2, row3);
      float* out = dst + size_t(c) * dstStride + size_t(r);
      _mm_storeu_ps(out, row0);
      _mm_storeu_ps(out + dstStride, row1);
      _mm_storeu_ps(out + 2 * dstStride, row2);
      _mm_storeu_ps(out + 3 * dstStride, row3);
    }
  }
  for (int r = 0; r < rows; ++r) {
    const float* in = src + size_t(r) * srcStride;
    for (int c = r < tileRows ? tileColumns : 0; c < columns; ++c) {
      dst[size_t(c) * dstStride + size_t(r)] = in[c];
    }
  }
}

// The filter along every row, a block of rows at a time, turned into lanes and back.
void dericheRows(FloatGrid& grid, const float n[5], const float m[5], const float d[5]) {
  const int w = grid.width();
  const int h = grid.height();
  std::vector<float> lanesIn(size_t(w) * kDericheLanes);
  std::vector<float> lanesOut(size_t(w) * kDericheLanes);
  for (int y0 = 0; y0 < h; y0 += kDericheLanes) {
    const int lanes = std::min(kDericheLanes, h - y0);
    float* rows = grid.data() + size_t(y0) * size_t(w);
    dericheTranspose(rows, size_t(w), lanesIn.data(), kDericheLanes, lanes, w);
    dericheLanes(lanesIn.data(), lanesOut.data(), kDericheLanes, lanes, w, n, m, d);
    dericheTranspose(lanesOut.data(), kDericheLanes, rows, size_t(w), w, lanes);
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
  imageproc::calcGaussDericheCoefficients(n, m, d, dAnti, bn, bm, sigmaY);
  dericheColumns(grid, n, m, d);
  imageproc::calcGaussDericheCoefficients(n, m, d, dAnti, bn, bm, sigmaX);
  dericheRows(grid, n, m, d);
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
