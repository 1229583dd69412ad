#include "imaging/Binarize.h"

#include <immintrin.h>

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

// Wolf's verdicts of one row, two pixels at a time: levels below the lower bound are black,
// above the upper one white, between them black where m - (m - M) * (1 - s / R) * k exceeds the
// level, with the statistics in single precision as a stored table of them would hold and the
// rest in double precision, operation for operation as one pixel at a time would do them.
// The verdicts go straight into the row's words, every one of which is written.
void wolfRow(const uint8_t* level, const double* mean, const double* variance, int width,
             float darkestLevel, double maxDeviation, unsigned char lowerBound,
             unsigned char upperBound, double k, uint32_t* line) {
  const __m128 darkest = _mm_set1_ps(darkestLevel);
  const __m128d one = _mm_set1_pd(1.0);
  const __m128d deviationScale = _mm_set1_pd(maxDeviation);
  const __m128d factor = _mm_set1_pd(k);
  const __m128d lower = _mm_set1_pd(lowerBound);
  const __m128d upper = _mm_set1_pd(upperBound);
  uint32_t word = 0;
  int x = 0;
  for (; x + 2 <= width; x += 2) {
    const __m128 m = _mm_cvtpd_ps(_mm_loadu_pd(mean + x));
    const __m128 s = _mm_cvtpd_ps(_mm_sqrt_pd(_mm_loadu_pd(variance + x)));
    const __m128d contrast = _mm_cvtps_pd(_mm_sub_ps(m, darkest));
    const __m128d threshold = _mm_sub_pd(
        _mm_cvtps_pd(m),
        _mm_mul_pd(
            contrast,
            _mm_mul_pd(_mm_sub_pd(one, _mm_div_pd(_mm_cvtps_pd(s), deviationScale)), factor)));
    const __m128d v = _mm_set_pd(level[x + 1], level[x]);
    const __m128d verdict = _mm_or_pd(
        _mm_cmplt_pd(v, lower), _mm_and_pd(_mm_cmple_pd(v, upper), _mm_cmpgt_pd(threshold, v)));
    // Bit 0 is pixel x, which takes the higher of the two bits (the first pixel is the word's
    // most significant bit).
    const uint32_t bits = uint32_t(_mm_movemask_pd(verdict));
    word |= (((bits & 1) << 1) | (bits >> 1)) << (30 - (x & 31));
    if ((x & 31) == 30) {
      line[x >> 5] = word;
      word = 0;
    }
  }
  if (x < width) {
    const uint8_t v = level[x];
    bool black = v < lowerBound;
    if (v >= lowerBound && v <= upperBound) {
      const float m = float(mean[x]);
      const float s = float(std::sqrt(variance[x]));
      const float contrast = m - darkestLevel;
      const double threshold = m - contrast * ((1.0 - s / maxDeviation) * k);
      black = threshold > v;
    }
    word |= uint32_t(black) << (31 - (x & 31));
    ++x;
  }
  if (x & 31) {
    line[x >> 5] = word;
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
      darkest = std::min(darkest, *std::min_element(level, level + width));
      // Variances are never NaN, so the largest does not depend on the order it is sought in;
      // four at a time keeps the comparisons apart.
      double largest[4] = {maxVariance, maxVariance, maxVariance, maxVariance};
      int x = 0;
      for (; x + 4 <= width; x += 4) {
        for (int i = 0; i < 4; ++i) {
          largest[i] = std::max(largest[i], variance[size_t(x + i)]);
        }
      }
      for (; x < width; ++x) {
        largest[0] = std::max(largest[0], variance[size_t(x)]);
      }
      maxVariance = std::max(std::max(largest[0], largest[1]), std::max(largest[2], largest[3]));
    }
  }
  const double maxDeviation = float(std::sqrt(maxVariance));

  BinaryImage result(gray.size());
  WindowStatistics statistics(gray, windowSize);
  const float darkestLevel = darkest;
  for (int y = 0; y < height; ++y) {
    statistics.nextRow(mean.data(), variance.data());
    wolfRow(gray.constScanLine(y), mean.data(), variance.data(), width, darkestLevel, maxDeviation,
            lowerBound, upperBound, k, result.data() + ptrdiff_t(y) * result.wordsPerLine());
  }
  return result;
}

}  // namespace imageproc
