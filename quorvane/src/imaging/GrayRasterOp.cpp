#include "imaging/GrayRasterOp.h"

#include <stdexcept>

namespace imageproc::detail {

void checkGrayRasterOpImages(const QImage& dst, const QImage& src) {
  if (dst.isNull() || src.isNull()) {
    throw std::invalid_argument("grayRasterOp: can't operate on null images");
  }
  if (dst.size() != src.size()) {
    throw std::invalid_argument("grayRasterOp: images sizes are not the same");
  }
  // Rows are read as one byte a pixel; a narrower format would be read past its rows.
  if (dst.depth() != 8 || src.depth() != 8) {
    throw std::invalid_argument("grayRasterOp: images are not 8-bit");
  }
}

}  // namespace imageproc::detail
