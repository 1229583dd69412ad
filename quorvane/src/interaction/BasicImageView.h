#pragma once

#include "interaction/ImageViewBase.h"

// The simplest image view: the whole image, with dragging and zooming and nothing to edit.
class BasicImageView : public ImageViewBase {
  Q_OBJECT

 public:
  explicit BasicImageView(const QImage& image, const QImage& downscaledImage = QImage(),
                          const Margins& margins = Margins());
};
