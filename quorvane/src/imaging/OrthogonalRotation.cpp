/*
 * Rotates by walking over the result's pixels and asking, for each one, which source pixel lands
 * there. The public function validates the rectangle, reduces the angle and picks the mapping; the
 * rotate template does the bit access for the three real turns, while a zero turn is a plain copy.
 */
#include "imaging/OrthogonalRotation.h"

#include <stdexcept>

#include "imaging/RasterOp.h"

namespace imageproc {

namespace {

// Sets the result's black bits from the source pixel each result pixel maps to; the result
// starts white, so no bit is ever cleared.
template <typename SourceOf>
BinaryImage rotate(const BinaryImage& src, int width, int height, SourceOf sourceOf) {
  BinaryImage result(width, height, WHITE);
  const uint32_t* srcWords = src.data();
  const int srcWpl = src.wordsPerLine();
  uint32_t* line = result.data();
  const int wpl = result.wordsPerLine();
  for (int y = 0; y < height; ++y, line += wpl) {
    for (int x = 0; x < width; ++x) {
      const QPoint p = sourceOf(x, y);
      // Each word holds 32 pixels, the leftmost in the highest bit: x = 35 is word 1, bit 28.
      const uint32_t word = srcWords[p.y() * srcWpl + (p.x() >> 5)];
      if ((word >> (31 - (p.x() & 31))) & 1) {
        line[x >> 5] |= uint32_t{0x80000000} >> (x & 31);
      }
    }
  }
  return result;
}

}  // namespace

BinaryImage orthogonalRotation(const BinaryImage& src, const QRect& srcRect, int degrees) {
  if (src.isNull() || srcRect.isNull()) {
    return BinaryImage();
  }
  // The rectangle must lie wholly inside the source, since rotate reads its words without a bounds
  // check.
  if (srcRect.intersected(src.rect()) != srcRect) {
    throw std::invalid_argument("orthogonalRotation: invalid srcRect");
  }
  const int l = srcRect.left(), t = srcRect.top(), r = srcRect.right(), b = srcRect.bottom();
  const int w = srcRect.width(), h = srcRect.height();
  // The remainder keeps the sign of degrees, hence the negative cases: 450 gives 90 and -450 gives
  // -90.
  switch (degrees % 360) {
    case 0: {
      if (srcRect == src.rect()) {
        return src;
      }
      BinaryImage result(srcRect.size());
      rasterOp<RopSrc>(result, result.rect(), src, srcRect.topLeft());
      return result;
    }
    case 90:
    case -270:
      // Width and height swap. For a 3 x 2 area at the origin, result (0, 0) comes from (0, 1),
      // the bottom left corner.
      return rotate(src, h, w, [l, b](int x, int y) { return QPoint(l + y, b - x); });
    case 180:
    case -180:
      return rotate(src, w, h, [r, b](int x, int y) { return QPoint(r - x, b - y); });
    case 270:
    case -90:
      return rotate(src, h, w, [r, t](int x, int y) { return QPoint(r - y, t + x); });
    default:
      throw std::invalid_argument("orthogonalRotation: invalid angle");
  }
}

BinaryImage orthogonalRotation(const BinaryImage& src, int degrees) {
  return orthogonalRotation(src, src.rect(), degrees);
}

}  // namespace imageproc
