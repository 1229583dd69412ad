/*
 * Counts channel levels in one pass over the image, reading the mask bit at the same position for
 * each pixel.
 */
#include "imaging/RgbHistogram.h"

#include <stdexcept>

namespace imageproc {

RgbHistogram::RgbHistogram(const QImage& image, const BinaryImage& mask) {
  // A null image leaves all counts at zero, whatever the mask's size.
  if (image.isNull()) {
    return;
  }
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) {
    throw std::invalid_argument("RgbHistogram: wrong image format");
  }
  if (image.size() != mask.size()) {
    throw std::invalid_argument("RgbHistogram: img and mask have different sizes");
  }
  const int wpl = mask.wordsPerLine();
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const uint32_t* bits = mask.data() + ptrdiff_t(y) * wpl;
    for (int x = 0; x < image.width(); ++x) {
      // The leftmost pixel is the top bit: x = 33 reads word 1, shifted right by 30.
      if ((bits[x >> 5] >> (31 - (x & 31))) & 1) {
        ++m_red[qRed(line[x])];
        ++m_green[qGreen(line[x])];
        ++m_blue[qBlue(line[x])];
      }
    }
  }
}

}  // namespace imageproc
