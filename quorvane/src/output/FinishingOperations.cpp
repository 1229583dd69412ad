/*
 * Paints the last touches onto a page image: margins, fill zones, transforms and pattern
 * replacement, for bi-level and for grey or colour images. Bi-level images go to the polygon
 * rasterizer or to raster operations, while zones and polygon margins on colour images pass
 * through paintConverted, which paints on a 32-bit copy and restores the format. Zones go through
 * the given mapper before they are drawn, in the order of the set, so a later zone covers an
 * earlier one. The result replaces the image passed in.
 */
#include "output/FinishingOperations.h"

#include <QPainter>
#include <QPainterPath>
#include <stdexcept>

#include "imaging/BinaryThreshold.h"
#include "imaging/GrayLevel.h"
#include "imaging/HitMiss.h"
#include "imaging/ImageCombination.h"
#include "imaging/PolygonRasterizer.h"
#include "imaging/PolygonUtils.h"
#include "imaging/RasterOp.h"
#include "imaging/Transform.h"
#include "output/FillColorProperty.h"
#include "zones/ZoneSet.h"

namespace output {

using imageproc::BinaryImage;
using imageproc::BinaryThreshold;
using imageproc::BWColor;
using imageproc::PolygonRasterizer;

namespace {

bool isMono(const QImage& image) {
  return image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB;
}

// Here the palette entry of index i is grey i, so a pixel byte is its grey level. An Indexed8
// image with a colour palette fails the test and is handled as colour.
bool isGrayIndexed(const QImage& image) {
  return image.format() == QImage::Format_Indexed8 && image.isGrayscale();
}

// An empty polygon throws too: its bounding rectangle is null, and QRectF::contains is false for a
// null rectangle.
void requireWithin(const QRect& imageRect, const QPolygonF& polygon) {
  if (!QRectF(imageRect).contains(polygon.boundingRect())) {
    throw std::invalid_argument("fillMarginsInPlace: the content area exceeds image rect.");
  }
}

void requireSameSize(const QSize& image, const QSize& mask) {
  if (image != mask) {
    throw std::invalid_argument("fillMarginsInPlace: img and mask have different sizes");
  }
}

// Exact black alone counts as black: a dark grey such as 10, 10, 10 gives white. The bi-level
// applyFillZones splits at grey 128 instead.
BWColor bwOf(const QColor& color) {
  return color == Qt::black ? imageproc::BLACK : imageproc::WHITE;
}

QColor zoneColor(const Zone& zone) {
  return zone.properties().findOrDefault<FillColorProperty>()->color();
}

// The image as premultiplied ARGB32 for painting, and back to its own format.
template <typename Paint>
void paintConverted(QImage& image, Paint paint) {
  const bool grayIndexed = isGrayIndexed(image);
  const QImage::Format format = image.format();
  QImage canvas = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  {
    QPainter painter(&canvas);
    painter.setPen(Qt::NoPen);
    paint(painter);
  }
  // A plain convertToFormat to Indexed8 chooses a palette of its own, and pixel bytes would no
  // longer have to equal grey levels.
  image = grayIndexed ? imageproc::GrayImage(canvas).toQImage() : canvas.convertToFormat(format);
}

}  // namespace

void fillMarginsInPlace(BinaryImage& image, const QPolygonF& contentPolygon, BWColor color) {
  requireWithin(image.rect(), contentPolygon);
  PolygonRasterizer::fillExcept(image, color, contentPolygon, Qt::WindingFill);
}

void fillMarginsInPlace(BinaryImage& image, const BinaryImage& contentMask, BWColor color) {
  requireSameSize(image.size(), contentMask.size());
  // Margins are the mask's white pixels.
  if (color == imageproc::BLACK) {
    // Black is a set bit, and this is NOT mask OR image: a white mask pixel (0) gives 1, black,
    // whatever the image has; a black one (1) leaves the image's pixel.
    imageproc::rasterOp<
        imageproc::RopOr<imageproc::RopComplement<imageproc::RopSrc>, imageproc::RopDst>>(
        image, contentMask);
  } else {
    // Mask AND image: a white mask pixel (0) gives 0, white; a black one keeps the image's pixel.
    imageproc::rasterOp<imageproc::RopAnd<imageproc::RopSrc, imageproc::RopDst>>(image,
                                                                                 contentMask);
  }
}

void fillMarginsInPlace(QImage& image, const BinaryImage& contentMask, const QColor& color) {
  requireSameSize(image.size(), contentMask.size());
  if (isMono(image)) {
    BinaryImage bw(image, BinaryThreshold(128));
    fillMarginsInPlace(bw, contentMask, bwOf(color));
    image = bw.toQImage();
    return;
  }
  const bool grayIndexed = isGrayIndexed(image);
  // The loop writes single bytes or 32-bit words, so another depth, such as RGB888, becomes RGB32
  // and stays that way after the call.
  if (!grayIndexed && image.depth() != 32) image = image.convertToFormat(QImage::Format_RGB32);
  const uint32_t argb = color.rgba();
  for (int y = 0; y < image.height(); ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      if (contentMask.getPixel(x, y) == imageproc::BLACK) continue;
      if (grayIndexed) {
        line[x] = uchar(argb & 0xff);
      } else {
        reinterpret_cast<uint32_t*>(line)[x] = argb;
      }
    }
  }
}

