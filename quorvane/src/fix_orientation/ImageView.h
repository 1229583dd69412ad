#pragma once

#include "core/ImageTransformation.h"
#include "core/OrthogonalRotation.h"
#include "interaction/DragHandler.h"
#include "interaction/ImageViewBase.h"
#include "interaction/ZoomHandler.h"

namespace fix_orientation {

// The source image as the image's quarter turn shows it; it follows the panel's turns.
class ImageView : public ImageViewBase {
  Q_OBJECT

 public:
  ImageView(const QImage& image, const QImage& downscaledImage, const ImageTransformation& xform);

  const ImageTransformation& xform() const { return m_xform; }

 public slots:
  void setPreRotation(OrthogonalRotation rotation);

 private:
  DragHandler m_dragHandler;
  ZoomHandler m_zoomHandler;
  ImageTransformation m_xform;
};

}  // namespace fix_orientation
