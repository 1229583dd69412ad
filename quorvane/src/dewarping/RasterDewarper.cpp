#include "dewarping/RasterDewarper.h"

#include <QPointF>
#include <climits>
#include <cmath>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "dewarping/DewarpPixelTraits.h"
#include "dewarping/DewarpVectorRows.h"
#include "imaging/GrayImage.h"
#include "imaging/HugePages.h"

namespace dewarping {

namespace {

// The fixed-point source boxes of one output row, as separate arrays so that the loops that
// fill them vectorise.
struct DewarpRowBoxes {
  explicit DewarpRowBoxes(size_t width)
      : minX(width),
        maxX(width),
        minY(width),
        maxY(width),
        nonFinite(width),
        x0(width),
        x1(width),
        y0(width),
        y1(width),
        far(width) {}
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
    outFar[i] = int32_t(!((nonFinite[i] == 0.0f) & (minX >= low) & (minY >= low) & (maxX <= highX) &
                          (maxY <= highY)));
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

// The pixels begin .. end - 1 of one output row from its two vertex rows: the boxes in 1/32
// pixel (the bounding box of each quadrilateral's edge midpoints, widened to whole units; both
// loops free of branches, so the compiler vectorises them), then each box's pixel.
template <typename Traits>
void dewarpPixelRange(const DewarpTarget<Traits>& t, const DewarpVertexRow& topRow,
                      const DewarpVertexRow& bottomRow, DewarpRowBoxes& boxes, int row,
                      size_t begin, size_t end) {
  const size_t count = end - begin;
  dewarpMidpointBounds(count, topRow.x.data() + begin, topRow.y.data() + begin,
                       bottomRow.x.data() + begin, bottomRow.y.data() + begin, boxes.minX.data(),
                       boxes.maxX.data(), boxes.minY.data(), boxes.maxY.data(),
                       boxes.nonFinite.data());
  dewarpUnitBoxes(count, t.srcWidth, t.srcHeight, boxes.minX.data(), boxes.maxX.data(),
                  boxes.minY.data(), boxes.maxY.data(), boxes.nonFinite.data(), boxes.x0.data(),
                  boxes.x1.data(), boxes.y0.data(), boxes.y1.data(), boxes.far.data());
  for (size_t k = 0; k < count; ++k) {
    t.setPixel(int(begin + k), row,
               boxes.far[k]
                   ? t.background
                   : dewarpResamplePixel(t, boxes.x0[k], boxes.x1[k], boxes.y0[k], boxes.y1[k]));
  }
}

// One output row: what the vectors take, then the rest.
template <typename Traits>
void dewarpRow(const DewarpTarget<Traits>& t, const DewarpVertexRow& topRow,
               const DewarpVertexRow& bottomRow, DewarpRowBoxes& boxes, int row) {
  const size_t width = boxes.x0.size();
  size_t vectorEnd = 0;
  if constexpr (!std::is_same_v<Traits, DewarpArgbPixel>) {
    constexpr bool gray = std::is_same_v<Traits, DewarpGrayPixel>;
    // The vectors index the source in 32-bit lanes, and read up to 8 bytes at its start.
    const int64_t bytes = int64_t(t.srcStride) * t.srcHeight;
    if (DewarpVectorRows::available() && bytes / (gray ? 1 : 4) <= INT32_MAX && bytes >= 8) {
      vectorEnd = width & ~size_t(7);
      if constexpr (gray) {
        DewarpVectorRows::gray(t, topRow, bottomRow, row, vectorEnd);
      } else {
        DewarpVectorRows::rgb(t, topRow, bottomRow, row, vectorEnd);
      }
    }
  }
  if (vectorEnd < width) {
    dewarpPixelRange(t, topRow, bottomRow, boxes, row, vectorEnd, width);
  }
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
__attribute__((always_inline)) inline void dewarpVertexRowOf(
    size_t count, float y, const float* __restrict p1x, const float* __restrict p1y,
    const float* __restrict dx, const float* __restrict dy, const float* __restrict a,
    const float* __restrict b, const float* __restrict c, float* __restrict x,
    float* __restrict yOut) {
  for (size_t i = 0; i < count; ++i) {
    const float s = (a[i] * y + b[i]) / (c[i] * y + 1);
    x[i] = p1x[i] + s * dx[i];
    yOut[i] = p1y[i] + s * dy[i];
  }
}

void dewarpVertexRowBaseline(size_t count, float y, const float* __restrict p1x,
                             const float* __restrict p1y, const float* __restrict dx,
                             const float* __restrict dy, const float* __restrict a,
                             const float* __restrict b, const float* __restrict c,
                             float* __restrict x, float* __restrict yOut) {
  dewarpVertexRowOf(count, y, p1x, p1y, dx, dy, a, b, c, x, yOut);
}

// Twice the lanes; AVX2 alone enables no fused multiply-adds, so the vertices are the same.
__attribute__((target("avx2"))) void dewarpVertexRowAvx2(
    size_t count, float y, const float* __restrict p1x, const float* __restrict p1y,
    const float* __restrict dx, const float* __restrict dy, const float* __restrict a,
    const float* __restrict b, const float* __restrict c, float* __restrict x,
    float* __restrict yOut) {
  dewarpVertexRowOf(count, y, p1x, p1y, dx, dy, a, b, c, x, yOut);
}

void dewarpVertexRow(const DewarpColumns& columns, float y, DewarpVertexRow& row) {
  const auto rowOf = DewarpVectorRows::available() ? dewarpVertexRowAvx2 : dewarpVertexRowBaseline;
  rowOf(row.x.size(), y, columns.p1x.data(), columns.p1y.data(), columns.dx.data(),
        columns.dy.data(), columns.a.data(), columns.b.data(), columns.c.data(), row.x.data(),
        row.y.data());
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
  for (int j = 0; j <= height; ++j) {
    const float y = (float(j) - topF) * invH;
    dewarpVertexRow(columns, y, current);
    if (j >= 1) {
      dewarpRow(t, previous, current, boxes, j - 1);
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
