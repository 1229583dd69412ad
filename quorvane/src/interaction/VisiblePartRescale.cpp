/*
 * Clips the transformed image rectangle to the target before resampling, so the pixels worked out
 * are those that will be shown, however large the zoomed image is.
 */
#include "interaction/VisiblePartRescale.h"

#include "imaging/Transform.h"

QImage rescaleVisiblePart(const QImage& image, const QTransform& xform, const QSize& targetSize,
                          QPoint* origin) {
  const QRect dst =
      xform.mapRect(QRectF(image.rect())).toRect().intersected(QRect(QPoint(0, 0), targetSize));
  *origin = dst.topLeft();
  // By now origin is written, so on an empty result it holds the empty rectangle's corner.
  if (dst.isEmpty()) return QImage();
  // Pixels on the page's edge are not blended with the white around it.
  const QImage part = imageproc::transform(
      image, xform, dst,
      imageproc::OutsideFill(imageproc::OutsideFill::Color | imageproc::OutsideFill::ExcludeOutside,
                             0xffffffff),
      QSizeF(0.0, 0.0));
  return part.convertToFormat(part.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                     : QImage::Format_RGB32);
}
