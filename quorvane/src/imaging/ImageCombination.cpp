/*
 * Overwrites pixels of an 8-bit indexed or 32-bit image from a colour or bi-level source, with no
 * blending. The public functions check the target's format and the sizes first, because the pixel
 * loops index rows without bounds checks. The combining functions then pass a selector, either a
 * mask lookup or a constant true, to one of two shared loops, one for QImage foregrounds and one
 * for bi-level ones; one-bit QImages are turned into the latter. applyMask has its own loop and
 * uses the same mask lookup.
 */
#include "imaging/ImageCombination.h"

#include <QHash>
#include <stdexcept>

#include "imaging/ImageFormats.h"

namespace imageproc {
namespace {

constexpr uint32_t kOpaqueBlack = 0xff000000u;
constexpr uint32_t kOpaqueWhite = 0xffffffffu;

// Ignores the alpha byte, so transparent white counts as white too.
bool isWhite(QRgb color) { return (color & 0x00ffffffu) == 0x00ffffffu; }

void checkMixed(const QImage& mixed) {
  const QImage::Format f = mixed.format();
  if (f != QImage::Format_Indexed8 && f != QImage::Format_RGB32 && f != QImage::Format_ARGB32) {
    throw std::invalid_argument("ImageCombination: wrong image format.");
  }
}

void checkSize(const QImage& mixed, QSize size) {
  if (mixed.size() != size) {
    throw std::invalid_argument("ImageCombination: images size don't match.");
  }
}

bool isIndexed(const QImage& image) { return image.format() == QImage::Format_Indexed8; }

bool isArgb(const QImage& image) {
  return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
}

// The leftmost pixel is the top bit: x = 33 reads word 1, bit 30. A set bit is black.
bool maskBit(const uint32_t* line, int x) { return (line[x >> 5] >> (31 - (x & 31))) & 1; }

// Appends the foreground's colours to a mixed table with room, then maps colours to indices
// (a colour listed twice maps to its last index).
QHash<QRgb, int> mergeColorTables(QImage& mixed, const QImage& foreground) {
  QVector<QRgb> table = mixed.colorTable();
  // New colours go at the end, so indices already in the mixed image keep their meaning. With 250
  // entries and 10 new colours the table is cut at 256 and the last four get no index; a full
  // table is left alone.
  if (table.size() < 256) {
    for (QRgb color : foreground.colorTable()) {
      if (!table.contains(color)) {
        table.push_back(color);
      }
    }
    table.resize(std::min(table.size(), 256));
    mixed.setColorTable(table);
  }
  QHash<QRgb, int> index;
  for (int i = 0; i < table.size(); ++i) {
    index[table[i]] = i;
  }
  return index;
}

// The QImage foreground forms; `masked` decides per pixel (and skips the white test).
template <typename Selected>
void combineQImage(QImage& mixed, const QImage& fg, bool whiteTest, Selected selected) {
  const int w = mixed.width();
  if (isIndexed(mixed)) {
    // An indexed target has no place for arbitrary 32-bit colours, whereas a 32-bit target takes
    // both kinds. The throw comes before the palette or a pixel has changed.
    if (!isIndexed(fg)) {
      throw std::invalid_argument("ImageCombination: wrong image format.");
    }
    const bool bothGrey = mixed.isGrayscale() && fg.isGrayscale();
    QHash<QRgb, int> index;
    if (!bothGrey) index = mergeColorTables(mixed, fg);
    const QVector<QRgb> fgTable = fg.colorTable();
    for (int y = 0; y < mixed.height(); ++y) {
      uchar* out = mixed.scanLine(y);
      const uchar* in = fg.constScanLine(y);
      for (int x = 0; x < w; ++x) {
        if (!selected(y, x)) continue;
        if (bothGrey) {
          out[x] = in[x];
          continue;
        }
        // An index beyond the foreground's table yields colour 0 rather than an out-of-range read.
        const QRgb color = fgTable.value(in[x]);
        if (whiteTest && isWhite(color)) continue;
        // A colour that found no room in the table becomes index 0.
        out[x] = uchar(index.value(color, 0));
      }
    }
    return;
  }
  if (isArgb(fg)) {
    for (int y = 0; y < mixed.height(); ++y) {
      auto* out = reinterpret_cast<uint32_t*>(mixed.scanLine(y));
      const auto* in = reinterpret_cast<const uint32_t*>(fg.constScanLine(y));
      for (int x = 0; x < w; ++x) {
        if (selected(y, x) && !(whiteTest && isWhite(in[x]))) out[x] = in[x];
      }
    }
  } else if (isIndexed(fg)) {
    const QVector<QRgb> fgTable = fg.colorTable();
    for (int y = 0; y < mixed.height(); ++y) {
      auto* out = reinterpret_cast<uint32_t*>(mixed.scanLine(y));
      const uchar* in = fg.constScanLine(y);
      for (int x = 0; x < w; ++x) {
        const QRgb color = fgTable.value(in[x]);
        if (selected(y, x) && !(whiteTest && isWhite(color))) out[x] = color;
      }
    }
  } else {
    throw std::invalid_argument("ImageCombination: wrong image format.");
  }
}

// Black (and, when `paintWhite`, white) of a bi-level foreground where `selected` says so.
template <typename Selected>
void combineBinary(QImage& mixed, const BinaryImage& fg, bool paintWhite, Selected selected) {
  const int w = mixed.width();
  const int wpl = fg.wordsPerLine();
  const bool indexed = isIndexed(mixed);
  for (int y = 0; y < mixed.height(); ++y) {
    const uint32_t* bits = fg.data() + ptrdiff_t(y) * wpl;
    uchar* out8 = mixed.scanLine(y);
    auto* out32 = reinterpret_cast<uint32_t*>(out8);
    for (int x = 0; x < w; ++x) {
      if (!selected(y, x)) continue;
      const bool black = maskBit(bits, x);
      if (!black && !paintWhite) continue;
      if (indexed) {
        // These indices are written without consulting the palette, so entries 0 and 255 need to
        // be black and white for the result to show as such.
        out8[x] = black ? 0 : 255;
      } else {
        out32[x] = black ? kOpaqueBlack : kOpaqueWhite;
      }
    }
  }
}

// The selector holds a raw pointer into the mask's words, so the mask must outlive it, and it
// relies on the caller's size check.
auto maskSelector(const BinaryImage& mask) {
  return [data = mask.data(), wpl = mask.wordsPerLine()](int y, int x) {
    return maskBit(data + ptrdiff_t(y) * wpl, x);
  };
}

}  // namespace

void applyMask(QImage& image, const BinaryImage& mask, BWColor fillColor) {
  checkMixed(image);
  checkSize(image, mask.size());
  // Any value other than WHITE fills with black.
  const bool black = fillColor != WHITE;
  const auto selected = maskSelector(mask);
  const int w = image.width();
  const bool indexed = isIndexed(image);
  for (int y = 0; y < image.height(); ++y) {
    uchar* out8 = image.scanLine(y);
    auto* out32 = reinterpret_cast<uint32_t*>(out8);
    for (int x = 0; x < w; ++x) {
      if (selected(y, x)) continue;
      if (indexed) {
        out8[x] = black ? 0 : 255;
      } else {
        out32[x] = black ? 0u : kOpaqueWhite;
      }
    }
  }
}

void combineImages(QImage& mixed, const QImage& foreground) {
  checkMixed(mixed);
  checkSize(mixed, foreground.size());
  // combineQImage rejects one-bit formats, so these go through the bi-level overload, which paints
  // only their black pixels.
  if (isMono(foreground)) {
    combineImages(mixed, BinaryImage(foreground, BinaryThreshold(128)));
    return;
  }
  combineQImage(mixed, foreground, true, [](int, int) { return true; });
}

void combineImages(QImage& mixed, const QImage& foreground, const BinaryImage& mask) {
  checkMixed(mixed);
  checkSize(mixed, foreground.size());
  checkSize(mixed, mask.size());
  if (isMono(foreground)) {
    combineImages(mixed, BinaryImage(foreground, BinaryThreshold(128)), mask);
    return;
  }
  combineQImage(mixed, foreground, false, maskSelector(mask));
}

void combineImages(QImage& mixed, const BinaryImage& foreground, const BinaryImage& mask) {
  checkMixed(mixed);
  checkSize(mixed, foreground.size());
  checkSize(mixed, mask.size());
  combineBinary(mixed, foreground, true, maskSelector(mask));
}

void combineImages(QImage& mixed, const BinaryImage& foreground) {
  checkMixed(mixed);
  checkSize(mixed, foreground.size());
  // With false, white foreground pixels leave the mixed image as it was.
  combineBinary(mixed, foreground, false, [](int, int) { return true; });
}

}  // namespace imageproc
