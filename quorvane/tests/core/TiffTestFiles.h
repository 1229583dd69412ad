#pragma once

#include <tiffio.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <cstdlib>
#include <functional>

// Builds TIFF files tag by tag with libtiff itself, for layouts the library's writer never
// produces (missing tags, other bit depths, big-endian files).
inline QByteArray makeTiff(const QString& path, const char* mode,
                           const std::function<void(TIFF*)>& writePages) {
  TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), mode);
  if (!tiff) return {};
  writePages(tiff);
  TIFFClose(tiff);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

inline void setBasicTags(TIFF* tiff, uint32_t width, uint32_t height, uint16_t bits,
                         uint16_t samples = 1) {
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
}

// Alpha goes through libtiff premultiplied, so channels may be off by one.
inline bool closeColors(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  const QImage pa = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage pb = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = pa.pixel(x, y);
      const QRgb q = pb.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > 1 || std::abs(qGreen(p) - qGreen(q)) > 1 ||
          std::abs(qBlue(p) - qBlue(q)) > 1 || qAlpha(p) != qAlpha(q)) {
        return false;
      }
    }
  }
  return true;
}

// Every pixel as ARGB, so that images of different formats compare by what they show.
inline bool sameColors(const QImage& a, const QImage& b) {
  return a.size() == b.size() &&
         a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}
