/*
 * Makes a single-colour RGB32 picture of a given size, gray unless told otherwise.
 */
#pragma once

#include <QColor>
#include <QImage>

namespace folivox::testing {

inline QImage solidImage(int width, int height, QColor color = Qt::gray) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

}  // namespace folivox::testing
