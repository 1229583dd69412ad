// Feeds arbitrary bytes to the image loader as a file of any format but TIFF (PNG, JPEG, BMP, GIF,
// the PNM family ... through Qt's readers), and every page it loads, in whatever layout the
// reader gave it, to the first steps the stages take on a page: its grey levels, a histogram
// threshold and the bi-level image of the grey page.
#include <QBuffer>
#include <QImage>
#include <cstddef>
#include <cstdint>

#include "core/ImageLoader.h"
#include "imaging/BinaryImage.h"
#include "imaging/BinaryThreshold.h"
#include "imaging/Grayscale.h"

namespace {

void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The loader warns about every refused page.
  qInstallMessageHandler(dropMessage);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
  QBuffer device(&bytes);
  device.open(QIODevice::ReadOnly);
  const QImage image = loadImage(device, 0);
  // Larger pages would only measure the pixel loops.
  if (image.isNull() || qint64(image.width()) * image.height() > 1 << 20) return 0;
  const QImage grey = imageproc::toGrayscale(image);
  const imageproc::BinaryThreshold threshold = imageproc::BinaryThreshold::otsuThreshold(image);
  imageproc::BinaryImage(grey, threshold).toQImage();
  return 0;
}
