/*
 * Decodes one directory of a TIFF into a QImage. readImage tests the header without consuming it,
 * opens the handle, selects the directory and gathers its tags into a DirectoryInfo, which then
 * decides between two paths. Single-sample unsigned pages of up to 8 bits keep their values as
 * indexes into a colour table; the rest go through libtiff's RGBA conversion. The pixel limit has
 * to be checked before either path runs, because the int casts in allocateImage rely on it. A
 * decoding failure comes back as a null image, a failed allocation as std::bad_alloc.
 */
#include "core/TiffReader.h"

#include <QIODevice>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>

#include "core/Dpi.h"
#include "core/ImageSizeLimit.h"
#include "core/TiffHandle.h"

namespace {

// Memory from _TIFFmalloc has to go back through _TIFFfree; as a unique_ptr deleter this also
// covers the early returns.
struct TiffFree {
  void operator()(void* data) const { _TIFFfree(data); }
};

// What the reader needs to know of a directory before decoding it.
struct DirectoryInfo {
  // TIFFGetField leaves its output alone when a tag is absent, so these initial values stand in
  // for missing tags. A missing size stays 0, which readImage rejects.
  uint32_t width = 0;
  uint32_t height = 0;
  uint16_t bitsPerSample = 1;
  uint16_t samplesPerPixel = 1;
  uint16_t sampleFormat = SAMPLEFORMAT_UINT;
  uint16_t photometric = PHOTOMETRIC_MINISBLACK;
};

bool isTiffHeader(QIODevice& device) {
  // Peeking keeps the position, so libtiff still finds the header at the start.
  const QByteArray header = device.peek(4);
  if (header.size() < 4) return false;
  const auto byte = [&](int i) { return uint16_t(uint8_t(header[i])); };
  uint16_t version = 0;
  // The first two bytes give the byte order of the version: "II" followed by 2A 00 and "MM"
  // followed by 00 2A both yield 42.
  if (header.startsWith("II")) {
    version = uint16_t(byte(2) | (byte(3) << 8));
  } else if (header.startsWith("MM")) {
    version = uint16_t((byte(2) << 8) | byte(3));
  } else {
    return false;
  }
  return version == 42 || version == 43;
}

bool isCcittCompression(uint16_t compression) {
  return compression == COMPRESSION_CCITTRLE || compression == COMPRESSION_CCITTFAX3 ||
         compression == COMPRESSION_CCITTFAX4 || compression == COMPRESSION_CCITTRLEW;
}

DirectoryInfo readDirectoryInfo(TIFF* tiff) {
  DirectoryInfo info;
  uint16_t compression = COMPRESSION_NONE;
  // Compression is read first because it picks the photometric default, which a photometric tag in
  // the file then overrides.
  TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
  // Fax pages conventionally mark ink with 1.
  if (isCcittCompression(compression)) info.photometric = PHOTOMETRIC_MINISWHITE;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &info.width);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &info.height);
  TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &info.bitsPerSample);
  TIFFGetField(tiff, TIFFTAG_SAMPLESPERPIXEL, &info.samplesPerPixel);
  TIFFGetField(tiff, TIFFTAG_SAMPLEFORMAT, &info.sampleFormat);
  TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &info.photometric);
  return info;
}

// The upper bound also keeps the conversion from centimetres within an int: below 1e6, times 100
// stays below 1e8.
bool isPlausibleResolution(float value) {
  return std::isfinite(value) && value > 0 && value < 1e6f;
}

Dpi readResolution(TIFF* tiff) {
  float x = 0;
  float y = 0;
  uint16_t unit = RESUNIT_INCH;
  TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x);
  TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
  // Absent tags leave 0 and fail here too. One bad axis discards both.
  if (!isPlausibleResolution(x) || !isPlausibleResolution(y)) return Dpi();
  if (unit == RESUNIT_INCH) return Dpi(roundHalfAwayFromZero(x), roundHalfAwayFromZero(y));
  if (unit == RESUNIT_CENTIMETER) {
    // Dots per centimetre times 100 are dots per metre: 118.11 becomes 11811.
    return Dpi(
        DotsPerMeter(QSize(roundHalfAwayFromZero(x * 100.0), roundHalfAwayFromZero(y * 100.0))));
  }
  return Dpi();
}

