// The pixel arithmetic of the raster dewarper's variants and the resampling of one box, shared
// by its scalar and vector rows.
#pragma once

#include <QColor>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dewarping {

// (sum + total / 2) / total. An ordinary pixel's box is a few thousand units, so the quotient
// mostly fits 32-bit division, several times faster than the 64-bit one.
inline uint64_t dewarpRoundedQuotient(uint64_t sum, uint64_t total) {
  const uint64_t numerator = sum + total / 2;
  if (numerator <= UINT32_MAX) {
    return uint32_t(numerator) / uint32_t(total);
  }
  return numerator / total;
}

// (n + d / 2) / d for the small sums of a box of at most 2 x 2 pixels (n below 2^20, d at most
// 4096): the quotient lies at least 1/d from the next integer, far more than the float
// division's error, so truncating it is exact.
inline uint32_t dewarpSmallQuotient(uint32_t n, uint32_t d) {
  return uint32_t(float(n + d / 2) / float(d));
}

// The same for alpha-weighted sums below 2^30 in double precision.
inline uint32_t dewarpWeightedQuotient(uint32_t n, uint32_t d) {
  return uint32_t(double(n + d / 2) / double(d));
}

// One row of vertices, the coordinates in separate arrays so that the loops over them
// vectorise.
struct DewarpVertexRow {
  explicit DewarpVertexRow(size_t count) : x(count), y(count) {}
  std::vector<float> x;
  std::vector<float> y;
};

// Pixel arithmetic of the grey variant.
struct DewarpGrayPixel {
  using Pixel = uint8_t;
  struct Sum {
    uint64_t v = 0;
  };
  static void add(Sum& s, Pixel p, uint64_t w) { s.v += w * p; }
  static Pixel finish(const Sum& s, uint64_t outside, Pixel bg, uint64_t total) {
    return Pixel(dewarpRoundedQuotient(s.v + outside * bg, total));
  }
  static Pixel finish2x2(Pixel p00, Pixel p10, Pixel p01, Pixel p11, uint32_t wx0, uint32_t wx1,
                         uint32_t wy0, uint32_t wy1, uint32_t total) {
    const uint32_t sum = wy0 * (wx0 * p00 + wx1 * p10) + wy1 * (wx0 * p01 + wx1 * p11);
    return Pixel(dewarpSmallQuotient(sum, total));
  }
};

// Pixel arithmetic of the opaque colour variant.
struct DewarpRgbPixel {
  using Pixel = uint32_t;
  struct Sum {
    uint64_t r = 0, g = 0, b = 0;
  };
  static void add(Sum& s, Pixel p, uint64_t w) {
    s.r += w * qRed(p);
    s.g += w * qGreen(p);
    s.b += w * qBlue(p);
  }
  static Pixel finish(const Sum& s, uint64_t outside, Pixel bg, uint64_t total) {
    return qRgb(int(dewarpRoundedQuotient(s.r + outside * qRed(bg), total)),
                int(dewarpRoundedQuotient(s.g + outside * qGreen(bg), total)),
                int(dewarpRoundedQuotient(s.b + outside * qBlue(bg), total)));
  }
  static Pixel finish2x2(Pixel p00, Pixel p10, Pixel p01, Pixel p11, uint32_t wx0, uint32_t wx1,
                         uint32_t wy0, uint32_t wy1, uint32_t total) {
    const uint32_t w00 = wx0 * wy0, w10 = wx1 * wy0, w01 = wx0 * wy1, w11 = wx1 * wy1;
    auto channel = [&](int shift) {
      const uint32_t sum = w00 * ((p00 >> shift) & 0xff) + w10 * ((p10 >> shift) & 0xff) +
                           w01 * ((p01 >> shift) & 0xff) + w11 * ((p11 >> shift) & 0xff);
      return dewarpSmallQuotient(sum, total);
    };
    return qRgb(int(channel(16)), int(channel(8)), int(channel(0)));
  }
};

