/*
 * Creates 8-bit images whose bytes are grey levels, and inverts them.
 */
#include "imaging/GrayImage.h"

#include <new>

#include "imaging/Grayscale.h"
#include "imaging/HugePages.h"

namespace imageproc {

GrayImage::GrayImage(const QImage& image) : m_image(toGrayscale(image)) {}

GrayImage::GrayImage(QSize size) {
  if (size.isEmpty()) {
    return;
  }
  m_image = newHugePageImage(size, QImage::Format_Indexed8);
  m_image.setColorTable(grayPalette());
}

GrayImage GrayImage::inverted() const {
  GrayImage result(*this);
  if (isNull()) {
    return result;
  }
  const int w = width();
  for (int y = 0; y < height(); ++y) {
    // The result shares its pixels with this image until the first scanLine() call detaches them,
    // so the original stays unchanged.
    uint8_t* line = result.m_image.scanLine(y);
    for (int x = 0; x < w; ++x) {
      line[x] = uint8_t(255 - line[x]);
    }
  }
  return result;
}

}  // namespace imageproc