// The page's size has been judged against the pixel limit already, so it fits an int.
QImage allocateImage(const DirectoryInfo& info, QImage::Format format) {
  QImage image(int(info.width), int(info.height), format);
  if (image.isNull()) throw std::bad_alloc();
  return image;
}

QVector<QRgb> colorTable(TIFF* tiff, const DirectoryInfo& info, bool& ok) {
  // One entry for each value a sample can take, 16 for 4 bits. The depth is 1 to 8 by now, so
  // count - 1 below is never zero.
  const int count = 1 << info.bitsPerSample;
  QVector<QRgb> table(count);
  ok = true;
  if (info.photometric == PHOTOMETRIC_PALETTE) {
    uint16_t* red = nullptr;
    uint16_t* green = nullptr;
    uint16_t* blue = nullptr;
    if (!TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) || !red || !green || !blue) {
      ok = false;
      return table;
    }
    // libtiff hands the map over in the host's byte order already.
    const auto level = [](uint16_t value) { return roundHalfAwayFromZero(value / 257.0); };
    // The map holds 16-bit levels; dividing by 257 takes 65535 to exactly 255.
    for (int i = 0; i < count; ++i) table[i] = qRgb(level(red[i]), level(green[i]), level(blue[i]));
    return table;
  }
  for (int i = 0; i < count; ++i) {
    // Minimum-is-white reverses the ramp: with 2 bits, value 0 gets index 3 and grey 255, value 1
    // gets index 2 and grey 170.
    const int index = info.photometric == PHOTOMETRIC_MINISWHITE ? count - 1 - i : i;
    const int grey = roundHalfAwayFromZero(index * 255.0 / (count - 1));
    table[i] = qRgb(grey, grey, grey);
  }
  return table;
}

// Samples narrower than a byte but not single bits, spread one per byte.
bool readPackedSamples(TIFF* tiff, const DirectoryInfo& info, QImage& image) {
  const tmsize_t lineSize = TIFFScanlineSize(tiff);
  if (lineSize <= 0) return false;  // libtiff found the layout inconsistent
  std::unique_ptr<uint8_t, TiffFree> line(static_cast<uint8_t*>(_TIFFmalloc(lineSize)));
  if (!line) throw std::bad_alloc();
  const int bits = info.bitsPerSample;
  const int mask = (1 << bits) - 1;
  // The line must hold a full row of samples, or byteIndex would run past the buffer: 10 samples
  // of 4 bits need 40 bits, so 5 bytes.
  if (lineSize * 8 < tmsize_t(info.width) * bits) return false;
  for (int y = 0; y < image.height(); ++y) {
    if (TIFFReadScanline(tiff, line.get(), uint32_t(y)) < 0) return false;
    uint8_t* row = image.scanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      const int64_t bitOffset = int64_t(x) * bits;
      // Read two bytes so that a sample crossing a byte boundary is whole.
      const int64_t byteIndex = bitOffset / 8;
      const int high = line.get()[byteIndex];
      // The last byte has no successor; the 0 used instead is shifted out, since the sample ends
      // within the line.
      const int low = byteIndex + 1 < lineSize ? line.get()[byteIndex + 1] : 0;
      // Moves the sample to the low end of the 16 bits. With 6 bits and x = 1 the offset is 6 and
      // the shift 4, joining the last 2 bits of one byte to the first 4 of the next.
      const int shift = 16 - bits - int(bitOffset % 8);
      row[x] = uint8_t((((high << 8) | low) >> shift) & mask);
    }
  }
  return true;
}

