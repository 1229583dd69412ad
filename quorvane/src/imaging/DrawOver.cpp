/*
 * Checks two rectangles against their images and copies the pixels between them, as whole bytes
 * per row or, at 1 bit per pixel, through BinaryImage.
 */
#include "imaging/DrawOver.h"

#include <cstring>
#include <stdexcept>

#include "imaging/BinaryImage.h"
#include "imaging/RasterOp.h"

namespace imageproc {

void drawOver(QImage& dst, const QRect& dstRect, const QImage& src, const QRect& srcRect) {
  if (dstRect.size() != srcRect.size()) {
    throw std::invalid_argument("drawOver: source and destination areas have different sizes");
  }
  if (dst.format() != src.format()) {
    throw std::invalid_argument("drawOver: source and destination have different formats");
  }
  if (!dst.rect().contains(dstRect)) {
    throw std::invalid_argument("drawOver: destination area exceeds the image");
  }
  if (!src.rect().contains(srcRect)) {
    throw std::invalid_argument("drawOver: source area exceeds the image");
  }
  if (dstRect.isEmpty()) {
    return;  // nothing to copy
  }
  // A 1-bit rectangle may begin inside a byte, which memcpy cannot address. The result replaces
  // dst and is converted back so that dst keeps its format.
  if (dst.depth() == 1) {
    BinaryImage target(dst, BinaryThreshold(128));
    const BinaryImage source(src, BinaryThreshold(128));
    rasterOp<RopSrc>(target, dstRect, source, srcRect.topLeft());
    const QImage::Format format = dst.format();
    dst = target.toQImage().convertToFormat(format);
    return;
  }
  const int depth = dst.depth();
  // QImage's other depths are whole bytes, so the division is exact: 10 pixels of 24 bits are 30
  // bytes. Indexed pixels are copied as indices, without the colour table.
  const size_t bytes = size_t(depth) * size_t(dstRect.width()) / 8;
  for (int i = 0; i < dstRect.height(); ++i) {
    const uchar* from = src.constScanLine(srcRect.top() + i) + srcRect.left() * depth / 8;
    uchar* to = dst.scanLine(dstRect.top() + i) + dstRect.left() * depth / 8;
    std::memcpy(to, from, bytes);
  }
}

}  // namespace imageproc
