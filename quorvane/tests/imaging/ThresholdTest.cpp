/*
 * Checks automatic threshold selection and the grey level histograms it works from. The threshold
 * tests mostly feed in histograms built by histogramOf and addPeak, so the expected level follows
 * from a few counts. The histogram tests go the other way, counting pixels of small images in
 * several formats, with and without a mask. Images are sized so that rows end in padding or in a
 * few leftover pixels, where counting by words or groups could go wrong.
 */
#include <gtest/gtest.h>

#include "TestImages.h"
#include "imaging/BinaryThreshold.h"
#include "imaging/Grayscale.h"
#include "imaging/GrayscaleHistogram.h"

namespace imageproc {
namespace {

using test::expectThrowWithText;

// Levels not listed stay at zero, which the empty and single-level cases rely on. A level listed
// twice keeps its last count, as the counts are assigned and not added.
GrayscaleHistogram histogramOf(std::initializer_list<std::pair<int, int>> bins) {
  GrayscaleHistogram histogram;
  for (const auto& [level, count] : bins) {
    histogram[level] = count;
  }
  return histogram;
}

// A triangle of counts peaking at `peak`, falling by `slope` a level.
void addPeak(GrayscaleHistogram& histogram, int peak, int height, int slope) {
  // Counts are added, so several peaks can share a histogram. With height 1000 and slope 40 a peak
  // reaches zero 25 levels from its centre.
  for (int level = 0; level < 256; ++level) {
    histogram[level] += std::max(0, height - slope * std::abs(level - peak));
  }
}

TEST(OtsuThreshold, BuiltHistograms) {
  // The expected values match the middle, rounded down, of the thresholds that separate the levels
  // when the darker side lies below the threshold. For 10 and 200 these are 11 to 200, giving 105;
  // for 40 and 41 there is just 41. With fewer than two levels nothing can be separated, and the
  // result is 0.
  struct Case {
    const char* what;
    GrayscaleHistogram histogram;
    int threshold;
  } cases[] = {
      {"two equal levels: every split between them scores alike",
       histogramOf({{10, 100}, {200, 100}}), 105},
      {"one level", histogramOf({{128, 500}}), 0},
      {"empty", GrayscaleHistogram(), 0},
      {"neighbouring levels", histogramOf({{40, 10}, {41, 10}}), 41},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(int(BinaryThreshold::otsuThreshold(c.histogram)), c.threshold) << c.what;
  }
}

TEST(OtsuThreshold, OfAnImage) {
  QImage image(4, 1, QImage::Format_Indexed8);
  image.setColorTable(grayPalette());
  const uint8_t levels[] = {20, 20, 220, 220};
  // Four pixels fill one 32-bit aligned scan line exactly, so a flat copy into bits() is enough.
  std::copy(std::begin(levels), std::end(levels), image.bits());
  EXPECT_EQ(int(BinaryThreshold::otsuThreshold(image)), 120);
}

TEST(PeakThreshold, BuiltHistograms) {
  GrayscaleHistogram twoPeaks;
  addPeak(twoPeaks, 30, 1000, 40);
  addPeak(twoPeaks, 230, 1000, 40);
  // The threshold lies a quarter of the way from the light peak to the dark one: 230 - 200 / 4 =
  // 180. An empty histogram acts as if the peaks were 255 and 0, giving 191.25, cut to 191.
  EXPECT_EQ(int(BinaryThreshold::peakThreshold(twoPeaks)), 180);
  EXPECT_EQ(int(BinaryThreshold::peakThreshold(GrayscaleHistogram())), 191);

  // Ties keep the lighter light peak and the darker dark peak.
  const GrayscaleHistogram plateau = histogramOf({{0, 50}, {1, 50}, {254, 50}, {255, 50}});
  // Peaks at 255 and 0 give 191, while taking 254 and 1 would give 190.
  EXPECT_EQ(int(BinaryThreshold::peakThreshold(plateau)), 191);
}

TEST(GrayscaleHistogram, CountsByFormat) {
  QImage mono(10, 3, QImage::Format_Mono);
  mono.setColorTable({qRgb(200, 200, 200), qRgb(20, 20, 20)});
  mono.fill(0);
  mono.setPixel(9, 2, 1);
  mono.setPixel(0, 0, 1);
  const GrayscaleHistogram fromMono(mono);
  EXPECT_EQ(fromMono[200], 28);
  EXPECT_EQ(fromMono[20], 2);

  QImage lsb = mono.convertToFormat(QImage::Format_MonoLSB);
  lsb.setColorTable({});
  const GrayscaleHistogram fromLsb(lsb);
  EXPECT_EQ(fromLsb[255], 28);  // without a palette 0 counts as white
  EXPECT_EQ(fromLsb[0], 2);

  QImage rgb(2, 1, QImage::Format_RGB32);
  rgb.setPixel(0, 0, qRgb(255, 0, 0));
  rgb.setPixel(1, 0, qRgb(255, 0, 0));
  // Red is weighted as 11 / 32 of its value: 11 * 255 / 32 is 87.66, cut to 87.
  EXPECT_EQ(GrayscaleHistogram(rgb)[87], 2);

  // Rows whose width leaves pixels over after every fourth one; a run of one level.
  QImage gray(7, 3, QImage::Format_Grayscale8);
  gray.fill(9);
  gray.scanLine(2)[6] = 250;
  gray.scanLine(1)[3] = 250;
  const GrayscaleHistogram fromGray(gray);
  EXPECT_EQ(fromGray[9], 19);
  EXPECT_EQ(fromGray[250], 2);

  const GrayscaleHistogram none{QImage()};
  for (int level = 0; level < 256; ++level) ASSERT_EQ(none[level], 0);
}

TEST(GrayscaleHistogram, UnderAMask) {
  QImage gray(40, 2, QImage::Format_Indexed8);
  gray.setColorTable(grayPalette());
  gray.fill(100);
  gray.scanLine(1)[35] = 7;
  BinaryImage mask(40, 2, WHITE);
  // The ten masked pixels, columns 30 to 39, lie on both sides of the 32-bit word boundary.
  mask.fill(QRect(30, 1, 10, 1), BLACK);
  const GrayscaleHistogram masked(gray, mask);
  EXPECT_EQ(masked[7], 1);
  EXPECT_EQ(masked[100], 9);

  QImage mono(40, 2, QImage::Format_MonoLSB);
  mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  mono.fill(0);
  mono.setPixel(31, 1, 1);
  mono.setPixel(32, 1, 1);
  mono.setPixel(0, 0, 1);  // outside the mask
  BinaryImage padded = mask;
  // A row of 40 pixels takes two words, so word 3 is the second word of row 1 and its low byte
  // lies past column 39.
  padded.data()[3] |= 0xFF;  // padding bits of the mask never count
  const GrayscaleHistogram monoMasked(mono, padded);
  EXPECT_EQ(monoMasked[0], 2);
  EXPECT_EQ(monoMasked[255], 8);

  expectThrowWithText<std::invalid_argument>(
      [&] { GrayscaleHistogram h(gray, BinaryImage(40, 3, BLACK)); },
      "GrayscaleHistogram: img and mask have different sizes");
  // A null image gives an empty histogram even with a mask of another size; the size check does
  // not apply to it.
  const GrayscaleHistogram nullImage(QImage(), BinaryImage(3, 3, BLACK));
  EXPECT_EQ(nullImage[0], 0);
}

}  // namespace
}  // namespace imageproc
