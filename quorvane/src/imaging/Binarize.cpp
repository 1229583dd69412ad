#include "imaging/Binarize.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

#include "dewarping/DewarpVectorRows.h"
#include "imaging/Brick.h"
#include "imaging/DarkestGrayLevel.h"
#include "imaging/GrayImage.h"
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

// Wolf's verdict bits of pixels x .. x + 3 (bit i is pixel x + i), each operation as wolfRow
// does it.
struct WolfExactAvx2 {
  __m128 darkest;
  __m256d one;
  __m256d deviationScale;
  __m256d factor;
  __m256d lower;
  __m256d upper;
};

__attribute__((target("avx2"), always_inline)) inline int wolfExactFourAvx2(
    const WolfExactAvx2& c, const uint8_t* level, const double* mean, const double* variance) {
  const __m128 m = _mm256_cvtpd_ps(_mm256_loadu_pd(mean));
  const __m128 s = _mm256_cvtpd_ps(_mm256_sqrt_pd(_mm256_loadu_pd(variance)));
  const __m256d contrast = _mm256_cvtps_pd(_mm_sub_ps(m, c.darkest));
  const __m256d threshold = _mm256_sub_pd(
      _mm256_cvtps_pd(m),
      _mm256_mul_pd(contrast, _mm256_mul_pd(_mm256_sub_pd(c.one, _mm256_div_pd(_mm256_cvtps_pd(s),
                                                                               c.deviationScale)),
                                            c.factor)));
  int32_t four;
  std::memcpy(&four, level, 4);
  const __m256d v = _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(four)));
  const __m256d verdict = _mm256_or_pd(_mm256_cmp_pd(v, c.lower, _CMP_LT_OQ),
                                       _mm256_and_pd(_mm256_cmp_pd(v, c.upper, _CMP_LE_OQ),
                                                     _mm256_cmp_pd(threshold, v, _CMP_GT_OQ)));
  return _mm256_movemask_pd(verdict);
}

__attribute__((target("avx2"), always_inline)) inline __m256 wolfEightFloatsAvx2(
    const double* values) {
  return _mm256_set_m128(_mm256_cvtpd_ps(_mm256_loadu_pd(values + 4)),
                         _mm256_cvtpd_ps(_mm256_loadu_pd(values)));
}

// The verdicts eight pixels at a time. The threshold is first estimated in single precision
// (deviation from a single square root, its quotient by a reciprocal); it is within a few
// units in the last place of the exact one, so wherever it lies clearly above or below the
// level, that settles the verdict. Only eight pixels with one too close to call, or a
// threshold that is not a number, take the exact computation.
__attribute__((target("avx2"))) void wolfRowAvx2(const uint8_t* level, const double* mean,
                                                 const double* variance, int width,
                                                 float darkestLevel, double maxDeviation,
                                                 unsigned char lowerBound, unsigned char upperBound,
                                                 double k, uint32_t* line) {
  // Bit i of a mask is pixel x + i, which belongs at bit 3 - i of the nibble.
  static constexpr uint8_t kReversed[16] = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};
  const WolfExactAvx2 exact{_mm_set1_ps(darkestLevel),    _mm256_set1_pd(1.0),
                            _mm256_set1_pd(maxDeviation), _mm256_set1_pd(k),
                            _mm256_set1_pd(lowerBound),   _mm256_set1_pd(upperBound)};
  const __m256 darkest = _mm256_set1_ps(darkestLevel);
  const __m256 one = _mm256_set1_ps(1.0f);
  const __m256 reciprocal = _mm256_set1_ps(float(1.0 / maxDeviation));
  const __m256 factor = _mm256_set1_ps(float(k));
  const __m256 lower = _mm256_set1_ps(lowerBound);
  const __m256 upper = _mm256_set1_ps(upperBound);
  // The estimate's error stays below 2^-20 of |contrast * k| + 256, which bounds the sizes
  // in its sums; the margin is 2^-18 of that.
  const __m256 margin = _mm256_set1_ps(1.0f / 262144.0f);
  const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
  const __m256 bound = _mm256_set1_ps(256.0f);
  const int vectorEnd = width & ~31;
  int x = 0;
  for (; x < vectorEnd; x += 32) {
    uint32_t word = 0;
    for (int i = 0; i < 32; i += 8) {
      const int p = x + i;
      const __m256 m = wolfEightFloatsAvx2(mean + p);
      const __m256 s = _mm256_sqrt_ps(wolfEightFloatsAvx2(variance + p));
      const __m256 contrast = _mm256_sub_ps(m, darkest);
      const __m256 threshold = _mm256_sub_ps(
          m, _mm256_mul_ps(contrast, _mm256_mul_ps(_mm256_sub_ps(one, _mm256_mul_ps(s, reciprocal)),
                                                   factor)));
      const __m256 v = _mm256_cvtepi32_ps(
          _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(level + p))));
      const __m256 tolerance = _mm256_mul_ps(
          _mm256_add_ps(_mm256_and_ps(_mm256_mul_ps(contrast, factor), magnitude), bound), margin);
      const __m256 excess = _mm256_sub_ps(threshold, v);
      const __m256 above = _mm256_cmp_ps(excess, tolerance, _CMP_GT_OQ);
      const __m256 below =
          _mm256_cmp_ps(_mm256_xor_ps(excess, _mm256_set1_ps(-0.0f)), tolerance, _CMP_GT_OQ);
      const __m256 inRange =
          _mm256_and_ps(_mm256_cmp_ps(v, lower, _CMP_GE_OQ), _mm256_cmp_ps(v, upper, _CMP_LE_OQ));
      int bits;
      if (_mm256_movemask_ps(_mm256_andnot_ps(_mm256_or_ps(above, below), inRange)) == 0) {
        bits = _mm256_movemask_ps(
            _mm256_or_ps(_mm256_cmp_ps(v, lower, _CMP_LT_OQ), _mm256_and_ps(inRange, above)));
      } else {
        bits = wolfExactFourAvx2(exact, level + p, mean + p, variance + p) |
               (wolfExactFourAvx2(exact, level + p + 4, mean + p + 4, variance + p + 4) << 4);
      }
      word |= ((uint32_t(kReversed[bits & 15]) << 4) | kReversed[bits >> 4]) << (24 - i);
    }
    line[x >> 5] = word;
  }
  if (x < width) {
    wolfRow(level + x, mean + x, variance + x, width - x, darkestLevel, maxDeviation, lowerBound,
            upperBound, k, line + (x >> 5));
  }
}

