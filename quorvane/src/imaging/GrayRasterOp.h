#pragma once

#include <QImage>
#include <cstdint>

namespace imageproc {

// Grey operators turn (source level, destination level) into the new destination level.
struct GRopInvertedSrc {
  static uint8_t transform(uint8_t src, uint8_t) { return uint8_t(255 - src); }
};

// Screen of the destination with the inverted source: a white source keeps the
// destination, a black one makes it white.
struct GRopScreenInvertedSrc {
  static uint8_t transform(uint8_t src, uint8_t dst) {
    return uint8_t(255 - unsigned(src) * unsigned(255 - dst) / 255u);
  }
};

namespace detail {
void checkGrayRasterOpImages(const QImage& dst, const QImage& src);
}

// Both 8-bit grey images of one size; every byte of dst becomes GRop(src byte, dst byte).
template <typename GRop>
void grayRasterOp(QImage& dst, const QImage& src) {
  detail::checkGrayRasterOpImages(dst, src);
  const int width = dst.width();
  const int height = dst.height();
  for (int y = 0; y < height; ++y) {
    uint8_t* out = dst.scanLine(y);
    const uint8_t* in = src.constScanLine(y);
    for (int x = 0; x < width; ++x) {
      out[x] = GRop::transform(in[x], out[x]);
    }
  }
}

}  // namespace imageproc
