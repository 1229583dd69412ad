/*
 * Shifts each pixel's channels so that their weighted sum becomes the level given by a second
 * image. All checks come before the first write, so a rejected call leaves the image unchanged.
 * The work is done in place and in floating point, with rounding and clamping left to the very
 * end.
 */
#include "imaging/AdjustBrightness.h"

#include <algorithm>
#include <stdexcept>

namespace imageproc {

namespace {

bool isGrayIndexed(const QImage& image) {
  if (image.format() != QImage::Format_Indexed8) {
    return false;
  }
  const QVector<QRgb> palette = image.colorTable();
  return std::all_of(palette.begin(), palette.end(), [](QRgb c) { return qIsGray(c); });
}

int toChannel(double value) { return std::clamp(int(value + 0.5), 0, 255); }

}  // namespace

void adjustBrightness(QImage& image, const QImage& brightness, double redWeight,
                      double blueWeight) {
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) {
    throw std::invalid_argument("adjustBrightness: not (A)RGB32");
  }
  if (!isGrayIndexed(brightness)) {
    throw std::invalid_argument("adjustBrightness: brightness not grayscale");
  }
  if (image.size() != brightness.size()) {
    throw std::invalid_argument("adjustBrightness: image and brightness have different sizes");
  }
  const double wr = redWeight;
  const double wb = blueWeight;
  // The three weights sum to 1. Neither given weight may be 1, nor may the two add up to 1,
  // because the scales below divide by what is left.
  const double wg = 1.0 - wr - wb;
  const double redScale = 1.0 / (1.0 - wr);
  const double blueScale = 1.0 / (1.0 - wb);
  const double greenScale = 1.0 / wg;
  const int width = image.width();
  for (int y = 0; y < image.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const uint8_t* levels = brightness.constScanLine(y);
    for (int x = 0; x < width; ++x) {
      const QRgb pixel = line[x];
      const double r = qRed(pixel);
      const double g = qGreen(pixel);
      const double b = qBlue(pixel);
      const double v = levels[x];
      const double luminance = g * wg + r * wr + b * wb;
      // The scale and the factor after it cancel out, so red and blue move by v - luminance. Green
      // is then solved from the weighted sum, using the unclamped values. With weights 11/32 and
      // 5/32, pixel (200, 100, 40) has luminance 125; for v = 150 red is 225, blue 65 and green
      // (150 - 77.34 - 10.16) * 2 = 125. Clamping a channel afterwards can move the result off v.
      const double red = (r - luminance) * redScale * (1.0 - wr) + v;
      const double blue = (b - luminance) * blueScale * (1.0 - wb) + v;
      const double green = (v - red * wr - blue * wb) * greenScale;
      line[x] = qRgba(toChannel(red), toChannel(green), toChannel(blue), qAlpha(pixel));
    }
  }
}

void adjustBrightnessGrayscale(QImage& image, const QImage& brightness) {
  adjustBrightness(image, brightness, 11.0 / 32.0, 5.0 / 32.0);
}

}  // namespace imageproc
