#pragma once

#include "interaction/BasicImageView.h"

namespace output {

// The finished page: panned by dragging, zoomed with the wheel and the zoom keys.
class ImageView : public BasicImageView {
  Q_OBJECT

 public:
  ImageView(const QImage& image, const QImage& downscaledImage);
};

}  // namespace output
