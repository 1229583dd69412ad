/*
 * Sets up a view that shows the whole image, then hooks its own drag and zoom handlers into the
 * view's root interaction handler.
 */
#include "interaction/BasicImageView.h"

BasicImageView::BasicImageView(const QImage& image, const ImageOrPixmap& downscaledImage,
                               const Margins& margins)
    : ImageViewBase(image, downscaledImage,
                    ImagePresentation(QTransform(), QPolygonF(QRectF(image.rect()))), margins),
      m_dragHandler(*this),
      m_zoomHandler(*this) {
  // Both handlers hold a reference to this view, and as members they are destroyed before its base
  // class.
  rootInteractionHandler().makeLastFollower(m_dragHandler);
  rootInteractionHandler().makeLastFollower(m_zoomHandler);
}
