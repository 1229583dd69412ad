#include "dewarping/RasterDewarper.h"

#include <QPointF>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "imaging/GrayImage.h"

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

struct DewarpVertex {
  float x;
  float y;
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

template <typename Traits>
typename Traits::Pixel dewarpResamplePixel(const DewarpTarget<Traits>& t, const DewarpVertex& p00,
                                           const DewarpVertex& p10, const DewarpVertex& p11,
                                           const DewarpVertex& p01) {
  const float mx[4] = {(p00.x + p10.x) * 16, (p10.x + p11.x) * 16, (p11.x + p01.x) * 16,
                       (p00.x + p01.x) * 16};
  const float my[4] = {(p00.y + p10.y) * 16, (p10.y + p11.y) * 16, (p11.y + p01.y) * 16,
                       (p00.y + p01.y) * 16};
  const float minX = std::min({mx[0], mx[1], mx[2], mx[3]});
  const float maxX = std::max({mx[0], mx[1], mx[2], mx[3]});
  const float minY = std::min({my[0], my[1], my[2], my[3]});
  const float maxY = std::max({my[0], my[1], my[2], my[3]});
  // Written so that a coordinate that is not finite also counts as far away.
  if (!(minY >= -320000.0f) || !(minX >= -320000.0f) ||
      !(maxY <= float(t.srcHeight + 10000) * 32) || !(maxX <= float(t.srcWidth + 10000) * 32)) {
    return t.background;
  }
  int x0 = int(std::floor(minX));
  int x1 = int(std::ceil(maxX));
  int y0 = int(std::floor(minY));
  int y1 = int(std::ceil(maxY));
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
  if (c0 == c1 && r0 == r1 && outside == 0) {
    return t.srcPixel(c0, r0);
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

// One generatrix in single precision: vertex = p1 + s (p2 - p1), s = (a y + b) / (c y + 1).
struct DewarpColumn {
  float p1x;
  float p1y;
  float dx;
  float dy;
  float a;
  float b;
  float c;
};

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
  std::vector<DewarpColumn> columns(size_t(width) + 1);
  for (int i = 0; i <= width; ++i) {
    const GeneratrixLine g = mapper.mapGeneratrix((i - domain.left()) * invW, hints);
    const QPointF d = g.line.p2() - g.line.p1();
    columns[size_t(i)] = {float(g.line.p1().x()),
                          float(g.line.p1().y()),
                          float(d.x()),
                          float(d.y()),
                          float(g.yToLineParam.a()),
                          float(g.yToLineParam.b()),
                          float(g.yToLineParam.c())};
  }
  // Vertices two rows at a time, so that source and output are both read and written along
  // their rows: a walk down the columns of a 600 dpi page misses the cache on every pixel.
  const float topF = float(domain.top());
  const float invH = float(1.0 / (domain.bottom() - domain.top()));
  std::vector<DewarpVertex> previous(size_t(width) + 1);
  std::vector<DewarpVertex> current(size_t(width) + 1);
  for (int j = 0; j <= height; ++j) {
    const float y = (float(j) - topF) * invH;
    for (int i = 0; i <= width; ++i) {
      const DewarpColumn& col = columns[size_t(i)];
      const float s = (col.a * y + col.b) / (col.c * y + 1);
      current[size_t(i)] = {col.p1x + s * col.dx, col.p1y + s * col.dy};
    }
    if (j >= 1) {
      for (int i = 0; i < width; ++i) {
        t.setPixel(i, j - 1,
                   dewarpResamplePixel(t, previous[size_t(i)], previous[size_t(i) + 1],
                                       current[size_t(i) + 1], current[size_t(i)]));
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
  QImage output(outputSize, QImage::Format_ARGB32);
  output.fill(background.rgba());
  dewarpInto<DewarpArgbPixel>(source, output, background.rgba(), outputSize, mapper, modelDomain);
  return output;
}

QImage RasterDewarper::dewarpRgb32(const QImage& source, const QSize& outputSize,
                                   const CylindricalMapper& mapper, const QRectF& modelDomain,
                                   const QColor& background) {
  QImage output(outputSize, QImage::Format_RGB32);
  output.fill(background.rgb());
  dewarpInto<DewarpRgbPixel>(source, output, background.rgb(), outputSize, mapper, modelDomain);
  return output;
}

QImage RasterDewarper::dewarpGray(const QImage& source, const QSize& outputSize,
                                  const CylindricalMapper& mapper, const QRectF& modelDomain,
                                  const QColor& background) {
  const QRgb rgb = background.rgb();
  const uint8_t level = uint8_t((11 * qRed(rgb) + 16 * qGreen(rgb) + 5 * qBlue(rgb)) >> 5);
  QImage image = imageproc::GrayImage(outputSize).toQImage();
  if (!image.isNull()) {
    image.fill(uint(level));
  }
  dewarpInto<DewarpGrayPixel>(source, image, level, outputSize, mapper, modelDomain);
  return image;
}

}  // namespace dewarping
