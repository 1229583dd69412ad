// The derivative, blur and grid-rendering helpers of the text-line finder.

#include <QPainter>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "dewarping/TextLineFinder.h"
#include "imaging/GaussDeriche.h"

namespace dewarping {

namespace {

// dx * Sobel-x + dy * Sobel-y of a w x h field into dst, edges replicated; rowOf(y) gives row
// y of the field and must stay valid while rows y - 1 to y + 1 are in use.
template <typename RowOf>
void sobelAlongInto(int w, int h, RowOf rowOf, float dx, float dy, FloatGrid& dst) {
  std::vector<float> smoothedDown(static_cast<size_t>(w));
  std::vector<float> smoothedAbove(static_cast<size_t>(w));
  std::vector<float> smoothedBelow(static_cast<size_t>(w));
  auto smoothAcross = [w](const float* row, std::vector<float>& out) {
    for (int x = 0; x < w; ++x) {
      out[size_t(x)] = row[std::max(x - 1, 0)] + 2 * row[x] + row[std::min(x + 1, w - 1)];
    }
  };
  for (int y = 0; y < h; ++y) {
    const float* above = rowOf(std::max(y - 1, 0));
    const float* centre = rowOf(y);
    const float* below = rowOf(std::min(y + 1, h - 1));
    for (int x = 0; x < w; ++x) {
      smoothedDown[size_t(x)] = above[x] + 2 * centre[x] + below[x];
    }
    smoothAcross(above, smoothedAbove);
    smoothAcross(below, smoothedBelow);
    float* out = dst.data() + size_t(y) * size_t(w);
    for (int x = 0; x < w; ++x) {
      const float gx = smoothedDown[size_t(std::min(x + 1, w - 1))] -
                       smoothedDown[size_t(std::max(x - 1, 0))];
      const float gy = smoothedBelow[size_t(x)] - smoothedAbove[size_t(x)];
      out[x] = dx * gx + dy * gy;
    }
  }
}

// One causal and one anti-causal pass over `count` samples `step` apart, summed; samples
// beyond either end repeat the end sample.
void dericheLine(float* data, int count, ptrdiff_t step, const float n[5], const float m[5],
                 const float d[5], std::vector<float>& causal) {
  if (count <= 0) {
    return;
  }
  causal.resize(size_t(count));
  // Before the first sample the input and the output are at their steady state.
  const float denominator = 1 + d[1] + d[2] + d[3] + d[4];
  const float first = data[0];
  float x1 = first, x2 = first, x3 = first;
  float y1 = first * (n[0] + n[1] + n[2] + n[3]) / denominator;
  float y2 = y1, y3 = y1, y4 = y1;
  for (int i = 0; i < count; ++i) {
    const float x0 = data[ptrdiff_t(i) * step];
    const float y0 = n[0] * x0 + n[1] * x1 + n[2] * x2 + n[3] * x3 - d[1] * y1 - d[2] * y2 -
                     d[3] * y3 - d[4] * y4;
    causal[size_t(i)] = y0;
    x3 = x2;
    x2 = x1;
    x1 = x0;
    y4 = y3;
    y3 = y2;
    y2 = y1;
    y1 = y0;
  }
  const float last = data[ptrdiff_t(count - 1) * step];
  float a1 = last, a2 = last, a3 = last, a4 = last;
  float z1 = last * (m[1] + m[2] + m[3] + m[4]) / denominator, z2 = z1, z3 = z1, z4 = z1;
  for (int i = count - 1; i >= 0; --i) {
    const float z0 = m[1] * a1 + m[2] * a2 + m[3] * a3 + m[4] * a4 - d[1] * z1 - d[2] * z2 -
                     d[3] * z3 - d[4] * z4;
    const float x0 = data[ptrdiff_t(i) * step];
    data[ptrdiff_t(i) * step] = causal[size_t(i)] + z0;
    a4 = a3;
    a3 = a2;
    a2 = a1;
    a1 = x0;
    z4 = z3;
    z3 = z2;
    z2 = z1;
    z1 = z0;
  }
}

// dericheLine down every column at once, row by row: the same arithmetic per column, but the
// grid is read along its rows and the inner loops vectorise.
void dericheColumns(FloatGrid& grid, const float n[5], const float m[5], const float d[5]) {
  const size_t w = size_t(grid.width());
  const int h = grid.height();
  const float denominator = 1 + d[1] + d[2] + d[3] + d[4];
  const FloatGrid input = grid;
  std::vector<float> state(w * 7);
  float* __restrict x1 = state.data();
  float* __restrict x2 = x1 + w;
  float* __restrict x3 = x2 + w;
  float* __restrict y1 = x3 + w;
  float* __restrict y2 = y1 + w;
  float* __restrict y3 = y2 + w;
  float* __restrict y4 = y3 + w;
  const float* first = input.data();
  for (size_t x = 0; x < w; ++x) {
    x1[x] = x2[x] = x3[x] = first[x];
    y1[x] = y2[x] = y3[x] = y4[x] = first[x] * (n[0] + n[1] + n[2] + n[3]) / denominator;
  }
  for (int row = 0; row < h; ++row) {
    const float* __restrict in = input.data() + size_t(row) * w;
    float* __restrict out = grid.data() + size_t(row) * w;
    for (size_t x = 0; x < w; ++x) {
      const float x0 = in[x];
      const float y0 = n[0] * x0 + n[1] * x1[x] + n[2] * x2[x] + n[3] * x3[x] - d[1] * y1[x] -
                       d[2] * y2[x] - d[3] * y3[x] - d[4] * y4[x];
      out[x] = y0;
      x3[x] = x2[x];
      x2[x] = x1[x];
      x1[x] = x0;
      y4[x] = y3[x];
      y3[x] = y2[x];
      y2[x] = y1[x];
      y1[x] = y0;
    }
  }
  // The anti-causal pass: inputs a1..a3 reuse x1..x3, outputs z1..z3 reuse y1..y3.
  std::vector<float> extra(w * 2);
  float* __restrict a4 = extra.data();
  float* __restrict z4 = a4 + w;
  const float* last = input.data() + size_t(h - 1) * w;
  for (size_t x = 0; x < w; ++x) {
    x1[x] = x2[x] = x3[x] = a4[x] = last[x];
    y1[x] = y2[x] = y3[x] = z4[x] = last[x] * (m[1] + m[2] + m[3] + m[4]) / denominator;
  }
  for (int row = h - 1; row >= 0; --row) {
    const float* __restrict in = input.data() + size_t(row) * w;
    float* __restrict out = grid.data() + size_t(row) * w;
    for (size_t x = 0; x < w; ++x) {
      const float z0 = m[1] * x1[x] + m[2] * x2[x] + m[3] * x3[x] + m[4] * a4[x] - d[1] * y1[x] -
                       d[2] * y2[x] - d[3] * y3[x] - d[4] * z4[x];
      out[x] = out[x] + z0;
      a4[x] = x3[x];
      x3[x] = x2[x];
      x2[x] = x1[x];
      x1[x] = in[x];
      z4[x] = y3[x];
      y3[x] = y2[x];
      y2[x] = y1[x];
      y1[x] = z0;
    }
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
  std::copy(grid.data(), grid.data() + size_t(grid.width()) * size_t(grid.height()), work.data());
  const float* values = work.data();
  const int w = grid.width();
  sobelAlongInto(
      w, grid.height(), [values, w](int y) { return values + size_t(y) * size_t(w); },
      float(direction.x()), float(direction.y()), grid);
}

void TextLineFinder::recursiveGaussianBlur(FloatGrid& grid, float sigmaX, float sigmaY) {
  float n[5], m[5], d[5], dAnti[5], bn[5], bm[5];
  std::vector<float> scratch;
  const int w = grid.width();
  const int h = grid.height();
  if (w <= 0 || h <= 0) {
    return;
  }
  imageproc::calcGaussDericheCoefficients(n, m, d, dAnti, bn, bm, sigmaY);
  dericheColumns(grid, n, m, d);
  imageproc::calcGaussDericheCoefficients(n, m, d, dAnti, bn, bm, sigmaX);
  for (int y = 0; y < h; ++y) {
    dericheLine(grid.data() + size_t(y) * size_t(w), w, 1, n, m, d, scratch);
  }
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
