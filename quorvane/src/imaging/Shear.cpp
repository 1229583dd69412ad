/*
 * Slants a bi-level image by moving whole strips of rows or columns by a whole number of pixels.
 * Both directions share forEachBand, which groups neighbouring lines of equal shift; its callback
 * copies each group with rasterOp and fills the part left uncovered with the background. The
 * in-place form passes one image as both source and target, so the copy works on overlapping
 * rectangles and must come before the fill.
 */
#include "imaging/Shear.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "imaging/RasterOp.h"

namespace imageproc {

namespace {

void checkShearImages(const BinaryImage& src, const BinaryImage& dst) {
  if (src.isNull() || dst.isNull()) {
    throw std::invalid_argument("Can't shear a null image");
  }
  // The band rectangles are computed from src's dimensions and applied to dst as well.
  if (src.size() != dst.size()) {
    throw std::invalid_argument("Can't shear when dst.size() != src.size()");
  }
}

// Calls band(first, count, shift) for every run of lines sharing one shift; false when the
// first and the last line share their shift, so nothing moves.
template <typename Band>
bool forEachBand(int lines, double shear, double origin, Band band) {
  const double lastShift = std::floor(0.5 + shear * (lines - 0.5 - origin));
  double position = 0.5 + shear * (0.5 - origin);
  int shift = int(std::floor(position));
  if (shift == int(lastShift)) {
    return false;
  }
  // With 4 lines, shear 0.5 and origin 2 the positions are -0.25, 0.25, 0.75 and 1.25, so the
  // calls are band(0, 1, -1), band(1, 2, 0) and band(3, 1, 1).
  int first = 0;
  for (int line = 1; line <= lines; ++line) {
    position += shear;
    // After the last line there is no next shift; a differing value is made up so that the final
    // band is flushed too.
    const int next = line < lines ? int(std::floor(position)) : shift + 1;
    if (next != shift) {
      band(first, line - first, shift);
      first = line;
      shift = next;
    }
  }
  return true;
}

}  // namespace

void shearHorizontal(const BinaryImage& src, BinaryImage& dst, double shear, double yOrigin,
                     BWColor background) {
  checkShearImages(src, dst);
  const int w = src.width();
  const bool moved = forEachBand(src.height(), shear, yOrigin, [&](int y, int rows, int s) {
    // The whole band leaves the image; the copies below would get a width of zero or less.
    if (std::abs(s) >= w) {
      dst.fill(QRect(0, y, w, rows), background);
    } else if (s < 0) {
      // In place, the strip filled next still holds source pixels of this band until they are
      // copied.
      rasterOp<RopSrc>(dst, QRect(0, y, w + s, rows), src, QPoint(-s, y));
      dst.fill(QRect(w + s, y, -s, rows), background);
    } else if (s == 0) {
      if (&dst != &src) {
        rasterOp<RopSrc>(dst, QRect(0, y, w, rows), src, QPoint(0, y));
      }
    } else {
      rasterOp<RopSrc>(dst, QRect(s, y, w - s, rows), src, QPoint(0, y));
      dst.fill(QRect(0, y, s, rows), background);
    }
  });
  // No band was called, so dst has not been written yet.
  if (!moved && &dst != &src) {
    dst = src;
  }
}

void shearHorizontalInPlace(BinaryImage& image, double shear, double yOrigin, BWColor background) {
  shearHorizontal(image, image, shear, yOrigin, background);
}

void shearVertical(const BinaryImage& src, BinaryImage& dst, double shear, double xOrigin,
                   BWColor background) {
  checkShearImages(src, dst);
  const int h = src.height();
  const bool moved = forEachBand(src.width(), shear, xOrigin, [&](int x, int cols, int s) {
    if (std::abs(s) >= h) {
      dst.fill(QRect(x, 0, cols, h), background);
    } else if (s < 0) {
      rasterOp<RopSrc>(dst, QRect(x, 0, cols, h + s), src, QPoint(x, -s));
      dst.fill(QRect(x, h + s, cols, -s), background);
    } else if (s == 0) {
      if (&dst != &src) {
        rasterOp<RopSrc>(dst, QRect(x, 0, cols, h), src, QPoint(x, 0));
      }
    } else {
      // A positive shift moves the columns down and uncovers the top s rows; a negative one
      // uncovers the bottom rows.
      rasterOp<RopSrc>(dst, QRect(x, s, cols, h - s), src, QPoint(x, 0));
      dst.fill(QRect(x, 0, cols, s), background);
    }
  });
  if (!moved && &dst != &src) {
    dst = src;
  }
}

}  // namespace imageproc
