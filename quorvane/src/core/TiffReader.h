#pragma once

#include <QImage>

class QIODevice;

// Reads TIFF pages (bi-level, grey, palette or colour) from a random-access device.
class TiffReader {
 public:
  // Readable, random access, and starting with a classic or big TIFF header.
  static bool canRead(QIODevice& device);

  // Directory pageNum (zero-based), or a null image when the device holds no readable TIFF, no
  // such directory, or a layout this reader doesn't decode. Throws std::bad_alloc when the
  // image doesn't fit in memory. Closes the device.
  static QImage readImage(QIODevice& device, int pageNum = 0);
};
