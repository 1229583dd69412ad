// Format tests on Qt images that several imaging operations share.
#pragma once

#include <QImage>

namespace imageproc {

// One bit a pixel, in either bit order.
inline bool isMono(const QImage& image) {
  return image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB;
}

}  // namespace imageproc
