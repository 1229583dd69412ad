#pragma once

#include <QPolygonF>
#include <Qt>
#include <cstdint>

#include "imaging/BWColor.h"

class QImage;

namespace imageproc {

class BinaryImage;

// Paints the inside or the outside of a polygon (concave and self-intersecting ones too,
// under either fill rule) into a bi-level or grey image.
class PolygonRasterizer {
 public:
  static void fill(BinaryImage& image, BWColor color, const QPolygonF& polygon,
                   Qt::FillRule fillRule);
  static void fillExcept(BinaryImage& image, BWColor color, const QPolygonF& polygon,
                         Qt::FillRule fillRule);
  // image: 8-bit indexed with an all-grey palette.
  static void grayFillExcept(QImage& image, uint8_t level, const QPolygonF& polygon,
                             Qt::FillRule fillRule);
};

}  // namespace imageproc
