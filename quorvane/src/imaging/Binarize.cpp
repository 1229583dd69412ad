#include "imaging/Binarize.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "imaging/Brick.h"
#include "imaging/GrayMorphology.h"
#include "imaging/Grayscale.h"
#include "imaging/WindowStatistics.h"

namespace imageproc {

BinaryImage binarizeOtsu(const QImage& image) {
  return BinaryImage(image, BinaryThreshold::otsuThreshold(image));
}

BinaryThreshold mokjiThreshold(const QImage& image, unsigned maxEdgeWidth,
                               unsigned minEdgeMagnitude) {
  if (maxEdgeWidth == 0) {
    throw std::invalid_argument("mokjiThreshold: invalid maxEdgeWidth");
  }
  if (minEdgeMagnitude == 0) {
    throw std::invalid_argument("mokjiThreshold: invalid minEdgeMagnitude");
  }
  const QImage gray = toGrayscale(image);
  const int width = gray.width();
  const int height = gray.height();
  const int edge =
      int(std::min<unsigned>(maxEdgeWidth, unsigned(std::numeric_limits<int>::max() / 4)));
  if (gray.isNull() || width <= 2 * edge || height <= 2 * edge) {
    return BinaryThreshold(128);
  }
  const int side = 2 * edge + 1;
  const GrayImage darkest = dilateGray(gray, Brick(QSize(side, side)), 255);

  // (darkest nearby, level) pair counts.
  std::vector<uint32_t> matrix(256 * 256, 0);
  for (int y = edge; y < height - edge; ++y) {
    const uint8_t* level = gray.constScanLine(y);
    const uint8_t* dark = darkest.data() + ptrdiff_t(y) * darkest.stride();
    for (int x = edge; x < width - edge; ++x) {
      ++matrix[size_t(dark[x]) * 256 + level[x]];
    }
  }
  // 64-bit sums: a page of tens of millions of pixels overflows 32 bits.
  uint64_t total = 0;
  uint64_t sum = 0;
  for (unsigned i = 0; i < 256; ++i) {
    for (unsigned k = i + minEdgeMagnitude; k < 256; ++k) {
      const uint32_t count = matrix[i * 256 + k];
      total += count;
      sum += uint64_t(count) * (i + k);
    }
  }
  if (total == 0) {
    return BinaryThreshold(128);
  }
  return BinaryThreshold(int(double(sum) * 0.5 / double(total) + 0.5));
}

BinaryImage binarizeMokji(const QImage& image, unsigned maxEdgeWidth, unsigned minEdgeMagnitude) {
  return BinaryImage(image, mokjiThreshold(image, maxEdgeWidth, minEdgeMagnitude));
}

BinaryImage binarizePeakThreshold(const QImage& image) {
  return BinaryImage(image, BinaryThreshold::peakThreshold(image));
}

namespace {

// Writes row y of the result from a per-pixel verdict, 32 pixels to a word.
template <typename IsBlack>
void writeRow(BinaryImage& result, int y, IsBlack isBlack) {
  uint32_t* line = result.data() + ptrdiff_t(y) * result.wordsPerLine();
  const int width = result.width();
  for (int x0 = 0; x0 < width; x0 += 32) {
    const int n = std::min(32, width - x0);
    uint32_t word = 0;
    for (int i = 0; i < n; ++i) {
      word |= uint32_t(isBlack(x0 + i)) << (31 - i);
    }
    line[x0 >> 5] = word;
  }
}

}  // namespace

BinaryImage binarizeSauvola(const QImage& image, QSize windowSize, double k) {
  if (windowSize.isEmpty()) {
    throw std::invalid_argument("binarizeSauvola: invalid windowSize");
  }
  if (image.isNull()) {
    return BinaryImage();
  }
  const QImage gray = toGrayscale(image);
  BinaryImage result(gray.size());
  WindowStatistics statistics(gray, windowSize);
  std::vector<double> mean(static_cast<size_t>(gray.width()));
  std::vector<double> variance(static_cast<size_t>(gray.width()));
  for (int y = 0; y < gray.height(); ++y) {
    statistics.nextRow(mean.data(), variance.data());
    const uint8_t* level = gray.constScanLine(y);
    writeRow(result, y, [&](int x) {
      const double deviation = std::sqrt(variance[x]);
      const double threshold = mean[x] * (1.0 + k * (deviation / 128.0 - 1.0));
      return threshold > level[x];
    });
  }
  return result;
}

BinaryImage binarizeWolf(const QImage& image, QSize windowSize, unsigned char lowerBound,
                         unsigned char upperBound, double k) {
  if (windowSize.isEmpty()) {
    throw std::invalid_argument("binarizeWolf: invalid windowSize");
  }
  if (image.isNull()) {
    return BinaryImage();
  }
  const QImage gray = toGrayscale(image);
  const int width = gray.width();
  const int height = gray.height();
  std::vector<double> mean(static_cast<size_t>(width));
  std::vector<double> variance(static_cast<size_t>(width));

  // The first pass only finds the darkest level and the largest deviation; the second
  // recomputes the same window statistics instead of holding two page-sized tables of them.
  // The square root and the rounding to single precision are monotonic, so the largest
  // deviation is that of the largest variance.
  uint8_t darkest = 255;
  double maxVariance = 0.0;
  {
    WindowStatistics statistics(gray, windowSize);
    for (int y = 0; y < height; ++y) {
      statistics.nextRow(mean.data(), variance.data());
      const uint8_t* level = gray.constScanLine(y);
      for (int x = 0; x < width; ++x) {
        darkest = std::min(darkest, level[x]);
        maxVariance = std::max(maxVariance, variance[x]);
      }
    }
  }
  const double maxDeviation = float(std::sqrt(maxVariance));

  BinaryImage result(gray.size());
  WindowStatistics statistics(gray, windowSize);
  const float darkestLevel = darkest;
  for (int y = 0; y < height; ++y) {
    statistics.nextRow(mean.data(), variance.data());
    const uint8_t* level = gray.constScanLine(y);
    writeRow(result, y, [&](int x) {
      const uint8_t v = level[x];
      if (v < lowerBound) {
        return true;
      }
      if (v > upperBound) {
        return false;
      }
      // The statistics in single precision, as a stored table of them would hold.
      const float m = float(mean[x]);
      const float s = float(std::sqrt(variance[x]));
      const float contrast = m - darkestLevel;
      const double threshold = m - contrast * ((1.0 - s / maxDeviation) * k);
      return threshold > v;
    });
  }
  return result;
}

}  // namespace imageproc
