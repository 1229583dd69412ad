// Conversions between BinaryImage and QImage.
#include <QColor>
#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <stdexcept>

#include "imaging/BinaryImage.h"
#include "imaging/GrayLevel.h"
#include "imaging/HugePages.h"

namespace imageproc {

namespace {

// Builds a row 32 pixels per store, the first pixel in the most significant bit; the last
// word's valid pixels start at bit 31 and its padding stays 0.
template <typename IsBlack>
void packRow(uint32_t* out, int width, IsBlack isBlack) {
  int x = 0;
  for (; x + 32 <= width; x += 32) {
    uint32_t word = 0;
    for (int bit = 0; bit < 32; ++bit) {
      word = (word << 1) | uint32_t(isBlack(x + bit));
    }
    *out++ = word;
  }
  // At width 40 the 8 remaining pixels are shifted up by 24. When the width is a multiple of 32
  // this must be skipped: the shift would be by 32, which is undefined, and out would already
  // point past the row.
  if (x < width) {
    const int count = width - x;
    uint32_t word = 0;
    for (int bit = 0; bit < count; ++bit) {
      word = (word << 1) | uint32_t(isBlack(x + bit));
    }
    *out = word << (32 - count);
  }
}

// The threshold plays no part for one-bit sources; only the order of the palette's grey levels
// decides whether a set bit means black.
void convertMono(const QImage& image, const QRect& r, BinaryImage& result) {
  // Bits are taken over; palette (white, black) keeps them, anything else inverts them.
  const bool keep =
      image.colorCount() >= 2 && grayLevel(image.color(0)) > grayLevel(image.color(1));
  const uint32_t flip = keep ? 0 : ~uint32_t{0};
  const int srcWords = image.bytesPerLine() / 4;
  const int offset = r.left() & 31;
  const int first = r.left() >> 5;
  const int wpl = result.wordsPerLine();
  uint32_t* out = result.data();
  for (int y = 0; y < r.height(); ++y, out += wpl) {
    const uchar* line = image.constScanLine(r.top() + y);
    auto word = [&](int i) {
      // The Mono format puts the leftmost pixel in the top bit of the first byte, so a big-endian
      // read places it in bit 31. Words past the end of the line read as 0 and feed only padding.
      return i < srcWords ? qFromBigEndian<uint32_t>(line + 4 * i) : uint32_t{0};
    };
    for (int k = 0; k < wpl; ++k) {
      // Each output word joins two source words. For a left edge of 37, first is 1 and offset 5:
      // the low 27 bits of word 1 move up and the top 5 bits of word 2 fill the gap. At offset 0
      // the second part is skipped, since a shift by 32 is undefined.
      uint32_t w = word(first + k) << offset;
      if (offset) {
        w |= word(first + k + 1) >> (32 - offset);
      }
      out[k] = w ^ flip;
    }
  }
}

template <typename IsBlackInRow>
void convertByPixel(const QRect& r, BinaryImage& result, IsBlackInRow isBlackInRow) {
  const int wpl = result.wordsPerLine();
  uint32_t* out = result.data();
  for (int y = 0; y < r.height(); ++y, out += wpl) {
    packRow(out, r.width(), isBlackInRow(r.top() + y));
  }
}

void convert(const QImage& image, const QRect& r, int threshold, BinaryImage& result,
             const char* unsupported) {
  // Outside 0..256 every level is already all white or all black; clamping keeps the
  // products below in range.
  threshold = std::clamp(threshold, 0, 256);
  const int left = r.left();
  switch (image.format()) {
    case QImage::Format_Mono:
      convertMono(image, r, result);
      return;
    case QImage::Format_MonoLSB:
      convertMono(image.convertToFormat(QImage::Format_Mono), r, result);
      return;
    case QImage::Format_Indexed8: {
      // The decision is made once per palette index, so each pixel costs only a lookup.
      uint8_t black[256];
      const QVector<QRgb> palette = image.colorTable();
      for (int i = 0; i < 256; ++i) {
        // Indices beyond the palette read grey 0.
        const int level = i < palette.size() ? grayLevel(palette[i]) : 0;
        black[i] = level < threshold;
      }
      convertByPixel(r, result, [&](int y) {
        const uchar* line = image.constScanLine(y) + left;
        return [line, &black](int x) { return black[line[x]]; };
      });
      return;
    }
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32: {
      // The weighted sum carries a factor of 32, so scaling the threshold once avoids a division
      // per pixel.
      const int limit = 32 * threshold;
      convertByPixel(r, result, [&](int y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + left;
        return [line, limit](int x) { return weightedGraySum(line[x]) < limit; };
      });
      return;
    }
    case QImage::Format_ARGB32_Premultiplied: {
      convertByPixel(r, result, [&](int y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + left;
        return [line, threshold](int x) {
          const int alpha = qAlpha(line[x]);
          // Undoes the premultiplication without dividing. With alpha 128, channels of 64 and
          // threshold 128, 255 * 2048 = 522240 is below 32 * 128 * 128 = 524288, so the pixel is
          // black. Fully transparent pixels are black at any threshold; the comparison alone would
          // be 0 < 0.
          return alpha == 0 || 255 * weightedGraySum(line[x]) < 32 * threshold * alpha;
        };
      });
      return;
    }
    case QImage::Format_RGB16: {
      const int limit = 32 * threshold;
      convertByPixel(r, result, [&](int y) {
        const quint16* line = reinterpret_cast<const quint16*>(image.constScanLine(y)) + left;
        return [line, limit](int x) {
          const int p = line[x];
          const int r5 = p >> 11, g6 = (p >> 5) & 0x3F, b5 = p & 0x1F;
          // Repeating the top bits in the low ones stretches 5 or 6 bits over the full range: 31
          // becomes 248 | 7 = 255, and 0 stays 0.
          const int red = (r5 << 3) | (r5 >> 2);
          const int green = (g6 << 2) | (g6 >> 4);
          const int blue = (b5 << 3) | (b5 >> 2);
          return 11 * red + 16 * green + 5 * blue < limit;
        };
      });
      return;
    }
    default:
      throw std::runtime_error(unsupported);
  }
}

}  // namespace

BinaryImage::BinaryImage(const QImage& image, BinaryThreshold threshold) {
  if (image.isNull()) {
    return;
  }
  // Converting into a local matters because convert can throw: the destructor of a
  // half-constructed object does not run, whereas the local still releases its block.
  BinaryImage result(image.width(), image.height());
  convert(image, image.rect(), threshold, result, "Unsupported QImage format");
  swap(result);
}

BinaryImage::BinaryImage(const QImage& image, const QRect& rect, BinaryThreshold threshold) {
  // Tested before the image is looked at, so an empty rectangle gives a null result even for a
  // null image.
  if (rect.isEmpty()) {
    return;
  }
  if (!image.rect().contains(rect)) {
    throw std::invalid_argument("BinaryImage: rect exceedes the QImage");
  }
  BinaryImage result(rect.width(), rect.height());
  convert(image, rect, threshold, result, "BinaryImage: Unsupported QImage format");
  swap(result);
}

QImage BinaryImage::toQImage() const {
  if (isNull()) {
    return QImage();
  }
  QImage image = newHugePageImage(size(), QImage::Format_Mono);
  // Index 0 is white and index 1 black, matching the stored bits, so convertMono takes such an
  // image back without flipping.
  image.setColorTable({0xFFFFFFFF, 0xFF000000});
  const uint32_t* line = data();
  for (int y = 0; y < m_height; ++y, line += m_wpl) {
    uchar* out = image.scanLine(y);
    for (int i = 0; i < m_wpl; ++i) {
      qToBigEndian(line[i], out + 4 * i);
    }
  }
  return image;
}

QImage BinaryImage::toAlphaMask(const QColor& color) const {
  if (isNull()) {
    return QImage();
  }
  QImage image(m_width, m_height, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) {
    throw std::bad_alloc();
  }
  const int alpha = color.alpha();
  // The 128 rounds to nearest. A channel of 255 yields alpha itself, so no channel exceeds alpha,
  // as the premultiplied format requires.
  auto premultiply = [alpha](int channel) { return uint32_t((alpha * channel + 128) / 255); };
  const uint32_t ink = (uint32_t(alpha) << 24) | (premultiply(color.red()) << 16) |
                       (premultiply(color.green()) << 8) | premultiply(color.blue());
  for (int y = 0; y < m_height; ++y) {
    QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < m_width; ++x) {
      out[x] = getPixel(x, y) == BLACK ? ink : 0;
    }
  }
  return image;
}

}  // namespace imageproc
