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

// Qt gives a picture whose file states no resolution the one of a new image (the screen's), so
// that value is no resolution of the file's.
bool isQtDefaultDpm(const QImage& image) {
  const QImage fresh(1, 1, QImage::Format_Mono);
  return image.dotsPerMeterX() == fresh.dotsPerMeterX() &&
         image.dotsPerMeterY() == fresh.dotsPerMeterY();
}

}  // namespace

std::optional<Dpi> usableResolution(const QImage& image) {
  // Truncated, not rounded: 11811 dots per metre is 299 dpi.
  const int x = int(image.dotsPerMeterX() * kInchesPerMeter);
  const int y = int(image.dotsPerMeterY() * kInchesPerMeter);
  if (isPlaceholderDpi(image) || isQtDefaultDpm(image) || x < 2 || y < 2) return std::nullopt;
  return Dpi(x, y);
}

ImageMetadata readInputImageMetadata(const QString& filePath, int fallbackDpi) {
  QImageReader reader(filePath);
  const QSize size = reader.size();
  std::optional<Dpi> dpi;
  if (reader.canRead()) {
    const QImage image = loadImage(filePath, 0);
    if (!image.isNull()) dpi = usableResolution(image);
  }
  return ImageMetadata(size, dpi.value_or(Dpi(fallbackDpi, fallbackDpi)));
}

PageInfo inputPage(const QString& filePath, const ImageMetadata& metadata) {
  return PageInfo(PageId(ImageId(filePath, 0), PageId::Single), metadata, 1, false, false);
}