void fillMarginsInPlace(QImage& image, const QPolygonF& contentPolygon, const QColor& color,
                        bool antialiasing) {
  requireWithin(image.rect(), contentPolygon);
  if (isMono(image)) {
    BinaryImage bw(image, BinaryThreshold(128));
    PolygonRasterizer::fillExcept(bw, bwOf(color), contentPolygon, Qt::WindingFill);
    image = bw.toQImage();
    return;
  }
  if (isGrayIndexed(image)) {
    PolygonRasterizer::grayFillExcept(image, uint8_t(imageproc::grayLevel(color.rgb())),
                                      contentPolygon, Qt::WindingFill);
    return;
  }
  paintConverted(image, [&](QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, antialiasing);
    QPainterPath outside;
    // The page minus the content polygon is one path, so the brush covers the margins and leaves
    // the content out, and antialiasing softens the edge between them.
    outside.addRect(QRectF(image.rect()));
    QPainterPath inside;
    inside.addPolygon(imageproc::PolygonUtils::round(contentPolygon));
    painter.setBrush(color);
    painter.drawPath(outside.subtracted(inside));
  });
}

void reserveBlackAndWhite(QImage& image, const BinaryImage& mask) {
  const QImage::Format format = image.format();
  const bool indexed = format == QImage::Format_Indexed8;
  if (!indexed && format != QImage::Format_RGB32 && format != QImage::Format_ARGB32) {
    throw std::invalid_argument("reserveBlackAndWhite: wrong image format.");
  }
  for (int y = 0; y < image.height(); ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      if (mask.getPixel(x, y) != imageproc::BLACK) continue;
      if (indexed) {
        if (line[x] == 0) line[x] = 1;
        if (line[x] == 255) line[x] = 254;
        continue;
      }
      QRgb& pixel = reinterpret_cast<QRgb*>(line)[x];
      // Alpha is left out of the comparison, and a moved pixel comes out opaque: 0x80000000
      // becomes 0xff010101.
      const QRgb rgb = pixel & 0x00ffffff;
      if (rgb == 0) pixel = 0xff010101;
      if (rgb == 0x00ffffff) pixel = 0xfffefefe;
    }
  }
}

void applyFillZones(BinaryImage& image, const ZoneSet& zones, const ZonePointMapper& mapper) {
  for (const Zone& zone : zones) {
    const BWColor color =
        imageproc::grayLevel(zoneColor(zone).rgb()) < 128 ? imageproc::BLACK : imageproc::WHITE;
    PolygonRasterizer::fill(image, color, zone.spline().transformed(mapper).toPolygon(),
                            Qt::WindingFill);
  }
}

