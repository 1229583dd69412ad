#pragma once

#include "interaction/DragHandler.h"
#include "interaction/ImageViewBase.h"
#include "interaction/ZoomHandler.h"

// The simplest image view: the whole image, panned and zoomed, nothing to edit.
class BasicImageView : public ImageViewBase {
  Q_OBJECT

 public:
  explicit BasicImageView(const QImage& image,
                          const ImageOrPixmap& downscaledImage = ImageOrPixmap(),
                          const Margins& margins = Margins());

 private:
  DragHandler m_dragHandler;
  ZoomHandler m_zoomHandler;
};
