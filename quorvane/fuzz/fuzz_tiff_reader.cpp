// Feeds arbitrary bytes to the image loader and the TIFF reader, and writes what they decode
// back out, so that odd layouts reach the writer too.
#include <tiffio.h>

#include <QBuffer>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <new>

#include "core/ImageLoader.h"
#include "core/TiffReader.h"
#include "core/TiffWriter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // libtiff's messages about damaged files would drown the fuzzer's own output.
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
  for (int page = 0; page < 2; ++page) {
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QImage image;
    try {
      // The first page through the loader, which never throws, the second straight.
      image = page == 0 ? loadImage(device, 0) : TiffReader::readImage(device, page);
    } catch (const std::bad_alloc&) {
      continue;
    }
    // Writing a huge page back would only measure the encoder.
    if (image.isNull() || qint64(image.width()) * image.height() > 1 << 20) continue;
    QByteArray written;
    QBuffer output(&written);
    output.open(QIODevice::ReadWrite);
    TiffWriter::writeImage(output, image);
  }
  return 0;
}
