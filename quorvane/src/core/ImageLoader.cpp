#include "core/ImageLoader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <new>

#include "core/DeclaredImageSize.h"
#include "core/JpegEndMarker.h"
#include "core/TiffReader.h"

namespace {

QImage failed(const QString& reason, QString* error) {
  if (error) *error = reason;
  return QImage();
}

QImage refused(const QString& reason, QString* error) {
  qWarning("%s", qPrintable(reason));
  return failed(reason, error);
}

// Everything but TIFF, through Qt's readers, with the declared size judged first.
QImage readWithQt(QIODevice& device, QString* error) {
  const qint64 bytes = device.isSequential() ? -1 : device.size() - device.pos();
  QImageReader reader(&device);
  if (const QString refusal = refusalOfDeclaredSize(declaredImageSize(reader, device), bytes);
      !refusal.isEmpty()) {
    return refused(refusal, error);
  }
  QImage image = reader.read();
  if (image.isNull()) return failed(reader.errorString(), error);
  return image;
}

}  // namespace

QImage loadImage(QIODevice& device, int pageIndex, QString* error) {
  try {
    if (TiffReader::canRead(device)) {
      QImage image = TiffReader::readImage(device, pageIndex);
      if (image.isNull())
        return failed(QStringLiteral("No readable TIFF page %1").arg(pageIndex), error);
      return image;
    }
    if (pageIndex != 0)
      return failed(QStringLiteral("Only TIFF files have more than one page"), error);
    if (QImageReader::imageFormat(&device) != "jpeg") return readWithQt(device, error);
    QByteArray bytes = device.readAll();
    if (!jpegReachesEndOfImage(bytes)) {
      return refused(QStringLiteral("Truncated JPEG: the data ends before its end-of-image marker"),
                     error);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readWithQt(buffer, error);
  } catch (const std::bad_alloc&) {
    return failed(QStringLiteral("Not enough memory to load the image"), error);
  }
}

QImage loadImage(const ImageId& imageId) {
  QFile file(imageId.filePath());
  if (!file.open(QIODevice::ReadOnly)) return QImage();
  if (TiffReader::canRead(file)) return loadImage(file, imageId.zeroBasedPage());
  // Page 1 of a single-image file is that image.
  return imageId.page() == 0 || imageId.page() == 1 ? loadImage(file, 0) : QImage();
}

QImage loadImage(const QString& filePath, int pageIndex, QString* error) {
  QFile file(filePath);
  if (!file.open(QIODevice::ReadOnly)) return failed(file.errorString(), error);
  return loadImage(file, pageIndex, error);
}
