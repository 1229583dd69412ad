#include "dewarping/RasterDewarper.h"

#include <QPointF>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "imaging/GrayImage.h"
#include "imaging/HugePages.h"

namespace dewarping {

namespace {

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

// The fixed-point source boxes of one output row, as separate arrays so that the loops that
// fill them vectorise.
struct DewarpRowBoxes {
  explicit DewarpRowBoxes(size_t width)
      : minX(width), maxX(width), minY(width), maxY(width), nonFinite(width), x0(width),
        x1(width), y0(width), y1(width), far(width) {}
  std::vector<float> minX;
  std::vector<float> maxX;
  std::vector<float> minY;
  std::vector<float> maxY;
  std::vector<float> nonFinite;  // 0, or NaN when a corner is not finite
  std::vector<int32_t> x0;
  std::vector<int32_t> x1;
  std::vector<int32_t> y0;
  std::vector<int32_t> y1;
  // Out of reach of the source, or a corner that is not finite: the background.
  std::vector<int32_t> far;
};

// The grey rows' scratch: which boxes lie inside the source within 2 x 2 pixels, and the rounded
// quotient's numerator and denominator of each.
struct DewarpGrayRowSums {
  explicit DewarpGrayRowSums(size_t width)
      : quick(width), numerator(width), denominator(width), quotient(width) {}
  std::vector<int32_t> quick;
  std::vector<float> numerator;
  std::vector<float> denominator;
  std::vector<float> quotient;
};

template <typename Traits>
typename Traits::Pixel dewarpResamplePixel(const DewarpTarget<Traits>& t, int x0, int x1, int y0,
                                           int y1) {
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

// numerator / denominator of every box, vectorised; the pointers are parameters for the reason
// below.
void dewarpQuotients(size_t width, const float* __restrict numerator,
                     const float* __restrict denominator, float* __restrict quotient) {
  for (size_t i = 0; i < width; ++i) {
    quotient[i] = numerator[i] / denominator[i];
  }
}

// One grey row in three passes: the sums of the boxes inside the source within 2 x 2 pixels (most
// boxes of a page at about 1:1) without a branch, their quotients in one vectorised loop, then
// the pixels, the other boxes through dewarpResamplePixel. Every pixel is the one
// dewarpResamplePixel gives (a 1 x 1 box's quotient is its pixel).
void dewarpGrayRow(const DewarpTarget<DewarpGrayPixel>& t, const DewarpRowBoxes& boxes,
                   DewarpGrayRowSums& sums, int row) {
  const size_t width = boxes.x0.size();
  const int limitX = t.srcWidth * 32;
  const int limitY = t.srcHeight * 32;
  // What the other boxes read instead of the source.
  const uint8_t blank[1] = {0};
  for (size_t i = 0; i < width; ++i) {
    const int x0 = boxes.x0[i], x1 = boxes.x1[i], y0 = boxes.y0[i], y1 = boxes.y1[i];
    const bool quick = (boxes.far[i] == 0) & (x0 >= 0) & (y0 >= 0) & (x1 <= limitX) &
                       (y1 <= limitY) & (x1 > x0) & (y1 > y0) &
                       (((x1 - 1) >> 5) - (x0 >> 5) <= 1) & (((y1 - 1) >> 5) - (y0 >> 5) <= 1);
    const int qx0 = quick ? x0 : 0, qx1 = quick ? x1 : 1;
    const int qy0 = quick ? y0 : 0, qy1 = quick ? y1 : 1;
    const int c0 = qx0 >> 5, c1 = (qx1 - 1) >> 5;
    const int r0 = qy0 >> 5, r1 = (qy1 - 1) >> 5;
    const uint32_t wx0 = uint32_t(std::min(qx1, 32 * c0 + 32) - qx0);
    const uint32_t wx1 = uint32_t(qx1 - 32 * c1) * uint32_t(c1 != c0);
    const uint32_t wy0 = uint32_t(std::min(qy1, 32 * r0 + 32) - qy0);
    const uint32_t wy1 = uint32_t(qy1 - 32 * r1) * uint32_t(r1 != r0);
    const uint8_t* top = quick ? t.srcData + ptrdiff_t(r0) * t.srcStride : blank;
    const uint8_t* bottom = quick ? t.srcData + ptrdiff_t(r1) * t.srcStride : blank;
    const uint32_t sum = wy0 * (wx0 * top[c0] + wx1 * top[c1]) +
                         wy1 * (wx0 * bottom[c0] + wx1 * bottom[c1]);
    const uint32_t total = uint32_t(qx1 - qx0) * uint32_t(qy1 - qy0);
    sums.quick[i] = quick;
    sums.numerator[i] = float(sum + total / 2);
    sums.denominator[i] = float(total);
  }
  dewarpQuotients(width, sums.numerator.data(), sums.denominator.data(), sums.quotient.data());
  uint8_t* out = t.dstData + ptrdiff_t(row) * t.dstStride;
  for (size_t i = 0; i < width; ++i) {
    out[i] = sums.quick[i] ? uint8_t(uint32_t(sums.quotient[i]))
             : boxes.far[i]
                 ? t.background
                 : dewarpResamplePixel(t, boxes.x0[i], boxes.x1[i], boxes.y0[i], boxes.y1[i]);
  }
}

// The pointers of the two loops below are parameters because GCC honours __restrict there; on
// local pointers it still wants a run-time overlap test for every pair of arrays, gives up at 10
// and leaves the loop scalar.

// The bounding box of each quadrilateral's edge midpoints, in 1/32 pixel, and whether a corner
// is not finite.
void dewarpMidpointBounds(size_t width, const float* __restrict topXs,
                          const float* __restrict topYs, const float* __restrict bottomXs,
                          const float* __restrict bottomYs, float* __restrict minXs,
                          float* __restrict maxXs, float* __restrict minYs, float* __restrict maxYs,
                          float* __restrict nonFinite) {
  for (size_t i = 0; i < width; ++i) {
    const float topX = (topXs[i] + topXs[i + 1]) * 16;
    const float topY = (topYs[i] + topYs[i + 1]) * 16;
    const float rightX = (topXs[i + 1] + bottomXs[i + 1]) * 16;
    const float rightY = (topYs[i + 1] + bottomYs[i + 1]) * 16;
    const float bottomX = (bottomXs[i + 1] + bottomXs[i]) * 16;
    const float bottomY = (bottomYs[i + 1] + bottomYs[i]) * 16;
    const float leftX = (topXs[i] + bottomXs[i]) * 16;
    const float leftY = (topYs[i] + bottomYs[i]) * 16;
    const float minX1 = topX < rightX ? topX : rightX;
    const float minX2 = bottomX < leftX ? bottomX : leftX;
    const float maxX1 = topX > rightX ? topX : rightX;
    const float maxX2 = bottomX > leftX ? bottomX : leftX;
    const float minY1 = topY < rightY ? topY : rightY;
    const float minY2 = bottomY < leftY ? bottomY : leftY;
    const float maxY1 = topY > rightY ? topY : rightY;
    const float maxY2 = bottomY > leftY ? bottomY : leftY;
    minXs[i] = minX1 < minX2 ? minX1 : minX2;
    maxXs[i] = maxX1 > maxX2 ? maxX1 : maxX2;
    minYs[i] = minY1 < minY2 ? minY1 : minY2;
    maxYs[i] = maxY1 > maxY2 ? maxY1 : maxY2;
    // Infinity or NaN anywhere makes a difference NaN.
    const float sumX = topX + rightX + bottomX + leftX;
    const float sumY = topY + rightY + bottomY + leftY;
    nonFinite[i] = (sumX - sumX) + (sumY - sumY);
  }
}

// The bounds widened to whole units, and which boxes are far from the source.
void dewarpUnitBoxes(size_t width, int srcWidth, int srcHeight, const float* __restrict minXs,
                     const float* __restrict maxXs, const float* __restrict minYs,
                     const float* __restrict maxYs, const float* __restrict nonFinite,
                     int32_t* __restrict outX0, int32_t* __restrict outX1,
                     int32_t* __restrict outY0, int32_t* __restrict outY1,
                     int32_t* __restrict outFar) {
  const float low = -320000.0f;
  const float highX = float(srcWidth + 10000) * 32;
  const float highY = float(srcHeight + 10000) * 32;
  for (size_t i = 0; i < width; ++i) {
    float minX = minXs[i];
    float maxX = maxXs[i];
    float minY = minYs[i];
    float maxY = maxYs[i];
    outFar[i] = int32_t(!((nonFinite[i] == 0.0f) & (minX >= low) & (minY >= low) &
                          (maxX <= highX) & (maxY <= highY)));
    // Clamped (NaN to the low end), so that the conversions are defined whatever the mapping
    // gave; such a pixel is far anyway.
    minX = minX >= low ? minX : low;
    minY = minY >= low ? minY : low;
    maxX = maxX >= low ? maxX : low;
    maxY = maxY >= low ? maxY : low;
    minX = minX <= highX ? minX : highX;
    minY = minY <= highY ? minY : highY;
    maxX = maxX <= highX ? maxX : highX;
    maxY = maxY <= highY ? maxY : highY;
    const int32_t fx = int32_t(minX);
    const int32_t cx = int32_t(maxX);
    const int32_t fy = int32_t(minY);
    const int32_t cy = int32_t(maxY);
    outX0[i] = fx - int32_t(float(fx) > minX);
    outX1[i] = cx + int32_t(float(cx) < maxX);
    outY0[i] = fy - int32_t(float(fy) > minY);
    outY1[i] = cy + int32_t(float(cy) < maxY);
  }
}

// The boxes of one output row from its two vertex rows, in 1/32 pixel: the bounding box of the
// quadrilateral's edge midpoints, widened to whole units. Both loops are free of branches, so
// the compiler vectorises them.
void dewarpRowBoxes(const DewarpVertexRow& topRow, const DewarpVertexRow& bottomRow, int srcWidth,
                    int srcHeight, DewarpRowBoxes& boxes) {
  const size_t width = boxes.x0.size();
  dewarpMidpointBounds(width, topRow.x.data(), topRow.y.data(), bottomRow.x.data(),
                       bottomRow.y.data(), boxes.minX.data(), boxes.maxX.data(), boxes.minY.data(),
                       boxes.maxY.data(), boxes.nonFinite.data());
  dewarpUnitBoxes(width, srcWidth, srcHeight, boxes.minX.data(), boxes.maxX.data(),
                  boxes.minY.data(), boxes.maxY.data(), boxes.nonFinite.data(), boxes.x0.data(),
                  boxes.x1.data(), boxes.y0.data(), boxes.y1.data(), boxes.far.data());
}

// The generatrices in single precision, one array per coefficient: vertex = p1 + s (p2 - p1),
// s = (a y + b) / (c y + 1).
struct DewarpColumns {
  explicit DewarpColumns(size_t count)
      : p1x(count), p1y(count), dx(count), dy(count), a(count), b(count), c(count) {}
  std::vector<float> p1x;
  std::vector<float> p1y;
  std::vector<float> dx;
  std::vector<float> dy;
  std::vector<float> a;
  std::vector<float> b;
  std::vector<float> c;
};

// One row of vertices at model height y.
void dewarpVertexRow(size_t count, float y, const float* __restrict p1x,
                     const float* __restrict p1y, const float* __restrict dx,
                     const float* __restrict dy, const float* __restrict a,
                     const float* __restrict b, const float* __restrict c, float* __restrict x,
                     float* __restrict yOut) {
  for (size_t i = 0; i < count; ++i) {
    const float s = (a[i] * y + b[i]) / (c[i] * y + 1);
    x[i] = p1x[i] + s * dx[i];
    yOut[i] = p1y[i] + s * dy[i];
  }
}

template <typename Traits>
void dewarpGridOf(const DewarpTarget<Traits>& t, const QSize& outputSize,
                  const CylindricalMapper& mapper, const QRectF& domain) {
  const int width = outputSize.width();
  const int height = outputSize.height();
  if (width < 0 || height < 0) {
    return;
  }
  // The mapping once per vertex column, walking x in order so the hints stay close.
  CylindricalMapper::Hints hints;
  const double invW = 1.0 / (domain.right() - domain.left());
  const size_t vertexCount = size_t(width) + 1;
  DewarpColumns columns(vertexCount);
  for (size_t i = 0; i < vertexCount; ++i) {
    const GeneratrixLine g = mapper.mapGeneratrix((double(i) - domain.left()) * invW, hints);
    const QPointF d = g.line.p2() - g.line.p1();
    columns.p1x[i] = float(g.line.p1().x());
    columns.p1y[i] = float(g.line.p1().y());
    columns.dx[i] = float(d.x());
    columns.dy[i] = float(d.y());
    columns.a[i] = float(g.yToLineParam.a());
    columns.b[i] = float(g.yToLineParam.b());
    columns.c[i] = float(g.yToLineParam.c());
  }
  // Vertices two rows at a time, so that source and output are both read and written along
  // their rows: a walk down the columns of a 600 dpi page misses the cache on every pixel.
  const float topF = float(domain.top());
  const float invH = float(1.0 / (domain.bottom() - domain.top()));
  DewarpVertexRow previous(vertexCount);
  DewarpVertexRow current(vertexCount);
  DewarpRowBoxes boxes{static_cast<size_t>(width)};
  DewarpGrayRowSums graySums{std::is_same_v<Traits, DewarpGrayPixel> ? size_t(width) : 0};
  for (int j = 0; j <= height; ++j) {
    const float y = (float(j) - topF) * invH;
    dewarpVertexRow(vertexCount, y, columns.p1x.data(), columns.p1y.data(), columns.dx.data(),
                    columns.dy.data(), columns.a.data(), columns.b.data(), columns.c.data(),
                    current.x.data(), current.y.data());
    if (j >= 1) {
      dewarpRowBoxes(previous, current, t.srcWidth, t.srcHeight, boxes);
      if constexpr (std::is_same_v<Traits, DewarpGrayPixel>) {
        dewarpGrayRow(t, boxes, graySums, j - 1);
      } else {
        for (size_t i = 0; i < size_t(width); ++i) {
          t.setPixel(int(i), j - 1,
                     boxes.far[i] ? t.background
                                  : dewarpResamplePixel(t, boxes.x0[i], boxes.x1[i], boxes.y0[i],
                                                        boxes.y1[i]));
        }
      }
    }
    std::swap(previous, current);
  }
}

template <typename Traits>
void dewarpInto(const QImage& source, QImage& output, typename Traits::Pixel background,
                const QSize& outputSize, const CylindricalMapper& mapper, const QRectF& domain) {
  if (output.isNull()) {
    if (!outputSize.isEmpty()) {
      throw std::bad_alloc();
    }
    return;
  }
  const DewarpTarget<Traits> target{
      source.constBits(), int(source.bytesPerLine()), source.width(), source.height(),
      output.bits(),      int(output.bytesPerLine()), background};
  dewarpGridOf(target, outputSize, mapper, domain);
}

// Every pixel is written by the resampling, so the image is not filled first; a page-sized one
// gets huge pages, which saves a page fault per 4 KiB on its first write.
QImage dewarpOutputImage(const QSize& size, QImage::Format format) {
  QImage image(size, format);
  if (!image.isNull()) {
    imageproc::adviseHugePages(image.bits(), size_t(image.sizeInBytes()));
  }
  return image;
}

}  // namespace

QImage RasterDewarper::dewarp(const QImage& source, const QSize& outputSize,
                              const CylindricalMapper& mapper, const QRectF& modelDomain,
                              const QColor& background) {
  if (modelDomain.isEmpty()) {
    throw std::invalid_argument("RasterDewarper: modelDomain is empty.");
  }
  switch (source.format()) {
    case QImage::Format_Invalid:
      return QImage();
    case QImage::Format_Indexed8:
      if (source.isGrayscale()) {
        return dewarpGray(source, outputSize, mapper, modelDomain, background);
      }
      if (source.allGray()) {
        return dewarpGray(imageproc::GrayImage(source).toQImage(), outputSize, mapper, modelDomain,
                          background);
      }
      break;
    case QImage::Format_RGB32:
      return dewarpRgb32(source, outputSize, mapper, modelDomain, background);
    case QImage::Format_ARGB32:
      return dewarpArgb32(source, outputSize, mapper, modelDomain, background);
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
      if (source.allGray()) {
        return dewarpGray(imageproc::GrayImage(source).toQImage(), outputSize, mapper, modelDomain,
                          background);
      }
      break;
    default:
      break;
  }
  if (source.hasAlphaChannel()) {
    return dewarpArgb32(source.convertToFormat(QImage::Format_ARGB32), outputSize, mapper,
                        modelDomain, background);
  }
  return dewarpRgb32(source.convertToFormat(QImage::Format_RGB32), outputSize, mapper, modelDomain,
                     background);
}

QImage RasterDewarper::dewarpArgb32(const QImage& source, const QSize& outputSize,
                                    const CylindricalMapper& mapper, const QRectF& modelDomain,
                                    const QColor& background) {
  QImage output = dewarpOutputImage(outputSize, QImage::Format_ARGB32);
  dewarpInto<DewarpArgbPixel>(source, output, background.rgba(), outputSize, mapper, modelDomain);
  return output;
}

QImage RasterDewarper::dewarpRgb32(const QImage& source, const QSize& outputSize,
                                   const CylindricalMapper& mapper, const QRectF& modelDomain,
                                   const QColor& background) {
  QImage output = dewarpOutputImage(outputSize, QImage::Format_RGB32);
  dewarpInto<DewarpRgbPixel>(source, output, background.rgb(), outputSize, mapper, modelDomain);
  return output;
}

QImage RasterDewarper::dewarpGray(const QImage& source, const QSize& outputSize,
                                  const CylindricalMapper& mapper, const QRectF& modelDomain,
                                  const QColor& background) {
  const QRgb rgb = background.rgb();
  const uint8_t level = uint8_t((11 * qRed(rgb) + 16 * qGreen(rgb) + 5 * qBlue(rgb)) >> 5);
  QImage image = imageproc::GrayImage(outputSize).toQImage();
  dewarpInto<DewarpGrayPixel>(source, image, level, outputSize, mapper, modelDomain);
  return image;
}

}  // namespace dewarping
