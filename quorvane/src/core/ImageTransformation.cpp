/*
 * Chains six affine steps from source pixels to output pixels and keeps two crop polygons in line
 * with them. A setter replaces its own step and drops what was set for later ones, so callers go
 * in step order: turn, page area, skew, content area, output scale. scaleToDpi() is the exception,
 * as it carries the later steps over through source coordinates. update() then rebuilds the
 * products and the final areas that the getters return.
 */
#include "core/ImageTransformation.h"

#include <QLineF>
#include <algorithm>

namespace {

QTransform translationToOrigin(const QPolygonF& area) {
  const QPointF corner = area.boundingRect().topLeft();
  return QTransform::fromTranslate(-corner.x(), -corner.y());
}

// Mapping a line instead of a point leaves the translation out of the length.
double mappedLength(const QTransform& t, double dx, double dy) {
  return t.map(QLineF(0, 0, dx, dy)).length();
}

}  // namespace

ImageTransformation::ImageTransformation(const QRectF& sourceRect, const Dpi& sourceDpi)
    : m_sourceRect(sourceRect), m_resultingRect(sourceRect), m_sourceDpi(sourceDpi) {
  // The lower resolution serves both axes, so the finer one shrinks: 300 x 600 dpi scales by 1 and
  // 0.5. Below 2 dpi scaleToDpi() changes nothing, and the result stays the source rectangle set
  // above.
  const int least = std::min(sourceDpi.horizontal(), sourceDpi.vertical());
  scaleToDpi(Dpi(least, least));
}

void ImageTransformation::scaleToDpi(const Dpi& dpi) {
  if (m_sourceDpi.horizontal() < 2 || m_sourceDpi.vertical() < 2 || dpi.horizontal() < 2 ||
      dpi.vertical() < 2) {
    return;
  }
  m_preScaledDpi = dpi;
  const double sx = double(dpi.horizontal()) / m_sourceDpi.horizontal();
  const double sy = double(dpi.vertical()) / m_sourceDpi.vertical();
  const QSizeF preScaledSize(m_sourceRect.width() * sx, m_sourceRect.height() * sy);

  // The old mappings back to source coordinates carry the crop areas over.
  const QTransform preRotatedToSource = m_preRotate.inverted() * m_preScale.inverted();
  // Both inverses need the old steps, so they are taken before the members below change.
  const QTransform postRotatedToSource =
      m_postRotate.inverted() * m_preCrop.inverted() * preRotatedToSource;

  m_preScale = QTransform::fromScale(sx, sy);
  m_preRotate = m_preRotation.transform(preScaledSize);
  m_preCropArea = (preRotatedToSource * m_preScale * m_preRotate).map(m_preCropArea);
  m_preCrop = translationToOrigin(m_preCropArea);
  // Turns about the centre of the cropped page, so the new page area and crop must already be in
  // place.
  m_postRotate = postRotationTransform(m_postRotation);
  m_postCropArea = (postRotatedToSource * m_preScale * m_preRotate * m_preCrop * m_postRotate)
                       .map(m_postCropArea);
  m_postCrop = translationToOrigin(m_postCropArea);
  // The post-scale is measured against the new whole transform.
  update();
  m_postScale = postScaleTransform(m_postScaledDpi);
  update();
}

void ImageTransformation::setOrthogonalTurn(const OrthogonalRotation& rotation) {
  m_preRotation = rotation;
  m_preRotate = rotation.transform(m_sourceRect.size());
  // An empty area makes update() fill in the outline of the whole source.
  m_preCropArea.clear();
  m_preCrop = QTransform();
  resetAfterPreCrop();
  update();
}

void ImageTransformation::setPageArea(const QPolygonF& area) {
  m_preCropArea = area;
  m_preCrop = translationToOrigin(area);
  resetAfterPreCrop();
  update();
}

void ImageTransformation::setSkewAngle(double degrees) {
  m_postRotate = postRotationTransform(degrees);
  m_postRotation = degrees;
  // The content area was measured at the old angle, so it falls back to the whole page.
  m_postCropArea.clear();
  m_postCrop = QTransform();
  m_postScaledDpi = Dpi();
  m_postScale = QTransform();
  update();
}

void ImageTransformation::setContentArea(const QPolygonF& area) {
  m_postCropArea = area;
  m_postCrop = translationToOrigin(area);
  m_postScaledDpi = Dpi();
  m_postScale = QTransform();
  update();
}

void ImageTransformation::scaleResultToDpi(const Dpi& dpi) {
  m_postScaledDpi = dpi;
  m_postScale = postScaleTransform(dpi);
  update();
}

void ImageTransformation::resetAfterPreCrop() {
  m_postRotation = 0;
  m_postRotate = QTransform();
  m_postCropArea.clear();
  m_postCrop = QTransform();
  m_postScaledDpi = Dpi();
  m_postScale = QTransform();
}

// A rotation about the centre of the cropped page that keeps its bounding box's top-left.
QTransform ImageTransformation::postRotationTransform(double degrees) const {
  if (degrees == 0) {
    return QTransform();
  }
  const QPolygonF cropped = m_preCrop.map(m_preCropArea);
  const QRectF box = cropped.boundingRect();
  const QPointF c = box.center();
  const QTransform rotation = QTransform::fromTranslate(-c.x(), -c.y()) *
                              QTransform().rotate(degrees) *
                              QTransform::fromTranslate(c.x(), c.y());
  // A 100 x 200 page at the origin turned by 90 degrees spans -50..150 by 50..150, so the shift is
  // (50, -50).
  const QPointF shift = box.topLeft() - rotation.map(cropped).boundingRect().topLeft();
  return rotation * QTransform::fromTranslate(shift.x(), shift.y());
}

// Scales so that one source pixel becomes target / source dpi pixels in the final image.
QTransform ImageTransformation::postScaleTransform(const Dpi& dpi) const {
  if (dpi.horizontal() <= 1 || dpi.vertical() <= 1) {
    return QTransform();
  }
  // The current post-scale cancels out against the inverse, so repeated calls don't add up. With a
  // 600 dpi source pre-scaled to 300, one unit here spans 2 source pixels, and a 600 dpi target
  // gives 2 * 600 / 600 = 2.
  const QTransform toSource = m_postScale * m_inverse;
  const double lx = mappedLength(toSource, 1, 0);
  const double ly = mappedLength(toSource, 0, 1);
  return QTransform::fromScale(lx * dpi.horizontal() / m_sourceDpi.horizontal(),
                               ly * dpi.vertical() / m_sourceDpi.vertical());
}

void ImageTransformation::update() {
  const QTransform a = m_preScale * m_preRotate;
  const QTransform b = m_preCrop * m_postRotate;
  const QTransform c = m_postCrop * m_postScale;
  m_transform = a * b * c;
  m_inverse = m_transform.inverted();
  if (m_preCropArea.isEmpty()) {
    m_preCropArea = a.map(QPolygonF(m_sourceRect));
  }
  // Comes after the page area, from which it is derived. Once filled, an area stays until cleared,
  // so a change to an earlier step must clear it or carry it over.
  if (m_postCropArea.isEmpty()) {
    m_postCropArea = b.map(m_preCropArea);
  }
  m_resultingPreCropArea = (b * c).map(m_preCropArea);
  m_resultingPostCropArea = c.map(m_postCropArea);
  m_resultingRect = m_resultingPostCropArea.boundingRect();
}
