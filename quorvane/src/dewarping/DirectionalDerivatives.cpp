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

// dx * Sobel-x + dy * Sobel-y of src into dst (a different grid), edges replicated.
void sobelAlongInto(const FloatGrid& src, float dx, float dy, FloatGrid& dst) {
  const int w = src.width();
  const int h = src.height();
  std::vector<float> smoothedDown(static_cast<size_t>(w));
  std::vector<float> smoothedAbove(static_cast<size_t>(w));
  std::vector<float> smoothedBelow(static_cast<size_t>(w));
  auto smoothAcross = [&](int y, std::vector<float>& out) {
    const float* row = src.data() + size_t(y) * size_t(w);
    for (int x = 0; x < w; ++x) {
      out[size_t(x)] = row[std::max(x - 1, 0)] + 2 * row[x] + row[std::min(x + 1, w - 1)];
    }
  };
  for (int y = 0; y < h; ++y) {
    const float* above = src.data() + size_t(std::max(y - 1, 0)) * size_t(w);
    const float* centre = src.data() + size_t(y) * size_t(w);
    const float* below = src.data() + size_t(std::min(y + 1, h - 1)) * size_t(w);
    for (int x = 0; x < w; ++x) {
      smoothedDown[size_t(x)] = above[x] + 2 * centre[x] + below[x];
    }
    smoothAcross(std::max(y - 1, 0), smoothedAbove);
    smoothAcross(std::min(y + 1, h - 1), smoothedBelow);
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

}  // namespace

void TextLineFinder::firstDerivativeAlong(const QImage& grayImage, const QPointF& direction,
                                          FloatGrid& result) {
  const int w = grayImage.width();
  const int h = grayImage.height();
  FloatGrid levels(w, h);
  const float scale = 1.0f / 2040.0f;
  for (int y = 0; y < h; ++y) {
    const uint8_t* line = grayImage.constScanLine(y);
    float* out = levels.data() + size_t(y) * size_t(w);
    for (int x = 0; x < w; ++x) {
      out[x] = float(line[x]) * scale;
    }
  }
  sobelAlongInto(levels, float(direction.x()), float(direction.y()), result);
}

void TextLineFinder::secondDerivativeAlong(FloatGrid& grid, const QPointF& direction,
                                           FloatGrid& work) {
  std::copy(grid.data(), grid.data() + size_t(grid.width()) * size_t(grid.height()), work.data());
  sobelAlongInto(work, float(direction.x()), float(direction.y()), grid);
}

void TextLineFinder::recursiveGaussianBlur(FloatGrid& grid, float sigmaX, float sigmaY) {
  float n[5], m[5], d[5], dAnti[5], bn[5], bm[5];
  std::vector<float> scratch;
  const int w = grid.width();
  const int h = grid.height();
  imageproc::calcGaussDericheCoefficients(n, m, d, dAnti, bn, bm, sigmaY);
  for (int x = 0; x < w; ++x) {
    dericheLine(grid.data() + x, h, w, n, m, d, scratch);
  }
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
