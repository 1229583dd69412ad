/*
 * Keeps a quarter-turn angle within 0, 90, 180 and 270, and derives sizes and transforms from it.
 */
#include "core/OrthogonalRotation.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

int quarterTurnOrZero(int degrees) {
  return degrees == 90 || degrees == 180 || degrees == 270 ? degrees : 0;
}

}  // namespace

OrthogonalRotation::OrthogonalRotation(const QDomElement& element)
    : m_degrees(quarterTurnOrZero(element.attribute("degrees").toInt())) {}

void OrthogonalRotation::rotateClockwise() { m_degrees = (m_degrees + 90) % 360; }

// Adding 270 instead of subtracting 90 keeps the angle from going negative: 0 becomes 270.
void OrthogonalRotation::rotateCounterClockwise() { m_degrees = (m_degrees + 270) % 360; }

QSize OrthogonalRotation::rotateSize(const QSize& size) const {
  if (m_degrees == 90 || m_degrees == 270) return size.transposed();
  return size;
}

QTransform OrthogonalRotation::transform(const QSizeF& size) const {
  QTransform transform;
  switch (m_degrees) {
    case 90:
      transform.translate(size.height(), 0);
      break;
    case 180:
      transform.translate(size.width(), size.height());
      break;
    case 270:
      transform.translate(0, size.width());
      break;
    default:
      return transform;
  }
  // QTransform applies the last call first, so points are rotated and then shifted back. At 90
  // degrees on a 100 x 200 image, (0, 200) turns to (-200, 0) and moves to (0, 0).
  transform.rotate(m_degrees);
  return transform;
}

QDomElement OrthogonalRotation::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  element.setAttribute("degrees", m_degrees);
  return element;
}
