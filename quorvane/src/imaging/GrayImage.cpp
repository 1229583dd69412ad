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
  m_image = QImage(size, QImage::Format_Indexed8);
  if (m_image.isNull()) {
    throw std::bad_alloc();
  }
  adviseHugePages(m_image.bits(), size_t(m_image.sizeInBytes()));
  m_image.setColorTable(grayPalette());
}

GrayImage GrayImage::inverted() const {
  GrayImage result(*this);
  if (isNull()) {
    return result;
  }
  const int w = width();
  for (int y = 0; y < height(); ++y) {
    uint8_t* line = result.m_image.scanLine(y);
    for (int x = 0; x < w; ++x) {
      line[x] = uint8_t(255 - line[x]);
    }
  }
  return result;
}

}  // namespace imageproc
