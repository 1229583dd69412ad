/*
 * Two jobs on book pages, both without altering a pixel's colour: packing a page to one bit per
 * pixel, and joining two pages into one spread. Packing gives up with a null image at the first
 * pixel that is neither pure black nor pure white. Joining picks the spread format from the pages'
 * text keys and formats, fills a white spread, then has a row writer for that format copy each
 * page in. The writers trust the format checks made in composeStampImage, so they must not be
 * called with other formats.
 */
#include "utils/PageImageKinds.h"

#include <algorithm>
#include <cstring>

namespace BinaryImageEncoding {
namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// The order matters: index 0 is black and index 1 white, so a set bit means white. The row writers
// that turn bits into 0 or 255 rely on it, as does filling a Mono image with 1.
const QVector<QRgb>& blackWhiteTable() {
  static const QVector<QRgb> table{kBlack, kWhite};
  return table;
}

bool isMonoFormat(const QImage& image) {
  return image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB;
}

void copyMetadata(const QImage& from, QImage& to) {
  to.setDotsPerMeterX(from.dotsPerMeterX());
  to.setDotsPerMeterY(from.dotsPerMeterY());
  for (const QString& key : from.textKeys()) to.setText(key, from.text(key));
}

// The leftmost pixel is the highest bit, as in Format_Mono: x = 10 gives byte 1 and mask 0x20.
// Format_MonoLSB has the opposite order and must not be read this way.
inline bool monoBit(const uchar* row, int x) { return row[x >> 3] & (0x80 >> (x & 7)); }

inline void setMonoBit(uchar* row, int x, bool on) {
  const uchar mask = uchar(0x80 >> (x & 7));
  row[x >> 3] = on ? (row[x >> 3] | mask) : (row[x >> 3] & ~mask);
}

// Reads pixel x of row y as an opaque colour, as the packing rules look at it.
QRgb packingColour(const QImage& image, const uchar* row, int x, int y) {
  switch (image.format()) {
    case QImage::Format_Grayscale8:
      // Repeats the grey value in all three channels: 0x80 becomes 0xFF808080.
      return kBlack + row[x] * 0x010101u;
    case QImage::Format_RGB888:
      return qRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
      // Pure black and white are the same premultiplied or not; anything else fails anyway.
      return reinterpret_cast<const QRgb*>(row)[x];
    // The slower general lookup resolves colour tables, so a Mono image whose table is white,
    // black still yields its true colours.
    default:
      return image.pixel(x, y);
  }
}

// Writes one page row into an RGB888 spread row at pixel offset x0.
void writeRgbRow(const QImage& page, int y, uchar* out, int x0) {
  const uchar* in = page.constScanLine(y);
  uchar* dst = out + 3 * qsizetype(x0);
  const int width = page.width();
  if (page.format() == QImage::Format_RGB888) {
    std::memcpy(dst, in, 3 * size_t(width));
  } else if (page.format() == QImage::Format_Grayscale8) {
    for (int x = 0; x < width; ++x) std::memset(dst + 3 * x, in[x], 3);
  } else {
    for (int x = 0; x < width; ++x) std::memset(dst + 3 * x, monoBit(in, x) ? 255 : 0, 3);
  }
}

// Writes one page row into a Grayscale8 spread row at pixel offset x0.
void writeGreyRow(const QImage& page, int y, uchar* out, int x0) {
  const uchar* in = page.constScanLine(y);
  uchar* dst = out + x0;
  if (page.format() == QImage::Format_Grayscale8) {
    std::memcpy(dst, in, size_t(page.width()));
  } else {
    for (int x = 0; x < page.width(); ++x) dst[x] = monoBit(in, x) ? 255 : 0;
  }
}

// Writes one Mono page row into a Mono spread row at pixel offset x0.
void writeMonoRow(const QImage& page, int y, uchar* out, int x0) {
  const uchar* in = page.constScanLine(y);
  // Whole bytes can be copied only when the start and the width are both multiples of 8. After a
  // left page 2481 pixels wide, the right page starts at bit 1 of byte 310, so its bits must be
  // shifted one by one; with a width of 10, a byte copy would drop the last two pixels.
  if (x0 % 8 == 0 && page.width() % 8 == 0) {
    std::memcpy(out + x0 / 8, in, size_t(page.width() / 8));
    return;
  }
  for (int x = 0; x < page.width(); ++x) setMonoBit(out, x0 + x, monoBit(in, x));
}

using RowWriter = void (*)(const QImage&, int, uchar*, int);

// Lays the two pages side by side, each centred vertically, over an already filled spread.
QImage placePages(QImage spread, const QImage& left, const QImage& right, RowWriter write) {
  if (spread.isNull()) return {};
  const int pageX[2] = {0, left.width()};
  const QImage* pages[2] = {&left, &right};
  for (int side = 0; side < 2; ++side) {
    const QImage& page = *pages[side];
    // An odd difference in height leaves the extra white row below: a 97-row page in a 100-row
    // spread starts at row 1, with two rows under it.
    const int top = (spread.height() - page.height()) / 2;
    for (int y = 0; y < page.height(); ++y) write(page, y, spread.scanLine(top + y), pageX[side]);
  }
  // Resolution and text keys come from the left page only. A kind key held by just the right page
  // is lost here, which is why composeStampImage sets the key again on the result.
  copyMetadata(left, spread);
  return spread;
}

QImage filledSpread(const QImage& left, const QImage& right, QImage::Format format) {
  QImage spread(left.width() + right.width(), std::max(left.height(), right.height()), format);
  if (spread.isNull()) return spread;
  if (format == QImage::Format_Mono) {
    spread.setColorTable(left.colorTable());
    // For Mono this is the colour index, not a grey level: index 1 is white in the table just set.
    spread.fill(1);
  } else {
    std::memset(spread.bits(), 255, size_t(spread.sizeInBytes()));
  }
  return spread;
}

}  // namespace

