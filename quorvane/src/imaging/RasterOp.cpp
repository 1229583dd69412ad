/*
 * Checks the arguments of raster operations before any pixel is touched, throwing
 * std::invalid_argument on a mismatch.
 */
#include "imaging/RasterOp.h"

#include <stdexcept>

namespace imageproc::detail {

bool checkRasterOpArea(const BinaryImage& dst, const QRect& dstRect, const BinaryImage& src,
                       const QPoint& srcPos) {
  // Tested first, so an empty rectangle returns false even when an image is null.
  if (dstRect.isEmpty()) {
    return false;
  }
  if (dst.isNull() || src.isNull()) {
    throw std::invalid_argument("rasterOp: can't operate on null images");
  }
  if (!dst.rect().contains(dstRect)) {
    throw std::invalid_argument("rasterOp: raster area exceedes the dst image");
  }
  // The source area takes its size from dstRect; only its position is separate, and it must lie
  // wholly inside src.
  if (!src.rect().contains(QRect(srcPos, dstRect.size()))) {
    throw std::invalid_argument("rasterOp: raster area exceedes the src image");
  }
  return true;
}

void checkRasterOpImages(const BinaryImage& dst, const BinaryImage& src) {
  if (dst.isNull() || src.isNull()) {
    throw std::invalid_argument("rasterOp: can't operate on null images");
  }
  if (dst.size() != src.size()) {
    throw std::invalid_argument("rasterOp: images have different sizes");
  }
}

}  // namespace imageproc::detail
