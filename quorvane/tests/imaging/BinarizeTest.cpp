/*
 * Compares the binarization and pixel copying routines with slow, plain versions written here. The
 * references go one pixel at a time or use whole-image summed-area tables, and the results must
 * agree exactly, because a difference in the last bit of a threshold can flip a pixel. The grey
 * images come from fixed seeds, shaped so that thresholds and bounds fall among the levels. Other
 * tests pin the answers for uniform and null images, and the error texts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestImages.h"
#include "imaging/AdjustBrightness.h"
#include "imaging/Binarize.h"
#include "imaging/DrawOver.h"
#include "imaging/GrayLevel.h"
#include "imaging/Grayscale.h"
#include "imaging/IntegralImage.h"
#include "imaging/WindowStatistics.h"

namespace imageproc {
namespace {

using test::expectThrowWithText;
using test::pixels;
using test::randomGrayImage;
using test::randomImage;

// An indexed image whose palette is the grey ramp, so the index stored in a pixel is also its grey
// level.
QImage uniformGray(int width, int height, int level) {
  QImage image(width, height, QImage::Format_Indexed8);
  image.setColorTable(grayPalette());
  image.fill(level);
  return image;
}

TEST(IntegralImage, SumsOfRectangles) {
  const QImage gray = randomGrayImage(23, 17, 3);
  IntegralImage<uint32_t> table(23, 17);
  for (int y = 0; y < 17; ++y) {
    // The table is filled strictly in order: beginRow once per row, then one push per pixel from
    // left to right.
    table.beginRow();
    for (int x = 0; x < 23; ++x) {
      table.push(gray.constScanLine(y)[x]);
    }
  }
  // Covers a single pixel in the first and last corners, where the table borders matter, as well
  // as a full row and the whole image.
  for (const QRect r : {QRect(0, 0, 1, 1), QRect(5, 7, 1, 1), QRect(0, 0, 23, 17),
                        QRect(3, 2, 10, 9), QRect(22, 16, 1, 1), QRect(0, 9, 23, 1)}) {
    uint32_t expected = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) {
        expected += gray.constScanLine(y)[x];
      }
    }
    EXPECT_EQ(table.sum(r), expected)
        << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  }
}

// The statistics as the method is written: two whole-image summed-area tables and two
// single-precision per-pixel tables.
struct ReferenceStatistics {
  std::vector<float> mean;
  std::vector<float> deviation;
  std::vector<double> meanDouble;
  std::vector<double> varianceDouble;
  std::vector<double> deviationDouble;
};

ReferenceStatistics referenceStatistics(const QImage& gray, QSize window) {
  const int w = gray.width();
  const int h = gray.height();
  IntegralImage<uint32_t> sums(w, h);
  IntegralImage<uint64_t> squares(w, h);
  for (int y = 0; y < h; ++y) {
    sums.beginRow();
    squares.beginRow();
    for (int x = 0; x < w; ++x) {
      const uint32_t v = gray.constScanLine(y)[x];
      sums.push(v);
      // A square is at most 255 * 255 = 65025 and fits 32 bits; the running sum is kept in 64.
      squares.push(v * v);
    }
  }
  ReferenceStatistics result;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The window starts half its size, rounded down, before the pixel: width 4 at x = 10 covers
      // 8 to 11. At the borders it is clipped, and the mean divides by the pixels that remain, not
      // by the full window.
      const QRect r =
          QRect(x - window.width() / 2, y - window.height() / 2, window.width(), window.height())
              .intersected(gray.rect());
      const double area = double(r.width()) * r.height();
      const double m = (1.0 / area) * sums.sum(r);
      // Rounding can leave a tiny negative value where the levels are equal, which would make the
      // square root NaN; fabs prevents that. Multiplying by 1.0 / area is not the same to the last
      // bit as dividing by area, so the form of this expression is part of what is compared.
      const double variance = std::fabs((1.0 / area) * double(squares.sum(r)) - m * m);
      const double s = std::sqrt(variance);
      result.meanDouble.push_back(m);
      result.varianceDouble.push_back(variance);
      result.deviationDouble.push_back(s);
      result.mean.push_back(float(m));
      result.deviation.push_back(float(s));
    }
  }
  return result;
}

BinaryImage referenceSauvola(const QImage& gray, QSize window, double k) {
  const ReferenceStatistics stats = referenceStatistics(gray, window);
  BinaryImage result(gray.size(), WHITE);
  for (int y = 0; y < gray.height(); ++y) {
    for (int x = 0; x < gray.width(); ++x) {
      const size_t i = size_t(y) * gray.width() + x;
      // Low contrast pulls the threshold below the mean: mean 200, deviation 32 and k 0.34 give
      // 200 * (1 + 0.34 * (0.25 - 1)) = 149. The comparison after it is strict, so a pixel exactly
      // on its threshold stays white.
      const double t = stats.meanDouble[i] * (1.0 + k * (stats.deviationDouble[i] / 128 - 1));
      if (t > gray.constScanLine(y)[x]) {
        result.fill(QRect(x, y, 1, 1), BLACK);
      }
    }
  }
  return result;
}

BinaryImage referenceWolf(const QImage& gray, QSize window, int lower, int upper, double k) {
  const ReferenceStatistics stats = referenceStatistics(gray, window);
  const float darkest = float(minimumGrayLevel(gray));
  // The largest deviation of the whole image scales each threshold, so it has to be known before
  // the first pixel is decided.
  float maxDeviation = 0;
  for (float s : stats.deviation) {
    maxDeviation = std::max(maxDeviation, s);
  }
  BinaryImage result(gray.size(), WHITE);
  for (int y = 0; y < gray.height(); ++y) {
    for (int x = 0; x < gray.width(); ++x) {
      const size_t i = size_t(y) * gray.width() + x;
      const int v = gray.constScanLine(y)[x];
      bool black;
      // The bounds come before the statistics: a level below lower is black and one above upper is
      // white, whatever its surroundings.
      if (v < lower) {
        black = true;
      } else if (v > upper) {
        black = false;
      } else {
        const float m = stats.mean[i];
        const float contrast = m - darkest;
        // Mean 180, darkest 20, deviation 10 of at most 40 and k 0.3 give 180 - 160 * 0.75 * 0.3 =
        // 144. With the largest deviation the threshold is the mean itself. If no window has any
        // deviation, as with a 1 x 1 window, 0 / 0 makes t NaN, the comparison is false and the
        // pixel is white. The mix of float and double is deliberate input to the rounding and must
        // stay.
        const double t = m - contrast * ((1.0 - stats.deviation[i] / double(maxDeviation)) * k);
        black = t > v;
      }
      if (black) {
        result.fill(QRect(x, y, 1, 1), BLACK);
      }
    }
  }
  return result;
}

// Smooth levels with noise, so thresholds fall near the levels and every branch is taken.
QImage pageLikeGray(int width, int height, unsigned seed) {
  QImage image = randomGrayImage(width, height, seed);
  for (int y = 0; y < height; ++y) {
    uint8_t* line = image.scanLine(y);
    for (int x = 0; x < width; ++x) {
      // Blocks of 7 x 5 pixels around 40 or 200, with noise from -30 to 30, give levels 10 to 70
      // and 170 to 230. A lower bound of 50 and an upper bound of 215 therefore both cut through a
      // group.
      const int base = ((x / 7 + y / 5) % 3 == 0) ? 40 : 200;
      line[x] = uint8_t(std::clamp(base + (line[x] % 61) - 30, 0, 255));
    }
  }
  return image;
}

// Single pixels, even sizes that cannot be centred, windows one row or one column thin, and
// windows as large as or larger than the 70 x 33 image, which are clipped on several sides at
// once.
const QSize kWindows[] = {QSize(1, 1),  QSize(3, 3),   QSize(4, 6),   QSize(15, 1),
                          QSize(1, 10), QSize(51, 51), QSize(70, 33), QSize(200, 200)};

TEST(LocalBinarization, SauvolaAndWolfMatchTheWholeImageTables) {
  const QImage gray = pageLikeGray(70, 33, 5);
  for (const QSize window : kWindows) {
    for (double k : {0.0, 0.34, 0.8}) {
      EXPECT_EQ(pixels(binarizeSauvola(gray, window, k)), pixels(referenceSauvola(gray, window, k)))
          << "Sauvola " << window.width() << "x" << window.height() << " k " << k;
      EXPECT_EQ(pixels(binarizeWolf(gray, window, 50, 254, k)),
                pixels(referenceWolf(gray, window, 50, 254, k)))
          << "Wolf " << window.width() << "x" << window.height() << " k " << k;
    }
  }
  // Wolf's rows go two pixels at a time: an odd width leaves one over; levels above the upper
  // bound are white whatever the window says.
  const QImage odd = pageLikeGray(71, 20, 9);
  for (const QSize window : kWindows) {
    EXPECT_EQ(pixels(binarizeWolf(odd, window, 50, 215, 0.34)),
              pixels(referenceWolf(odd, window, 50, 215, 0.34)))
        << "Wolf " << window.width() << "x" << window.height();
  }
  // A colour source is binarized through its grey conversion.
  const QImage colour = gray.convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(binarizeWolf(colour, QSize(9, 9), 1, 254, 0.3),
            binarizeWolf(gray, QSize(9, 9), 1, 254, 0.3));
}

// Row by row, the statistics are those of the whole-image tables to the bit: windows wider and
// taller than the image, widths that leave vector tails, sums past 2^31, and windows on either
// side of the largest whose sums of squares fit in 32 bits (257 x 257 of levels up to 255) on
// light levels, where those sums come nearest to it.
TEST(WindowStatistics, RowsMatchTheWholeImageTables) {
  struct Case {
    QSize image;
    QSize window;
    int lightest;
    int spread;
  };
  // Levels of 254 and 255 bring the sums close to the limit: 257 * 257 * 65025 = 4294836225 is
  // just under 2^32 = 4294967296, while 258 * 258 * 65025 = 4328324100 is over it. The images are
  // slightly larger than these windows, so some windows are not clipped.
  const Case cases[] = {
      {QSize(1, 1), QSize(3, 3), 255, 40},        {QSize(13, 5), QSize(1, 1), 255, 256},
      {QSize(37, 11), QSize(9, 4), 255, 256},     {QSize(37, 11), QSize(60, 30), 255, 40},
      {QSize(190, 186), QSize(181, 181), 255, 2}, {QSize(262, 259), QSize(257, 257), 255, 2},
      {QSize(262, 259), QSize(258, 258), 255, 2}, {QSize(183, 9), QSize(183, 183), 200, 40}};
  for (const Case& c : cases) {
    QImage gray = randomGrayImage(c.image.width(), c.image.height(), 7);
    for (int y = 0; y < gray.height(); ++y) {
      uint8_t* line = gray.scanLine(y);
      for (int x = 0; x < gray.width(); ++x) {
        // Maps the noise to levels from lightest - spread + 1 up to lightest: 200 and 40 give 161
        // to 200, 255 and 256 the full range.
        line[x] = uint8_t(c.lightest - line[x] % c.spread);
      }
    }
    const ReferenceStatistics expected = referenceStatistics(gray, c.window);
    WindowStatistics statistics(gray, c.window);
    // Each object moves down one row per call, so reading the rows and reading just the largest
    // variance need an object each.
    WindowStatistics largestOnly(gray, c.window);
    std::vector<double> mean(size_t(gray.width()));
    std::vector<double> variance(size_t(gray.width()));
    int mismatches = 0;
    for (int y = 0; y < gray.height(); ++y) {
      statistics.nextRow(mean.data(), variance.data());
      double largest = 0.0;
      for (int x = 0; x < gray.width(); ++x) {
        const size_t i = size_t(y) * size_t(gray.width()) + size_t(x);
        // Exact comparison of doubles is intended here. Mismatches are counted so that a failing
        // case reports once and not for each pixel.
        mismatches += mean[size_t(x)] != expected.meanDouble[i] ||
                      variance[size_t(x)] != expected.varianceDouble[i];
        largest = std::max(largest, expected.varianceDouble[i]);
      }
      mismatches += largestOnly.nextLargestVariance() != largest;
    }
    EXPECT_EQ(mismatches, 0) << c.image.width() << "x" << c.image.height() << " window "
                             << c.window.width() << "x" << c.window.height();
  }
}

// Rows of the same three levels b - d, b, b + d over and over: every window of three has the
// mean b and the largest deviation, so the threshold of a pixel at level b lies on its level
// (up to rounding) and only the exact computation tells which side it falls on.
TEST(LocalBinarization, WolfThresholdsOnTheLevel) {
  int mismatches = 0;
  for (int b : {60, 100, 128, 181}) {
    for (int d = 1; d <= 50; ++d) {
      QImage gray = uniformGray(69, 2, 0);
      for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 69; ++x) {
          // b = 60 and d = 50 give 10, 60 and 110; the highest level is 181 + 50 = 231. The levels
          // stay within the bounds 1 and 254, so the computed threshold alone decides.
          gray.scanLine(y)[x] = uint8_t(b + (x % 3 - 1) * d);
        }
      }
      // At the largest deviation k is multiplied by zero, so the threshold stays at b for each of
      // these, the negative one included.
      for (double k : {0.3, 1.0, -0.5}) {
        mismatches += pixels(binarizeWolf(gray, QSize(3, 1), 1, 254, k)) !=
                      pixels(referenceWolf(gray, QSize(3, 1), 1, 254, k));
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(LocalBinarization, UniformImagesAndBounds) {
  // With no deviation the threshold is 100 * (1 - 0.34) = 66, below the level. With k = 0 it is
  // exactly 100, and the strict comparison keeps the page white.
  EXPECT_EQ(binarizeSauvola(uniformGray(20, 10, 100), QSize(5, 5), 0.34).countBlackPixels(), 0);
  EXPECT_EQ(binarizeSauvola(uniformGray(20, 10, 100), QSize(5, 5), 0.0).countBlackPixels(), 0);
  EXPECT_EQ(binarizeWolf(uniformGray(20, 10, 120), QSize(5, 5), 50, 254, 0.3).countBlackPixels(),
            0);
  // Level 30 is under the lower bound of 50, so the 20 * 10 pixels are black without any contrast.
  EXPECT_EQ(binarizeWolf(uniformGray(20, 10, 30), QSize(5, 5), 50, 254, 0.3).countBlackPixels(),
            200);
  QImage bounds = randomGrayImage(40, 10, 2);
  // Plants the levels just outside the bounds 50 and 254, so that both rules are tested whatever
  // the random image holds.
  bounds.scanLine(0)[0] = 255;
  bounds.scanLine(0)[1] = 49;
  const BinaryImage wolf = binarizeWolf(bounds, QSize(7, 7), 50, 254, 0.3);
  EXPECT_EQ(wolf.getPixel(0, 0), WHITE);
  EXPECT_EQ(wolf.getPixel(1, 0), BLACK);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 40; ++x) {
      if (bounds.constScanLine(y)[x] < 50) {
        EXPECT_EQ(wolf.getPixel(x, y), BLACK);
      } else if (bounds.constScanLine(y)[x] == 255) {
        EXPECT_EQ(wolf.getPixel(x, y), WHITE);
      }
    }
  }
}

TEST(LocalBinarization, NullImagesAndWindowErrors) {
  EXPECT_TRUE(binarizeSauvola(QImage(), QSize(3, 3), 0.3).isNull());
  EXPECT_TRUE(binarizeWolf(QImage(), QSize(3, 3), 1, 254, 0.3).isNull());
  // The window is checked before the image: a null image with a bad window throws instead of
  // returning a null result.
  expectThrowWithText<std::invalid_argument>([] { binarizeSauvola(QImage(), QSize(0, 5), 0.3); },
                                             "binarizeSauvola: invalid windowSize");
  expectThrowWithText<std::invalid_argument>(
      [] { binarizeWolf(uniformGray(3, 3, 1), QSize(5, -1), 1, 254, 0.3); },
      "binarizeWolf: invalid windowSize");
}

// The Mokji threshold counted one pixel at a time.
int referenceMokji(const QImage& gray, int edge, int magnitude) {
  uint64_t total = 0;
  uint64_t sum = 0;
  for (int y = edge; y < gray.height() - edge; ++y) {
    for (int x = edge; x < gray.width() - edge; ++x) {
      int darkest = 255;
      for (int dy = -edge; dy <= edge; ++dy) {
        for (int dx = -edge; dx <= edge; ++dx) {
          darkest = std::min<int>(darkest, gray.constScanLine(y + dy)[x + dx]);
        }
      }
      const int level = gray.constScanLine(y)[x];
      if (level >= darkest + magnitude) {
        ++total;
        sum += darkest + level;
      }
    }
  }
  return total == 0 ? 128 : int(double(sum) * 0.5 / double(total) + 0.5);
}

TEST(MokjiThreshold, MatchesPixelReference) {
  const QImage gray = pageLikeGray(60, 40, 9);
  for (const auto& [edge, magnitude] : {std::pair{1u, 1u}, {3u, 20u}, {2u, 120u}, {5u, 255u}}) {
    EXPECT_EQ(int(mokjiThreshold(gray, edge, magnitude)),
              referenceMokji(gray, int(edge), int(magnitude)))
        << edge << " " << magnitude;
  }
  EXPECT_EQ(binarizeMokji(gray, 3, 20), BinaryImage(gray, mokjiThreshold(gray, 3, 20)));
  // Three ways to find no pair, each giving 128: no contrast, a contrast that 8-bit levels cannot
  // reach, and an edge width of 30 that leaves no inner rows in an image 40 high.
  EXPECT_EQ(int(mokjiThreshold(uniformGray(30, 30, 77), 3, 20)), 128);
  EXPECT_EQ(int(mokjiThreshold(gray, 3, 256)), 128);
  EXPECT_EQ(int(mokjiThreshold(gray, 30, 1)), 128);
  // Both arguments are invalid and the image is null, yet the error names the edge width, so that
  // is checked first.
  expectThrowWithText<std::invalid_argument>([] { mokjiThreshold(QImage(), 0, 0); },
                                             "mokjiThreshold: invalid maxEdgeWidth");
  expectThrowWithText<std::invalid_argument>([&] { mokjiThreshold(gray, 1, 0); },
                                             "mokjiThreshold: invalid minEdgeMagnitude");
}

TEST(GlobalBinarization, OtsuAndPeak) {
  const QImage gray = pageLikeGray(30, 20, 4);
  EXPECT_EQ(binarizeOtsu(gray), BinaryImage(gray, BinaryThreshold::otsuThreshold(gray)));
  EXPECT_EQ(binarizePeakThreshold(gray), BinaryImage(gray, BinaryThreshold::peakThreshold(gray)));
}

QImage brightnessOf(int width, int height, int level) { return uniformGray(width, height, level); }

TEST(AdjustBrightness, ReplacesLuminanceAndKeepsAlpha) {
  QImage grey(2, 1, QImage::Format_ARGB32);
  grey.setPixel(0, 0, qRgba(90, 90, 90, 255));
  grey.setPixel(1, 0, qRgba(90, 90, 90, 17));
  // A grey pixel has the luminance 90 under any weights that add up to one, so each pair must move
  // it to exactly 200.
  for (const auto& [wr, wb] : {std::pair{0.3, 0.1}, {0.34375, 0.15625}, {0.5, 0.45}}) {
    QImage image = grey.copy();
    adjustBrightness(image, brightnessOf(2, 1, 200), wr, wb);
    EXPECT_EQ(image.pixel(0, 0), qRgba(200, 200, 200, 255)) << wr << " " << wb;
    EXPECT_EQ(qAlpha(image.pixel(1, 0)), 17);
  }
  // Colours keep their chroma and take the new luminance, within rounding.
  QImage colours = QImage(16, 16, QImage::Format_RGB32);
  for (int i = 0; i < 256; ++i) {
    // The channels stay between 81 and 149, so moving the luminance to 150 adds at most 69 and no
    // channel is clipped. Clipping would break the chroma check below.
    colours.setPixel(i % 16, i / 16, qRgb(100 + i % 50, 90 + i / 8, 110 - i % 30));
  }
  QImage adjusted = colours.copy();
  adjustBrightnessGrayscale(adjusted, brightnessOf(16, 16, 150));
  for (int i = 0; i < 256; ++i) {
    const QRgb before = colours.pixel(i % 16, i / 16);
    const QRgb after = adjusted.pixel(i % 16, i / 16);
    // The weights 11, 16 and 5 of 32 are 0.34375, 0.5 and 0.15625, the second pair tried above.
    const double luminance = (11.0 * qRed(after) + 16.0 * qGreen(after) + 5.0 * qBlue(after)) / 32;
    EXPECT_NEAR(luminance, 150, 1.0);
    // Adding one amount to each channel leaves their differences alone; 2 allows for the rounding
    // of both.
    EXPECT_NEAR(qRed(after) - qGreen(after), qRed(before) - qGreen(before), 2);
  }
}

TEST(AdjustBrightness, Errors) {
  QImage rgb888(4, 4, QImage::Format_RGB888);
  QImage argb(4, 4, QImage::Format_ARGB32);
  const struct {
    const char* text;
    std::function<void()> call;
  } cases[] = {
      {"adjustBrightness: not (A)RGB32",
       [&] { adjustBrightnessGrayscale(rgb888, brightnessOf(4, 4, 1)); }},
      {"adjustBrightness: brightness not grayscale",
       [&] { adjustBrightnessGrayscale(argb, QImage(4, 4, QImage::Format_RGB32)); }},
      {"adjustBrightness: brightness not grayscale",
       [&] {
         QImage coloured = brightnessOf(4, 4, 1);
         // The pixels hold index 1, so entry 3 is not used by any of them: one coloured palette
         // entry is enough to be refused.
         coloured.setColor(3, qRgb(1, 2, 3));
         adjustBrightnessGrayscale(argb, coloured);
       }},
      {"adjustBrightness: image and brightness have different sizes",
       [&] { adjustBrightnessGrayscale(argb, brightnessOf(4, 5, 1)); }},
  };
  for (const auto& c : cases) {
    expectThrowWithText<std::invalid_argument>(c.call, c.text);
  }
}

TEST(DrawOver, BytesOfEightAndThirtyTwoBitImages) {
  QImage dst = uniformGray(30, 20, 7);
  const QImage src = randomGrayImage(25, 25, 6);
  drawOver(dst, QRect(13, 4, 10, 10), src, QRect(2, 11, 10, 10));
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 30; ++x) {
      const bool inside = QRect(13, 4, 10, 10).contains(x, y);
      // The areas start at (13, 4) and (2, 11), so a destination pixel comes from 11 columns to
      // the left and 7 rows further down.
      EXPECT_EQ(dst.constScanLine(y)[x], inside ? src.constScanLine(y + 7)[x - 11] : 7);
    }
  }
  QImage colourDst(8, 8, QImage::Format_ARGB32);
  colourDst.fill(0xFF102030);
  QImage colourSrc(8, 8, QImage::Format_ARGB32);
  // Half-transparent on purpose: the bytes must arrive unchanged, alpha included, and not be
  // blended with the destination.
  colourSrc.fill(0x80405060);
  drawOver(colourDst, QRect(1, 2, 3, 4), colourSrc, QRect(4, 4, 3, 4));
  EXPECT_EQ(colourDst.pixel(1, 2), 0x80405060u);
  // (3, 5) is the last pixel of the 3 x 4 area at (1, 2), and (4, 5) the first one beyond it.
  EXPECT_EQ(colourDst.pixel(3, 5), 0x80405060u);
  EXPECT_EQ(colourDst.pixel(4, 5), 0xFF102030u);
  // An empty area copies nothing, also when it is turned the wrong way round.
  drawOver(colourDst, QRect(5, 5, -3, 2), colourSrc, QRect(5, 2, -3, 2));
  EXPECT_EQ(colourDst.pixel(4, 5), 0xFF102030u);
}

TEST(DrawOver, OneBitAtAnyOffset) {
  const BinaryImage srcBits = randomImage(90, 12, 3);
  const BinaryImage dstBits = randomImage(100, 15, 4);
  // Mono with the palette black first: the conversion inverts the bits both ways.
  QImage dst = dstBits.toQImage();
  QImage src = srcBits.toQImage();
  // Column 3 goes to column 37, a shift of 34 that is no multiple of 8, so bits change their place
  // within the bytes. At 45 pixels wide, the area also starts and ends inside a byte, where the
  // neighbouring bits must survive.
  drawOver(dst, QRect(37, 2, 45, 9), src, QRect(3, 1, 45, 9));
  const BinaryImage result(dst, BinaryThreshold(128));
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 100; ++x) {
      const bool inside = QRect(37, 2, 45, 9).contains(x, y);
      // The shift back is 37 - 3 = 34 columns and 2 - 1 = 1 row. Pixels outside the area are
      // compared too, which catches bits spilled over its ends.
      ASSERT_EQ(result.getPixel(x, y),
                inside ? srcBits.getPixel(x - 34, y - 1) : dstBits.getPixel(x, y))
          << x << "," << y;
    }
  }
  // The copy changes pixels only: the format stays one bit, with index 0 white and index 1 black.
  EXPECT_EQ(dst.format(), QImage::Format_Mono);
  EXPECT_EQ(dst.color(0), 0xFFFFFFFFu);
  EXPECT_EQ(dst.color(1), 0xFF000000u);
}

TEST(DrawOver, Errors) {
  QImage dst = uniformGray(10, 10, 0);
  const QImage src = uniformGray(10, 10, 0);
  const struct {
    const char* text;
    std::function<void()> call;
  } cases[] = {
      {"drawOver: source and destination areas have different sizes",
       [&] { drawOver(dst, QRect(0, 0, 2, 2), src, QRect(0, 0, 2, 3)); }},
      {"drawOver: source and destination have different formats",
       [&] {
         drawOver(dst, QRect(0, 0, 2, 2), src.convertToFormat(QImage::Format_RGB32),
                  QRect(0, 0, 2, 2));
       }},
      {"drawOver: destination area exceeds the image",
       [&] { drawOver(dst, QRect(9, 0, 2, 2), src, QRect(0, 0, 2, 2)); }},
      {"drawOver: source area exceeds the image",
       [&] { drawOver(dst, QRect(0, 0, 2, 2), src, QRect(-1, 0, 2, 2)); }},
  };
  for (const auto& c : cases) {
    expectThrowWithText<std::invalid_argument>(c.call, c.text);
  }
}

}  // namespace
}  // namespace imageproc
