/*
 * Finds the paper colour by masking the light pixels of the crop area and taking a dominant level
 * from their histogram. The crop mask is used twice: to limit the pixels that set the Otsu
 * threshold, and to cut the thresholded image back to the area. Grey images need one histogram,
 * colour images one per channel.
 */
#include "imaging/BackgroundColorCalculator.h"

#include <QRectF>
#include <stdexcept>

#include "imaging/BinaryImage.h"
#include "imaging/BinaryThreshold.h"
#include "imaging/GrayscaleHistogram.h"
#include "imaging/PolygonRasterizer.h"
#include "imaging/RasterOp.h"
#include "imaging/RgbHistogram.h"

namespace imageproc {
namespace {

constexpr int kWindow = 10;

// The level at which the running count of the fullest 10-level window reaches half of it
// (the lower window wins ties).
template <typename Histogram>
int dominantLevel(const Histogram& h) {
  int bestStart = 0;
  // Starting below zero lets the first window win even when the histogram is empty; the result is
  // then level 0.
  long long bestSum = -1;
  for (int start = 0; start + kWindow <= 256; ++start) {
    long long sum = 0;
    for (int i = 0; i < kWindow; ++i) sum += h[start + i];
    if (sum > bestSum) {
      bestSum = sum;
      bestStart = start;
    }
  }
  const long long half = bestSum / 2;
  long long running = 0;
  for (int level = bestStart; level < bestStart + kWindow; ++level) {
    // With 30 pixels at 243, 40 at 245 and 30 at 247, the first window to hold all 100 starts at
    // 238. Half is 50, the count runs 30, then 70, and 245 is returned.
    running += h[level];
    if (running >= half) return level;
  }
  return bestStart;
}

}  // namespace

QColor BackgroundColorCalculator::dominantBackgroundColor(const QImage& image,
                                                          const QPolygonF& cropArea) {
  const bool rgb =
      image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
  const bool grey = image.format() == QImage::Format_Indexed8 && image.isGrayscale();
  if (!rgb && !grey) {
    throw std::invalid_argument("BackgroundColorCalculator: wrong image format");
  }
  // Clipping to the image drops the parts of the crop area outside it; an area wholly outside ends
  // up empty and is rejected.
  const QPolygonF area = cropArea.intersected(QPolygonF(QRectF(image.rect())));
  if (area.isEmpty()) {
    throw std::invalid_argument("BackgroundColorCalculator: the cropping area is wrong.");
  }
  // Black marks the inside: the mask starts all black and everything except the area is painted
  // white.
  BinaryImage areaMask(image.size(), BLACK);
  PolygonRasterizer::fillExcept(areaMask, WHITE, area, Qt::WindingFill);

  BinaryImage mask(image, BinaryThreshold::otsuThreshold(GrayscaleHistogram(image, areaMask)));
  // Thresholding leaves the light pixels white, so inverting selects them. It has to precede the
  // AND, or the white outside of the area would turn black and be counted.
  mask.invert();
  rasterOp<RopAnd<RopSrc, RopDst>>(mask, areaMask);

  if (grey) {
    const int v = dominantLevel(GrayscaleHistogram(image, mask));
    return QColor(v, v, v);
  }
  const RgbHistogram histogram(image, mask);
  // The channels are judged independently, so the combined colour need not occur in any single
  // pixel.
  return QColor(dominantLevel(histogram.redChannel()), dominantLevel(histogram.greenChannel()),
                dominantLevel(histogram.blueChannel()));
}

}  // namespace imageproc
