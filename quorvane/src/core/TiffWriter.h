#pragma once

#include <QImage>
#include <QList>
#include <QString>

class QIODevice;

// Writes images as TIFF pages: 1-bit and 8-bit palette images stay compact, with
// the compressions chosen in the settings; everything else is written as RGB or RGBA.
class TiffWriter {
 public:
  // Replaces the file only when the whole image was written.
  static bool writeImage(const QString& filePath, const QImage& image);
  // Needs a writable random-access device; closes it.
  static bool writeImage(QIODevice& device, const QImage& image);

  // One page per image, in order; false when any image is null.
  static bool writeImages(const QString& filePath, const QList<QImage>& images);
  static bool writeImages(QIODevice& device, const QList<QImage>& images);
};
