/*
 * Moves the rectangle's centre to the origin, rotates there and moves back.
 */
#include "output/RotationAboutCenter.h"

namespace output {

QTransform rotationAboutCenter(const QRectF& rect, double degrees) {
  if (degrees == 0) return QTransform();
  const QPointF c = rect.center();
  // QTransform products apply the leftmost factor first.
  return QTransform::fromTranslate(-c.x(), -c.y()) * QTransform().rotate(degrees) *
         QTransform::fromTranslate(c.x(), c.y());
}

}  // namespace output
