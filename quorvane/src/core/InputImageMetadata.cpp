#include "core/InputImageMetadata.h"

#include <QImageReader>

#include "core/ImageLoader.h"

namespace {

// Told by the nearest whole values: JPEG keeps whole dots per inch, which Qt turns into dots
// per metre truncated, so 72 dpi reads back as 71.98.
bool isPlaceholderDpi(const QImage& image) {
  const int x = roundHalfAwayFromZero(image.dotsPerMeterX() * kInchesPerMeter);
  const int y = roundHalfAwayFromZero(image.dotsPerMeterY() * kInchesPerMeter);
  return x == y && (x == 72 || x == 96 || x == 191);
}

}  // namespace

ImageMetadata readInputImageMetadata(const QString& filePath, int fallbackDpi) {
  QImageReader reader(filePath);
  const QSize size = reader.size();
  int x = 0;
  int y = 0;
  bool placeholder = false;
  if (reader.canRead()) {
    const QImage image = loadImage(filePath, 0);
    if (!image.isNull()) {
      // Truncated, not rounded: 11811 dots per metre is 299 dpi.
      x = int(image.dotsPerMeterX() * kInchesPerMeter);
      y = int(image.dotsPerMeterY() * kInchesPerMeter);
      placeholder = isPlaceholderDpi(image);
    }
  }
  const bool unset = placeholder || x < 2 || y < 2;
  return ImageMetadata(size, unset ? Dpi(fallbackDpi, fallbackDpi) : Dpi(x, y));
}

PageInfo inputPage(const QString& filePath, const ImageMetadata& metadata) {
  return PageInfo(PageId(ImageId(filePath, 0), PageId::Single), metadata, 1, false, false);
}