void applyFillZones(QImage& image, const ZoneSet& zones, const ZonePointMapper& mapper,
                    bool antialiasing) {
  if (zones.empty()) return;
  paintConverted(image, [&](QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, antialiasing);
    for (const Zone& zone : zones) {
      painter.setBrush(zoneColor(zone));
      painter.drawPolygon(zone.spline().transformed(mapper).toPolygon(), Qt::WindingFill);
    }
  });
}

void applyFillZones(QImage& image, const ZoneSet& zones, const QTransform& xform,
                    bool antialiasing) {
  // Capturing xform by reference is enough, as the mapper is used up within this call.
  applyFillZones(image, zones, ZonePointMapper([&xform](const QPointF& p) { return xform.map(p); }),
                 antialiasing);
}

void applyFillZonesMixed(QImage& image, const ZoneSet& zones, const ZonePointMapper& mapper,
                         const BinaryImage& pictureMask, bool blackAndWhiteOnly) {
  if (blackAndWhiteOnly) {
    // Pure black is the one grey level below the threshold of 1, which fits pictures treated by
    // reserveBlackAndWhite. The copy must be made before the image gets its antialiased zones, so
    // that zone edges stay sharp in the black-and-white part.
    BinaryImage bw(image, BinaryThreshold(1));
    applyFillZones(bw, zones, mapper);
    applyFillZones(image, zones, mapper, true);
    imageproc::combineImages(image, bw, pictureMask);
    return;
  }
  // Copied before the antialiased pass for the same reason: both versions start from the same
  // content and get their zones separately.
  QImage content = image.copy();
  imageproc::applyMask(content, pictureMask, imageproc::WHITE);
  applyFillZones(content, zones, mapper, false);
  applyFillZones(image, zones, mapper, true);
  imageproc::combineImages(image, content, pictureMask);
}

void fillAllZones(BinaryImage& image, const ZoneSet& zones, const ZonePointMapper& mapper,
                  BWColor color) {
  for (const Zone& zone : zones) {
    PolygonRasterizer::fill(image, color, zone.spline().transformed(mapper).toPolygon(),
                            Qt::WindingFill);
  }
}

void applyTransform(BinaryImage& image, const QTransform& xform, BWColor outside) {
  if (xform.isIdentity()) return;
  const QRgb fill = outside == imageproc::BLACK ? 0xff000000 : 0xffffffff;
  const QImage resampled = imageproc::transform(
      image.toQImage(), xform, image.rect(),
      imageproc::OutsideFill(imageproc::OutsideFill::Color | imageproc::OutsideFill::ExcludeOutside,
                             fill));
  // Resampling can yield greys between black and white, so the result is split again at 128.
  image = BinaryImage(resampled, BinaryThreshold(128));
}

void applyTransform(QImage& image, const QTransform& xform, const QColor& outside) {
  if (xform.isIdentity()) return;
  image = imageproc::transform(
      image, xform, image.rect(),
      imageproc::OutsideFill(imageproc::OutsideFill::Color | imageproc::OutsideFill::ExcludeOutside,
                             outside.rgba()));
}

void hitMissReplaceRotated(BinaryImage& image, const char* pattern, int width, int height) {
  // The pattern must hold width * height characters, row by row, as that many are read whatever
  // its terminator.
  std::string turned(pattern, size_t(width * height));
  int w = width;
  int h = height;
  for (int turn = 0; turn < 4; ++turn) {
    imageproc::hitMissReplace(image, imageproc::WHITE, turned.c_str(), w, h);
    // A quarter turn clockwise: the new row r holds the old column r read bottom up.
    std::string next(turned.size(), ' ');
    // A 3 x 2 pattern "abcdef" becomes the rows "da", "eb", "fc": the character at y * 3 + x moves
    // to x * 2 + (1 - y).
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) next[size_t(x * h + (h - 1 - y))] = turned[size_t(y * w + x)];
    }
    turned.swap(next);
    // The sides trade places with the turn, so the next match and the index arithmetic fit the
    // turned pattern.
    std::swap(w, h);
  }
}

}  // namespace output