bool sauvolaBlack(uint8_t level, double mean, double variance, double k) {
  const double deviation = std::sqrt(variance);
  const double threshold = mean * (1.0 + k * (deviation / 128.0 - 1.0));
  return threshold > level;
}

// Sauvola's verdicts four pixels at a time, each operation as sauvolaBlack does it (a quotient
// by 128 is the product by 2^-7, exactly). Square roots of whole vectors also keep each pixel's
// from waiting on the one before, which a scalar square root may do through its register.
__attribute__((target("avx2"))) void sauvolaRowAvx2(const uint8_t* level, const double* mean,
                                                    const double* variance, int width, double k,
                                                    uint32_t* line) {
  static constexpr uint8_t kReversed[16] = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};
  const __m256d one = _mm256_set1_pd(1.0);
  const __m256d scale = _mm256_set1_pd(1.0 / 128.0);
  const __m256d factor = _mm256_set1_pd(k);
  const int vectorEnd = width & ~31;
  int x = 0;
  for (; x < vectorEnd; x += 32) {
    uint32_t word = 0;
    for (int i = 0; i < 32; i += 4) {
      const __m256d deviation = _mm256_sqrt_pd(_mm256_loadu_pd(variance + x + i));
      const __m256d threshold = _mm256_mul_pd(
          _mm256_loadu_pd(mean + x + i),
          _mm256_add_pd(
              one, _mm256_mul_pd(factor, _mm256_sub_pd(_mm256_mul_pd(deviation, scale), one))));
      int32_t four;
      std::memcpy(&four, level + x + i, 4);
      const __m256d v = _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(four)));
      word |= uint32_t(kReversed[_mm256_movemask_pd(_mm256_cmp_pd(threshold, v, _CMP_GT_OQ))])
              << (28 - i);
    }
    line[x >> 5] = word;
  }
  for (; x < width; x += 32) {
    uint32_t word = 0;
    for (int i = 0; i < 32 && x + i < width; ++i) {
      word |= uint32_t(sauvolaBlack(level[x + i], mean[x + i], variance[x + i], k)) << (31 - i);
    }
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
  const bool avx2 = dewarping::DewarpVectorRows::available();
  for (int y = 0; y < gray.height(); ++y) {
    statistics.nextRow(mean.data(), variance.data());
    const uint8_t* level = gray.constScanLine(y);
    if (avx2) {
      sauvolaRowAvx2(level, mean.data(), variance.data(), gray.width(), k,
                     result.data() + ptrdiff_t(y) * result.wordsPerLine());
    } else {
      writeRow(result, y, [&](int x) { return sauvolaBlack(level[x], mean[x], variance[x], k); });
    }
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

  // The first pass only finds the largest deviation; the second recomputes the same window
  // statistics instead of holding two page-sized tables of them. The square root and the rounding
  // to single precision are monotonic, so the largest deviation is that of the largest variance.
  const int darkest = darkestGrayLevel(GrayImage(gray));
  double maxVariance = 0.0;
  {
    WindowStatistics statistics(gray, windowSize);
    for (int y = 0; y < height; ++y) {
      maxVariance = std::max(maxVariance, statistics.nextLargestVariance());
    }
  }
  const double maxDeviation = float(std::sqrt(maxVariance));

  BinaryImage result(gray.size());
  WindowStatistics statistics(gray, windowSize);
  const float darkestLevel = float(darkest);
  const auto verdicts = dewarping::DewarpVectorRows::available() ? wolfRowAvx2 : wolfRow;
  for (int y = 0; y < height; ++y) {
    statistics.nextRow(mean.data(), variance.data());
    verdicts(gray.constScanLine(y), mean.data(), variance.data(), width, darkestLevel, maxDeviation,
             lowerBound, upperBound, k, result.data() + ptrdiff_t(y) * result.wordsPerLine());
  }
  return result;
}

}  // namespace imageproc