bool isKindSet(const QImage& image, const char* key) {
  return image.text(QString::fromLatin1(key)) == QLatin1String("1");
}

bool hasPagePixelFormat(const QImage& image) {
  switch (image.format()) {
    case QImage::Format_RGB888:
    case QImage::Format_Grayscale8:
      return true;
    case QImage::Format_Mono:
      return image.colorTable() == blackWhiteTable();
    default:
      return false;
  }
}

QImage toPackedBinary(const QImage& image) {
  if (image.isNull()) return {};
  // A stamp composite is refused by its key before its pixels are looked at, so it stays RGB888
  // even if every pixel happens to be black or white.
  if (image.format() == QImage::Format_RGB888 && isKindSet(image, kStampCompositeKey)) return {};
  if (isMonoFormat(image) && image.colorTable() == blackWhiteTable()) {
    if (image.format() == QImage::Format_Mono) return image;
    return image.convertToFormat(QImage::Format_Mono, Qt::AutoColor);
  }
  QImage packed(image.size(), QImage::Format_Mono);
  if (packed.isNull()) return {};
  packed.setColorTable(blackWhiteTable());
  // Starting from all white, the loop only has to clear the bits of black pixels.
  packed.fill(1);
  copyMetadata(image, packed);
  for (int y = 0; y < image.height(); ++y) {
    const uchar* in = image.constScanLine(y);
    uchar* out = packed.scanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      const QRgb colour = packingColour(image, in, x, y);
      if (colour == kBlack) {
        setMonoBit(out, x, false);
      } else if (colour != kWhite) {
        return {};
      }
    }
  }
  return packed;
}

QImage composeStampImage(const QImage& left, const QImage& right) {
  if (left.isNull() || right.isNull()) return {};
  const bool pageFormats = hasPagePixelFormat(left) && hasPagePixelFormat(right);
  // Stamps are tested before picture tone, so one marked page on either side makes the whole
  // spread RGB888: a Mono left page beside a stamp composite is widened to colour, not refused.
  if (pageFormats &&
      (isKindSet(left, kStampCompositeKey) || isKindSet(right, kStampCompositeKey))) {
    QImage spread =
        placePages(filledSpread(left, right, QImage::Format_RGB888), left, right, writeRgbRow);
    if (!spread.isNull()) spread.setText(kStampCompositeKey, QStringLiteral("1"));
    return spread;
  }
  // Grey cannot hold colour, so an RGB888 page on either side rules this spread out; such a pair
  // ends in a null image further down.
  if (pageFormats && (isKindSet(left, kPictureToneKey) || isKindSet(right, kPictureToneKey)) &&
      left.format() != QImage::Format_RGB888 && right.format() != QImage::Format_RGB888) {
    QImage spread =
        placePages(filledSpread(left, right, QImage::Format_Grayscale8), left, right, writeGreyRow);
    if (!spread.isNull()) spread.setText(kPictureToneKey, QStringLiteral("1"));
    return spread;
  }
  // Without a kind key nothing is widened: an unmarked Mono page beside a Grayscale8 page gives
  // null.
  if (left.format() != right.format()) return {};
  if (left.format() == QImage::Format_Grayscale8) {
    return placePages(filledSpread(left, right, QImage::Format_Grayscale8), left, right,
                      writeGreyRow);
  }
  // writeMonoRow copies bare bits, so both tables must agree or one page would come out with its
  // colours swapped.
  if (left.format() == QImage::Format_Mono && left.colorTable() == blackWhiteTable() &&
      right.colorTable() == left.colorTable()) {
    return placePages(filledSpread(left, right, QImage::Format_Mono), left, right, writeMonoRow);
  }
  return {};
}

}  // namespace BinaryImageEncoding