// Alpha-weighted: a transparent pixel's colour does not count.
struct DewarpArgbPixel {
  using Pixel = uint32_t;
  struct Sum {
    uint64_t a = 0, r = 0, g = 0, b = 0;
  };
  static void add(Sum& s, Pixel p, uint64_t w) {
    const uint64_t wa = w * uint64_t(qAlpha(p));
    s.a += wa;
    s.r += wa * qRed(p);
    s.g += wa * qGreen(p);
    s.b += wa * qBlue(p);
  }
  static Pixel finish(const Sum& s, uint64_t outside, Pixel bg, uint64_t total) {
    const uint64_t outsideA = outside * uint64_t(qAlpha(bg));
    const uint64_t a = s.a + outsideA;
    if (a == 0) {
      return 0;
    }
    return qRgba(int(dewarpRoundedQuotient(s.r + outsideA * qRed(bg), a)),
                 int(dewarpRoundedQuotient(s.g + outsideA * qGreen(bg), a)),
                 int(dewarpRoundedQuotient(s.b + outsideA * qBlue(bg), a)),
                 int(dewarpRoundedQuotient(a, total)));
  }
  static Pixel finish2x2(Pixel p00, Pixel p10, Pixel p01, Pixel p11, uint32_t wx0, uint32_t wx1,
                         uint32_t wy0, uint32_t wy1, uint32_t total) {
    const uint32_t w00 = wx0 * wy0 * uint32_t(qAlpha(p00)), w10 = wx1 * wy0 * uint32_t(qAlpha(p10));
    const uint32_t w01 = wx0 * wy1 * uint32_t(qAlpha(p01)), w11 = wx1 * wy1 * uint32_t(qAlpha(p11));
    const uint32_t a = w00 + w10 + w01 + w11;
    if (a == 0) {
      return 0;
    }
    auto channel = [&](int shift) {
      const uint32_t sum = w00 * ((p00 >> shift) & 0xff) + w10 * ((p10 >> shift) & 0xff) +
                           w01 * ((p01 >> shift) & 0xff) + w11 * ((p11 >> shift) & 0xff);
      return dewarpWeightedQuotient(sum, a);
    };
    return qRgba(int(channel(16)), int(channel(8)), int(channel(0)),
                 int(dewarpWeightedQuotient(a, total)));
  }
};

template <typename Traits>
struct DewarpTarget {
  using Pixel = typename Traits::Pixel;
  const uint8_t* srcData;
  int srcStride;
  int srcWidth;
  int srcHeight;
  uint8_t* dstData;
  int dstStride;
  Pixel background;

  Pixel srcPixel(int c, int r) const {
    return reinterpret_cast<const Pixel*>(srcData + ptrdiff_t(r) * srcStride)[c];
  }
  void setPixel(int c, int r, Pixel p) const {
    reinterpret_cast<Pixel*>(dstData + ptrdiff_t(r) * dstStride)[c] = p;
  }
};

// The pixel of the box [x0, x1) x [y0, y1) in 1/32 pixel, not far from the source.
template <typename Traits>
inline typename Traits::Pixel dewarpResamplePixel(const DewarpTarget<Traits>& t, int x0, int x1,
                                                  int y0, int y1) {
  if (y1 < 1 || x1 < 1 || (x0 >> 5) >= t.srcWidth || (y0 >> 5) >= t.srcHeight) {
    return t.background;
  }
  const int limitX = t.srcWidth * 32;
  const int limitY = t.srcHeight * 32;
  uint64_t outside = 0;
  if (y0 < 0) {
    outside += uint64_t(-y0) * uint64_t(x1 - x0);
    y0 = 0;
  }
  if (y1 > limitY) {
    outside += uint64_t(y1 - limitY) * uint64_t(x1 - x0);
    y1 = limitY;
  }
  if (x0 < 0) {
    outside += uint64_t(-x0) * uint64_t(y1 - y0);
    x0 = 0;
  }
  if (x1 > limitX) {
    outside += uint64_t(x1 - limitX) * uint64_t(y1 - y0);
    x1 = limitX;
  }
  if (x1 <= x0 || y1 <= y0) {
    return t.background;
  }
  const int c0 = x0 >> 5;
  const int c1 = (x1 - 1) >> 5;
  const int r0 = y0 >> 5;
  const int r1 = (y1 - 1) >> 5;
  if (outside == 0 && c1 - c0 <= 1 && r1 - r0 <= 1) {
    if (c0 == c1 && r0 == r1) {
      return t.srcPixel(c0, r0);
    }
    // The common case of a page scaled about 1:1: at most 2 x 2 source pixels, whose weights
    // (at most 64 x 64 units) keep every sum far inside 32 bits.
    const uint32_t wx0 = uint32_t(std::min(x1, 32 * c0 + 32) - x0);
    const uint32_t wx1 = uint32_t(x1 - 32 * c1) * uint32_t(c1 != c0);
    const uint32_t wy0 = uint32_t(std::min(y1, 32 * r0 + 32) - y0);
    const uint32_t wy1 = uint32_t(y1 - 32 * r1) * uint32_t(r1 != r0);
    return Traits::finish2x2(t.srcPixel(c0, r0), t.srcPixel(c1, r0), t.srcPixel(c0, r1),
                             t.srcPixel(c1, r1), wx0, wx1, wy0, wy1,
                             uint32_t(x1 - x0) * uint32_t(y1 - y0));
  }
  typename Traits::Sum sum;
  for (int r = r0; r <= r1; ++r) {
    const uint64_t wy = uint64_t(std::min(y1, 32 * r + 32) - std::max(y0, 32 * r));
    for (int c = c0; c <= c1; ++c) {
      const uint64_t wx = uint64_t(std::min(x1, 32 * c + 32) - std::max(x0, 32 * c));
      Traits::add(sum, t.srcPixel(c, r), wx * wy);
    }
  }
  const uint64_t total = outside + uint64_t(x1 - x0) * uint64_t(y1 - y0);
  return Traits::finish(sum, outside, t.background, total);
}

}  // namespace dewarping
