/*
 * Enlarges a black and white image by packing each source row into one destination line, a run of
 * equal bits per pixel, and copying that line for the rest of its height.
 */
#include "imaging/UpscaleIntegerTimes.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace imageproc {

BinaryImage upscaleIntegerTimes(const BinaryImage& src, const QSize& dstSize, BWColor padding) {
  if (src.isNull()) {
    return BinaryImage(dstSize, padding);
  }
  // Each axis gets its own factor, rounded down: 3 by 2 pixels into 10 by 7 gives 3 and 3, leaving
  // one column and one row as padding.
  const int xScale = dstSize.width() / src.width();
  const int yScale = dstSize.height() / src.height();
  if (xScale <= 0 || yScale <= 0) {
    throw std::invalid_argument("upscaleIntegerTimes: bad dstSize");
  }
  BinaryImage dst(dstSize);
  const int dstWpl = dst.wordsPerLine();
  uint32_t* dstLine = dst.data();
  const size_t rowBytes = size_t(dstWpl) * sizeof(uint32_t);
  for (int sy = 0; sy < src.height(); ++sy) {
    // Runs of xScale bits per source pixel, packed most significant bit first.
    uint32_t* out = dstLine;
    uint32_t word = 0;
    int bits = 0;
    for (int sx = 0; sx < src.width(); ++sx) {
      const uint32_t color = src.getPixel(sx, sy) == BLACK ? ~uint32_t{0} : 0;
      int run = xScale;
      while (run > 0) {
        const int take = std::min(run, 32 - bits);
        // Covers the next free bits of the word. A run of 5 starting at bit 30 sets the last two
        // bits here and the top three of the next word.
        const uint32_t piece = (~uint32_t{0} >> (32 - take)) << (32 - bits - take);
        word |= color & piece;
        bits += take;
        run -= take;
        if (bits == 32) {
          *out++ = word;
          word = 0;
          bits = 0;
        }
      }
    }
    if (bits > 0) {
      *out = word;
    }
    uint32_t* copy = dstLine + dstWpl;
    for (int i = 1; i < yScale; ++i, copy += dstWpl) {
      std::memcpy(copy, dstLine, rowBytes);
    }
    dstLine += ptrdiff_t(yScale) * dstWpl;
  }
  // The loops above do not set the margin.
  dst.fillExcept(QRect(0, 0, xScale * src.width(), yScale * src.height()), padding);
  return dst;
}

}  // namespace imageproc
