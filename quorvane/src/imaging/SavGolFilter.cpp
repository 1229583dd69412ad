#include "imaging/SavGolFilter.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "imaging/SavGolKernel.h"

namespace imageproc {

namespace {

// Kernel value over the window whose top-left source pixel is line[0].
uint8_t applyKernel(const SavGolKernel& kernel, const uint8_t* topLeft, ptrdiff_t stride) {
  float sum = 0.5f;
  const float* weights = kernel.data();
  for (int y = 0; y < kernel.height(); ++y) {
    const uint8_t* line = topLeft + y * stride;
    for (int x = 0; x < kernel.width(); ++x) {
      sum += *weights++ * float(line[x]);
    }
  }
  return uint8_t(std::clamp(int(sum), 0, 255));
}

}  // namespace

GrayImage savGolFilter(const QImage& src, const QSize& windowSize, int horDegree, int vertDegree) {
  if (horDegree < 0 || vertDegree < 0) {
    throw std::invalid_argument("savGolFilter: invalid polynomial degree");
  }
  if (windowSize.isEmpty()) {
    throw std::invalid_argument("savGolFilter: invalid window size");
  }
  if (int64_t(windowSize.width()) * windowSize.height() <
      (int64_t(horDegree) + 1) * (int64_t(vertDegree) + 1)) {
    throw std::invalid_argument("savGolFilter: order is too big for that window");
  }
  const GrayImage gray(src);
  const int w = gray.width();
  const int h = gray.height();
  const int W = windowSize.width();
  const int H = windowSize.height();
  if (w < W || h < H) {
    return gray;
  }
  // A degree at or above the window's extent in its direction cannot be fitted (the powers
  // are dependent over so few positions); degree extent - 1 already interpolates exactly, so
  // it is the same least-squares fit.
  horDegree = std::min(horDegree, W - 1);
  vertDegree = std::min(vertDegree, H - 1);
  const int left = W / 2;
  const int right = W - left - 1;
  const int top = H / 2;
  const int bottom = H - top - 1;
  GrayImage result(gray.size());
  const uint8_t* in = gray.data();
  const ptrdiff_t inStride = gray.stride();
  uint8_t* out = result.data();
  const ptrdiff_t outStride = result.stride();

  // Window start and key position along one axis for position p of n, window L.
  auto place = [](int p, int n, int length, int before, int after, int* start, int* key) {
    if (p < before) {
      *start = 0;
      *key = p;
    } else if (p >= n - after) {
      *start = n - length;
      *key = p - (n - length);
    } else {
      *start = p - before;
      *key = before;
    }
  };

  // Border pixels: the two-dimensional kernel, re-targeted only when the key point changes.
  SavGolKernel kernel(windowSize, QPoint(left, top), horDegree, vertDegree);
  QPoint currentKey(left, top);
  auto borderPixel = [&](int x, int y) {
    int x0, kx, y0, ky;
    place(x, w, W, left, right, &x0, &kx);
    place(y, h, H, top, bottom, &y0, &ky);
    const QPoint key(kx, ky);
    if (key != currentKey) {
      kernel.kernelForKeyPoint(key);
      currentKey = key;
    }
    out[y * outStride + x] = applyKernel(kernel, in + y0 * inStride + x0, inStride);
  };
  for (int y = 0; y < h; ++y) {
    const bool band = y < top || y >= h - bottom;
    for (int x = 0; x < w; ++x) {
      if (band || x < left || x >= w - right) {
        borderPixel(x, y);
      }
    }
  }

  // Interior: the tensor-product fit separates into a row pass and a column pass.
  const SavGolKernel horizontal(QSize(W, 1), QPoint(left, 0), horDegree, 0);
  const SavGolKernel vertical(QSize(1, H), QPoint(0, top), 0, vertDegree);
  const int interior = w - W + 1;
  const size_t bufferStride = (size_t(interior) + 3) & ~size_t(3);
  std::vector<float> buffer(bufferStride * size_t(h));
  for (int y = 0; y < h; ++y) {
    const uint8_t* line = in + y * inStride;
    float* row = &buffer[size_t(y) * bufferStride];
    for (int i = 0; i < interior; ++i) {
      float sum = 0.0f;
      for (int k = 0; k < W; ++k) {
        sum += horizontal[size_t(k)] * float(line[i + k]);
      }
      row[i] = sum;
    }
  }
  std::vector<float> sums(static_cast<size_t>(interior));
  for (int y = top; y < h - bottom; ++y) {
    std::fill(sums.begin(), sums.end(), 0.0f);
    for (int k = 0; k < H; ++k) {
      const float weight = vertical[size_t(k)];
      const float* __restrict row = &buffer[size_t(y - top + k) * bufferStride];
      float* __restrict s = sums.data();
      for (int i = 0; i < interior; ++i) {
        s[i] += weight * row[i];
      }
    }
    uint8_t* line = out + y * outStride + left;
    for (int i = 0; i < interior; ++i) {
      line[i] = uint8_t(std::clamp(int(sums[size_t(i)]), 0, 255));
    }
  }
  return result;
}

}  // namespace imageproc
