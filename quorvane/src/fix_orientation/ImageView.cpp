#include "fix_orientation/ImageView.h"

namespace fix_orientation {

ImageView::ImageView(const QImage& image, const QImage& downscaledImage,
                     const ImageTransformation& xform)
    : ImageViewBase(image, downscaledImage, presentationOf(xform)),
      m_dragHandler(*this),
      m_zoomHandler(*this),
      m_xform(xform) {
  rootInteractionHandler().makeLastFollower(m_dragHandler);
  rootInteractionHandler().makeLastFollower(m_zoomHandler);
}

void ImageView::setPreRotation(OrthogonalRotation rotation) {
  if (m_xform.preRotation() == rotation) return;
  m_xform.setOrthogonalTurn(rotation);
  updateTransform(presentationOf(m_xform));
}

ImagePresentation ImageView::presentationOf(const ImageTransformation& xform) {
  const QPolygonF& area = xform.resultingPreCropArea();
  return ImagePresentation(xform.transform(), area, area.boundingRect());
}

}  // namespace fix_orientation