QImage readIndexed(TIFF* tiff, const DirectoryInfo& info) {
  bool haveColors = false;
  const QVector<QRgb> colors = colorTable(tiff, info, haveColors);
  if (!haveColors) return QImage();
  QImage image =
      allocateImage(info, info.bitsPerSample == 1 ? QImage::Format_Mono : QImage::Format_Indexed8);
  image.setColorTable(colors);
  if (info.bitsPerSample == 1 || info.bitsPerSample == 8) {
    // Lines are decoded straight into the image rows, so one longer than a row would overwrite
    // what follows. Rows may be longer, as Qt pads them to 4 bytes: 10 bi-level pixels take 2
    // bytes of a 4-byte row.
    if (TIFFScanlineSize(tiff) > image.bytesPerLine()) return QImage();
    for (int y = 0; y < image.height(); ++y) {
      if (TIFFReadScanline(tiff, image.scanLine(y), uint32_t(y)) < 0) return QImage();
    }
    return image;
  }
  return readPackedSamples(tiff, info, image) ? image : QImage();
}

QImage readColor(TIFF* tiff, const DirectoryInfo& info) {
  // libtiff hands out alpha premultiplied, whichever kind the file holds.
  const bool opaque = info.samplesPerPixel == 3;
  QImage image =
      allocateImage(info, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  // 32-bit rows are never padded, so libtiff can decode straight into the pixels.
  auto* pixels = reinterpret_cast<uint32_t*>(image.bits());
  // The final 0 tells libtiff to carry on after a decoding error rather than stop at it.
  if (!TIFFReadRGBAImageOriented(tiff, info.width, info.height, pixels, ORIENTATION_TOPLEFT, 0)) {
    return QImage();
  }
  // libtiff keeps red in the lowest byte, Qt blue; RGB32 wants its unused byte at 0xFF.
  const size_t count = size_t(info.width) * info.height;
  const uint32_t forcedAlpha = opaque ? 0xFF000000u : 0u;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = pixels[i];
    // Green and alpha stay in place while red and blue trade theirs: 0xFF332211 becomes
    // 0xFF112233.
    pixels[i] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu) | forcedAlpha;
  }
  if (!opaque) image.convertTo(QImage::Format_ARGB32);  // in place
  return image;
}

// Whatever fails this test, such as 16-bit or floating-point samples, is left to libtiff's own
// conversion in readColor.
bool isIndexedLayout(const DirectoryInfo& info) {
  return info.samplesPerPixel == 1 && info.sampleFormat == SAMPLEFORMAT_UINT &&
         info.bitsPerSample <= 8 &&
         (info.photometric == PHOTOMETRIC_MINISWHITE ||
          info.photometric == PHOTOMETRIC_MINISBLACK || info.photometric == PHOTOMETRIC_PALETTE);
}

}  // namespace

bool TiffReader::canRead(QIODevice& device) {
  // libtiff seeks freely, which a sequential device can't do.
  return device.isReadable() && !device.isSequential() && isTiffHeader(device);
}

QImage TiffReader::readImage(QIODevice& device, int pageNum) {
  if (!canRead(device) || pageNum < 0) return QImage();
  TiffHandle tiff(device, TiffHandle::Read);
  // From here on the handle closes the device on each return path.
  if (!tiff.isOpen() || !TIFFSetDirectory(tiff.get(), tdir_t(pageNum))) return QImage();

  const DirectoryInfo info = readDirectoryInfo(tiff.get());
  // A page without pixels or with zero-bit samples has nothing to decode.
  if (info.width == 0 || info.height == 0 || info.bitsPerSample == 0) return QImage();
  if (exceedsImagePixelLimit(info.width, info.height)) {
    qWarning("TIFF page of %u x %u pixels refused: more than %lld pixels", info.width,
             info.height, static_cast<long long>(kMaxImagePixels));
    return QImage();
  }
  const Dpi dpi = readResolution(tiff.get());

  QImage image =
      isIndexedLayout(info) ? readIndexed(tiff.get(), info) : readColor(tiff.get(), info);
  // A value of 1 or less on either axis leaves the image the resolution QImage gave it.
  if (!image.isNull() && dpi.horizontal() > 1 && dpi.vertical() > 1) {
    const DotsPerMeter dpm(dpi);
    image.setDotsPerMeterX(dpm.horizontal());
    image.setDotsPerMeterY(dpm.vertical());
  }
  return image;
}
