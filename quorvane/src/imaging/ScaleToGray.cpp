#include "imaging/ScaleToGray.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace imageproc {

namespace {

// Positions are in 1/32 source pixel: pixel p >> 5, fraction p & 31.
constexpr int kSubpixels = 32;

GrayImage blockMean(const GrayImage& src, QSize dstSize) {
  const int bw = src.width() / dstSize.width();
  const int bh = src.height() / dstSize.height();
  const uint64_t area = uint64_t(bw) * uint64_t(bh);
  GrayImage dst(dstSize);
  std::vector<uint64_t> sums(dstSize.width());
  for (int dy = 0; dy < dstSize.height(); ++dy) {
    std::fill(sums.begin(), sums.end(), 0);
    for (int sy = dy * bh; sy < (dy + 1) * bh; ++sy) {
      const uint8_t* in = src.data() + sy * src.stride();
      for (int dx = 0; dx < dstSize.width(); ++dx) {
        for (int i = 0; i < bw; ++i) {
          sums[dx] += in[dx * bw + i];
        }
      }
    }
    uint8_t* out = dst.data() + dy * dst.stride();
    for (int dx = 0; dx < dstSize.width(); ++dx) {
      out[dx] = uint8_t((sums[dx] + area / 2) / area);
    }
  }
  return dst;
}

GrayImage replicate(const GrayImage& src, QSize dstSize) {
  const int fx = dstSize.width() / src.width();
  const int fy = dstSize.height() / src.height();
  GrayImage dst(dstSize);
  for (int dy = 0; dy < dstSize.height(); ++dy) {
    const uint8_t* in = src.data() + (dy / fy) * src.stride();
    uint8_t* out = dst.data() + dy * dst.stride();
    for (int dx = 0; dx < dstSize.width(); ++dx) {
      out[dx] = in[dx / fx];
    }
  }
  return dst;
}

// Step of the bilinear enlargement, lowered until the last destination pixel still has its
// right (lower) neighbour inside the source. A one-pixel source keeps every position at 0.
std::vector<int> bilinearPositions(int srcLength, int dstLength) {
  int numerator = kSubpixels * srcLength;
  double step = double(numerator) / dstLength;
  while (numerator > 0 && (int((dstLength - 1) * step) >> 5) + 1 >= srcLength) {
    --numerator;
    step = double(numerator) / dstLength;
  }
  std::vector<int> positions(dstLength);
  for (int k = 0; k < dstLength; ++k) {
    positions[k] = int(k * step);
  }
  return positions;
}

GrayImage bilinear(const GrayImage& src, QSize dstSize) {
  const std::vector<int> xs = bilinearPositions(src.width(), dstSize.width());
  const std::vector<int> ys = bilinearPositions(src.height(), dstSize.height());
  const int lastX = src.width() - 1;
  const int lastY = src.height() - 1;
  GrayImage dst(dstSize);
  for (int dy = 0; dy < dstSize.height(); ++dy) {
    const int sy = ys[dy] >> 5;
    const int fy = ys[dy] & 31;
    const uint8_t* top = src.data() + sy * src.stride();
    const uint8_t* bottom = src.data() + std::min(sy + 1, lastY) * src.stride();
    uint8_t* out = dst.data() + dy * dst.stride();
    for (int dx = 0; dx < dstSize.width(); ++dx) {
      const int sx = xs[dx] >> 5;
      const int fx = xs[dx] & 31;
      const int right = std::min(sx + 1, lastX);
      const unsigned a = top[sx], b = top[right], c = bottom[sx], d = bottom[right];
      out[dx] = uint8_t(
          ((32 - fy) * (a * (32 - fx) + b * fx) + fy * (c * (32 - fx) + d * fx) + 512) >> 10);
    }
  }
  return dst;
}

// The source pixels one destination pixel covers along an axis, with their covered lengths.
struct ScaleFootprint {
  int first = 0;
  std::vector<uint32_t> weights;
  uint32_t total = 0;
};

std::vector<ScaleFootprint> areaFootprints(int srcLength, int dstLength) {
  int numerator = kSubpixels * srcLength;
  double step = double(numerator) / dstLength;
  while (numerator > 0 && ((int(dstLength * step) - 1) >> 5) >= srcLength) {
    --numerator;
    step = double(numerator) / dstLength;
  }
  std::vector<ScaleFootprint> footprints(dstLength);
  for (int k = 0; k < dstLength; ++k) {
    const int begin = int(k * step);
    const int end = int((k + 1) * step);
    ScaleFootprint& f = footprints[k];
    if (end <= begin) {
      // Narrower than 1/32 pixel: the pixel it lies in.
      f.first = std::min(begin >> 5, srcLength - 1);
      f.weights = {1};
      f.total = 1;
      continue;
    }
    f.first = begin >> 5;
    for (int pixel = f.first; pixel <= (end - 1) >> 5; ++pixel) {
      const int from = std::max(begin, pixel * kSubpixels);
      const int to = std::min(end, (pixel + 1) * kSubpixels);
      f.weights.push_back(uint32_t(to - from));
      f.total += uint32_t(to - from);
    }
  }
  return footprints;
}

// Separable: a destination row first sums its source rows down each source column, weighted,
// then each pixel sums its columns of that row. Integer sums, so the order changes no value.
GrayImage areaMean(const GrayImage& src, QSize dstSize) {
  const std::vector<ScaleFootprint> xs = areaFootprints(src.width(), dstSize.width());
  const std::vector<ScaleFootprint> ys = areaFootprints(src.height(), dstSize.height());
  GrayImage dst(dstSize);
  const int sw = src.width();
  std::vector<uint64_t> columns(static_cast<size_t>(sw));
  for (int dy = 0; dy < dstSize.height(); ++dy) {
    const ScaleFootprint& fy = ys[dy];
    std::fill(columns.begin(), columns.end(), 0);
    for (size_t j = 0; j < fy.weights.size(); ++j) {
      const uint8_t* in = src.data() + (fy.first + int(j)) * src.stride();
      const uint64_t weight = fy.weights[j];
      uint64_t* column = columns.data();
      for (int sx = 0; sx < sw; ++sx) {
        column[sx] += weight * in[sx];
      }
    }
    uint8_t* out = dst.data() + dy * dst.stride();
    for (int dx = 0; dx < dstSize.width(); ++dx) {
      const ScaleFootprint& fx = xs[dx];
      const uint64_t* column = columns.data() + fx.first;
      uint64_t sum = 0;
      for (size_t i = 0; i < fx.weights.size(); ++i) {
        sum += uint64_t(fx.weights[i]) * column[i];
      }
      const uint64_t area = uint64_t(fx.total) * fy.total;
      out[dx] = uint8_t((sum + area / 2) / area);
    }
  }
  return dst;
}

}  // namespace

GrayImage scaleToGray(const GrayImage& src, const QSize& dstSize) {
  if (src.isNull()) {
    return src;
  }
  if (!dstSize.isValid()) {
    throw std::invalid_argument("scaleToGray: dstSize is invalid");
  }
  if (dstSize.isEmpty()) {
    return GrayImage();
  }
  const int sw = src.width(), sh = src.height();
  const int dw = dstSize.width(), dh = dstSize.height();
  if (sw == dw && sh == dh) {
    return src;
  }
  if (sw % dw == 0 && sh % dh == 0) {
    return blockMean(src, dstSize);
  }
  if (dw % sw == 0 && dh % sh == 0) {
    return replicate(src, dstSize);
  }
  if (sw < dw && sh < dh) {
    return bilinear(src, dstSize);
  }
  return areaMean(src, dstSize);
}

}  // namespace imageproc
