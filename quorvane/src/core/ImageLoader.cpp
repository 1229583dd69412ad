#include "core/ImageLoader.h"

#include <QFile>
#include <QImageReader>
#include <new>

#include "core/ImageSizeLimit.h"
#include "core/TiffReader.h"

QImage loadImage(QIODevice& device, int pageIndex) {
  try {
    if (TiffReader::canRead(device)) return TiffReader::readImage(device, pageIndex);
    if (pageIndex != 0) return QImage();
    QImageReader reader(&device);
    const QSize declared = reader.size();
    if (declared.isValid() && exceedsImagePixelLimit(declared.width(), declared.height())) {
      qWarning("Image of %d x %d pixels refused: more than %lld pixels", declared.width(),
               declared.height(), static_cast<long long>(kMaxImagePixels));
      return QImage();
    }
    return reader.read();
  } catch (const std::bad_alloc&) {
    return QImage();
  }
}

QImage loadImage(const ImageId& imageId) {
  QFile file(imageId.filePath());
  if (!file.open(QIODevice::ReadOnly)) return QImage();
  if (TiffReader::canRead(file)) return loadImage(file, imageId.zeroBasedPage());
  // Page 1 of a single-image file is that image.
  return imageId.page() == 0 || imageId.page() == 1 ? loadImage(file, 0) : QImage();
}

QImage loadImage(const QString& filePath, int pageIndex) {
  QFile file(filePath);
  if (!file.open(QIODevice::ReadOnly)) return QImage();
  return loadImage(file, pageIndex);
}
