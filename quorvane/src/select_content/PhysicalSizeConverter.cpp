/*
 * Measures a box by mapping its corners to source millimetres with one combined transform.
 */
#include "select_content/PhysicalSizeConverter.h"

#include <QLineF>
#include <QPolygonF>

#include "core/ImageTransformation.h"
#include "core/UnitsConverter.h"

namespace select_content {

// QTransform products apply the left factor first: stage coordinates to source pixels, then pixels
// to millimetres.
PhysicalSizeConverter::PhysicalSizeConverter(const ImageTransformation& xform)
    : m_toMM(xform.inverseTransform() *
             UnitsConverter(xform.sourceDpi()).transform(PIXELS, MILLIMETRES)) {}

QSizeF PhysicalSizeConverter::sizeMM(const QRectF& rect) const {
  if (rect.isNull()) return QSizeF(0, 0);
  const QPolygonF mapped = m_toMM.map(QPolygonF(rect));
  // Corners run from the top left to the top right to the bottom right, so the first side is the
  // width.
  return QSizeF(QLineF(mapped[0], mapped[1]).length(), QLineF(mapped[1], mapped[2]).length());
}

}  // namespace select_content
