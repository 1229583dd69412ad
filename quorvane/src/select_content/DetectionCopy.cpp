/*
 * Builds the scaled transformation for detection and the mapping back from it.
 */
#include "select_content/DetectionCopy.h"

#include "core/ImageSizeLimit.h"

namespace select_content {

ImageTransformation detectionCopyTransform(const ImageTransformation& xform) {
  ImageTransformation copy = xform;
  copy.scaleToDpi(Dpi(150, 150));
  const QSizeF size = copy.resultingRect().size();
  if (exceedsImagePixelLimit(qint64(size.width()) + 1, qint64(size.height()) + 1)) {
    copy = xform;
    copy.scaleToDpi(copy.sourceDpi());
  }
  return copy;
}

QTransform detectionCopyToStage(const ImageTransformation& copy, const ImageTransformation& xform) {
  // QTransform applies the left operand first: copy pixels go back to the source image, then
  // forward to the stage.
  return copy.inverseTransform() * xform.transform();
}

}  // namespace select_content
