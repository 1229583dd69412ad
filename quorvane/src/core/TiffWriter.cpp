/*
 * Encodes QImages as successive directories of one TIFF. The path overloads write through a
 * SafeFileWriter and commit only once the device overload has succeeded. The device overload opens
 * the libtiff handle and, for each image, lets writePage set the tags and write the rows before
 * TIFFWriteDirectory ends the page. writePage sends 1-bit and Indexed8 images to writePaletteImage
 * and other formats to writeColorImage. The tags that describe a page's layout must be set before
 * its first row, because libtiff fixes the layout when writing starts.
 */
#include "core/TiffWriter.h"

#include <QIODevice>
#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "core/ApplicationSettings.h"
#include "core/Dpi.h"
#include "core/SafeFileWriter.h"
#include "core/TiffHandle.h"

namespace {

constexpr QRgb kOpaqueWhite = 0xFFFFFFFF;
constexpr QRgb kOpaqueBlack = 0xFF000000;

void writeResolution(TIFF* tiff, const QImage& image) {
  const DotsPerMeter dpm(image);
  // Without a resolution the tags are left out altogether.
  if (dpm.isNull()) return;
  const double x = dpm.horizontal() * kInchesPerMeter;
  const double y = dpm.vertical() * kInchesPerMeter;
  const double wholeX = std::floor(x + 0.5);
  const double wholeY = std::floor(y + 0.5);
  // Dots per metre are whole numbers, so a whole resolution per inch comes back slightly off:
  // 299.9994 is stored as 300. A value such as 76.2 is no rounding remnant and goes out per
  // centimetre, where 3000 dots per metre are exactly 30.
  if (std::abs(x - wholeX) < 0.02 && std::abs(y - wholeY) < 0.02) {
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, float(wholeX));
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, float(wholeY));
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, uint16_t(RESUNIT_INCH));
  } else {
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, float(dpm.horizontal() * 0.01));
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, float(dpm.vertical() * 0.01));
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, uint16_t(RESUNIT_CENTIMETER));
  }
}

// True when pixel values are grey levels of a minimum-is-black ramp of the given depth, so
// that writing the values without a palette keeps every colour.
bool isMinIsBlackRamp(const QImage& image, int bits) {
  const QVector<QRgb> table = image.colorTable();
  const int maxValue = (1 << bits) - 1;
  // Only the entries present are compared, so a short or empty table can pass. qRgb sets full
  // alpha, so a translucent entry fails.
  for (int i = 0; i < table.size(); ++i) {
    const int grey = i * 255 / maxValue;
    if (table[i] != qRgb(grey, grey, grey)) return false;
  }
  return true;
}

bool writeRows(TIFF* tiff, int height, int rowBytes,
               const std::function<void(int, uint8_t*)>& fillRow) {
  // One buffer serves all rows, so fillRow has to set every byte or the previous row shows
  // through. It also keeps the image out of reach of codecs that alter their input in place.
  std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
  for (int y = 0; y < height; ++y) {
    fillRow(y, row.data());
    if (TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0) == -1) return false;
  }
  return true;
}

std::array<uint8_t, 256> bitReversalTable() {
  std::array<uint8_t, 256> table{};
  for (int value = 0; value < 256; ++value) {
    int reversed = 0;
    for (int bit = 0; bit < 8; ++bit) {
      // Bit 0 moves to bit 7, bit 1 to bit 6 and so on: 0x06 becomes 0x60.
      if (value & (1 << bit)) reversed |= 0x80 >> bit;
    }
    table[size_t(value)] = uint8_t(reversed);
  }
  return table;
}

