/*
 * Shows an image under its current transformation, with drag and zoom handlers attached to the
 * root interaction handler, and rebuilds the presentation when the turn changes.
 */
#include "fix_orientation/ImageView.h"

namespace fix_orientation {

ImageView::ImageView(const QImage& image, const QImage& downscaledImage,
                     const ImageTransformation& xform)
    : ImageViewBase(image, downscaledImage,
                    ImagePresentation(xform.transform(), xform.resultingPreCropArea())),
      m_dragHandler(*this),
      m_zoomHandler(*this),
      m_xform(xform) {
  rootInteractionHandler().makeLastFollower(m_dragHandler);
  rootInteractionHandler().makeLastFollower(m_zoomHandler);
}

void ImageView::setPreRotation(OrthogonalRotation rotation) {
  // An unchanged turn returns early, which spares the view a needless transform update.
  if (m_xform.preRotation() == rotation) return;
  m_xform.setOrthogonalTurn(rotation);
  updateTransform(ImagePresentation(m_xform.transform(), m_xform.resultingPreCropArea()));
}

}  // namespace fix_orientation