bool writePaletteImage(TIFF* tiff, const QImage& image) {
  const bool indexed8 = image.format() == QImage::Format_Indexed8;
  const int bits = indexed8 ? 8 : 1;
  // A grey table that isn't the plain ramp (say white at index 0 of an 8-bit image) would
  // change colours without a palette; such tables are written as palettes.
  uint16_t photometric =
      isMinIsBlackRamp(image, bits) ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_PALETTE;
  // For 1-bit images the bits are written as they are and the tag alone says which value is white.
  // A table with fewer than two colours counts as minimum-is-white, overriding the ramp test; a
  // two-colour table other than black and white keeps the palette.
  if (!indexed8) {
    if (image.colorCount() < 2) {
      photometric = PHOTOMETRIC_MINISWHITE;
    } else if (image.color(0) == kOpaqueWhite && image.color(1) == kOpaqueBlack) {
      photometric = PHOTOMETRIC_MINISWHITE;
    } else if (image.color(0) == kOpaqueBlack && image.color(1) == kOpaqueWhite) {
      photometric = PHOTOMETRIC_MINISBLACK;
    }
  }
  const ApplicationSettings& settings = ApplicationSettings::getInstance();
  const int compression =
      indexed8 ? settings.getTiffColorCompression() : settings.getTiffBwCompression();

  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, uint16_t(compression));
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(bits));
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);

  if (photometric == PHOTOMETRIC_PALETTE) {
    // libtiff reads 2^bits entries from each array, whatever the size of the image's table;
    // entries beyond the table stay black.
    const int entries = 1 << bits;
    std::vector<uint16_t> red(size_t(entries), 0);
    std::vector<uint16_t> green(size_t(entries), 0);
    std::vector<uint16_t> blue(size_t(entries), 0);
    const QVector<QRgb> table = image.colorTable();
    // Gives c * 257, so 1 becomes 257 and 255 becomes 65535; the division by 257 in TiffReader
    // restores the same level.
    const auto level = [](int c) { return uint16_t((c * 65535 + 128) / 255); };
    for (int i = 0; i < std::min(entries, int(table.size())); ++i) {
      red[size_t(i)] = level(qRed(table[i]));
      green[size_t(i)] = level(qGreen(table[i]));
      blue[size_t(i)] = level(qBlue(table[i]));
    }
    TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
  }

  const int width = image.width();
  if (indexed8) {
    return writeRows(tiff, image.height(), width,
                     [&](int y, uint8_t* row) { std::copy_n(image.constScanLine(y), width, row); });
  }
  // Rounds up to whole bytes: 10 pixels take 2. The padding Qt adds to its rows isn't copied.
  const int rowBytes = (width + 7) / 8;
  if (image.format() == QImage::Format_Mono) {
    return writeRows(tiff, image.height(), rowBytes, [&](int y, uint8_t* row) {
      std::copy_n(image.constScanLine(y), rowBytes, row);
    });
  }
  // Format_MonoLSB keeps the leftmost pixel in the lowest bit, while the rows written here need it
  // in the highest. The table is built once, on first use.
  static const std::array<uint8_t, 256> reversal = bitReversalTable();
  return writeRows(tiff, image.height(), rowBytes, [&](int y, uint8_t* row) {
    const uint8_t* source = image.constScanLine(y);
    for (int i = 0; i < rowBytes; ++i) row[i] = reversal[source[i]];
  });
}

bool writeColorImage(TIFF* tiff, const QImage& image) {
  const bool alpha = image.hasAlphaChannel();
  // Going through one 32-bit layout lets a single loop serve all source formats. Format_ARGB32
  // isn't premultiplied, which is what EXTRASAMPLE_UNASSALPHA declares below.
  const QImage converted =
      image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  const int samples = alpha ? 4 : 3;
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(samples));
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_RGB));
  TIFFSetField(tiff, TIFFTAG_COMPRESSION,
               uint16_t(ApplicationSettings::getInstance().getTiffColorCompression()));
  // RGB accounts for three samples; this tag tells readers what the fourth one is.
  if (alpha) {
    const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, uint16_t(1), &extra);
  }
  const int width = converted.width();
  return writeRows(tiff, converted.height(), width * samples, [&](int y, uint8_t* row) {
    const auto* pixels = reinterpret_cast<const QRgb*>(converted.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      *row++ = uint8_t(qRed(pixels[x]));
      *row++ = uint8_t(qGreen(pixels[x]));
      *row++ = uint8_t(qBlue(pixels[x]));
      if (alpha) *row++ = uint8_t(qAlpha(pixels[x]));
    }
  });
}

bool writePage(TIFF* tiff, const QImage& image) {
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(image.width()));
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(image.height()));
  TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, uint16_t(SAMPLEFORMAT_UINT));
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
  writeResolution(tiff, image);

  switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
      return writePaletteImage(tiff, image);
    default:
      return writeColorImage(tiff, image);
  }
}

}  // namespace

bool TiffWriter::writeImage(const QString& filePath, const QImage& image) {
  return writeImages(filePath, {image});
}

bool TiffWriter::writeImage(QIODevice& device, const QImage& image) {
  return writeImages(device, {image});
}

bool TiffWriter::writeImages(const QString& filePath, const QList<QImage>& images) {
  // Checked before the writer is started, so unusable input creates nothing on disk.
  if (images.isEmpty() || std::any_of(images.begin(), images.end(), std::mem_fn(&QImage::isNull))) {
    return false;
  }
  // Written beside the target and moved over it, so a failed write keeps the old file.
  SafeFileWriter writer;
  QIODevice* device = writer.beginWrite(filePath);
  // The handle inside writeImages has closed the device by the time the call returns, so libtiff's
  // last output is out before the commit.
  if (!device || !writeImages(*device, images)) return false;
  return writer.commit();
}

bool TiffWriter::writeImages(QIODevice& device, const QList<QImage>& images) {
  if (images.isEmpty() || std::any_of(images.begin(), images.end(), std::mem_fn(&QImage::isNull))) {
    return false;
  }
  // libtiff goes back to link each directory to the one before, which takes random access.
  if (!device.isWritable() || device.isSequential()) return false;
  TiffHandle tiff(device, TiffHandle::Write);
  if (!tiff.isOpen()) return false;
  for (const QImage& image : images) {
    // Stops at the first failure; pages already written stay in the device.
    if (!writePage(tiff.get(), image) || !TIFFWriteDirectory(tiff.get())) return false;
  }
  return true;
}
