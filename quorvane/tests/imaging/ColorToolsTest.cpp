/*
 * Tests the colour helpers: masking and combining images, counting a histogram per channel,
 * finding the paper colour of a page and reducing an image to few colours. They share small
 * synthetic images, built by filled(), leftHalfBlack() and grayIndexed(), whose results can be
 * worked out by hand. The combination functions change their first argument in place, so several
 * tests apply one call after another to the same image and the order of the calls matters. The
 * posterizer and the colour calculator return a new value instead. Each group also checks which
 * sizes or formats are refused.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "TestImages.h"
#include "imaging/BackgroundColorCalculator.h"
#include "imaging/Grayscale.h"
#include "imaging/ImageCombination.h"
#include "imaging/Posterizer.h"
#include "imaging/RgbHistogram.h"

namespace imageproc {
namespace {

using test::expectThrowWithText;
using test::grayIndexed;

QImage filled(int w, int h, QImage::Format format, QRgb color) {
  QImage image(w, h, format);
  image.fill(color);
  return image;
}

BinaryImage leftHalfBlack(int w, int h) {
  BinaryImage mask(w, h, WHITE);
  // The integer division makes columns 0 and 1 black at the width of 4 used in these tests.
  mask.fill(QRect(0, 0, w / 2, h), BLACK);
  return mask;
}

TEST(ImageCombinationTest, ApplyMask) {
  const BinaryImage half = leftHalfBlack(4, 2);
  QImage argb = filled(4, 2, QImage::Format_ARGB32, 0xff336699u);
  applyMask(argb, BinaryImage(4, 2, BLACK));
  EXPECT_EQ(argb.pixel(3, 1), 0xff336699u);
  // The third argument chooses the fill, not the side that is kept. Pixels under the mask's black
  // survive in this call and in the grey one below; those under its white become 0, fully
  // transparent, for BLACK on ARGB32, and 255 for WHITE on grey.
  applyMask(argb, half, BLACK);
  EXPECT_EQ(argb.pixel(0, 0), 0xff336699u);
  EXPECT_EQ(argb.pixel(3, 0), 0u);
  QImage gray = grayIndexed(4, 2, 80);
  applyMask(gray, half, WHITE);
  EXPECT_EQ(gray.constScanLine(1)[0], 80);
  EXPECT_EQ(gray.constScanLine(1)[2], 255);
}

TEST(ImageCombinationTest, ForegroundInkWithoutMask) {
  QImage mixed = filled(3, 1, QImage::Format_ARGB32, 0xff00ff00u);
  QImage fg = filled(3, 1, QImage::Format_ARGB32, 0x00ffffffu);  // Transparent white.
  fg.setPixel(1, 0, 0x80ff0000u);
  // White is recognised by its colour channels alone, so the transparent white pixels count as
  // white and are skipped. The half transparent red is copied with its alpha and not blended with
  // the green below.
  combineImages(mixed, fg);
  EXPECT_EQ(mixed.pixel(0, 0), 0xff00ff00u);
  EXPECT_EQ(mixed.pixel(1, 0), 0x80ff0000u);

  // A grey indexed foreground over a grey indexed image replaces everything, white included.
  QImage grayMixed = grayIndexed(2, 1, 10);
  combineImages(grayMixed, grayIndexed(2, 1, 255));
  EXPECT_EQ(grayMixed.constScanLine(0)[0], 255);

  // A coloured foreground writes only its non-white pixels, after merging its colours.
  QImage colored(2, 1, QImage::Format_Indexed8);
  colored.setColorTable({qRgb(255, 255, 255), qRgb(200, 0, 0)});
  colored.setPixel(0, 0, 0);
  colored.setPixel(1, 0, 1);
  QImage fewGreys(2, 1, QImage::Format_Indexed8);
  fewGreys.setColorTable({qRgb(0, 0, 0), qRgb(10, 10, 10), qRgb(255, 255, 255)});
  fewGreys.fill(1);
  combineImages(fewGreys, colored);
  EXPECT_EQ(fewGreys.constScanLine(0)[0], 1);
  // The foreground brings white and red. White is already in the table of three greys, so just red
  // is appended, which makes four entries.
  EXPECT_EQ(fewGreys.colorCount(), 4);
  EXPECT_EQ(fewGreys.pixel(1, 0), qRgb(200, 0, 0));

  // A Mono foreground paints its black pixels only.
  QImage mono(2, 1, QImage::Format_Mono);
  // Here index 0 is black and index 1 white, so the pixel to paint is the one whose bit is clear.
  // Going by the bit and not by the palette would swap the two results.
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  mono.setPixel(0, 0, 0);
  mono.setPixel(1, 0, 1);
  QImage target = filled(2, 1, QImage::Format_RGB32, 0xff123456u);
  combineImages(target, mono);
  EXPECT_EQ(target.pixel(0, 0), 0xff000000u);
  EXPECT_EQ(target.pixel(1, 0), 0xff123456u);
}

TEST(ImageCombinationTest, FullTableKeepsItselfAndUnknownColoursTakeIndexZero) {
  QImage mixed = grayIndexed(1, 1, 50);
  QImage fg(1, 1, QImage::Format_Indexed8);
  fg.setColorTable({qRgb(1, 2, 3)});
  fg.fill(0);
  // The grey table has no room left for the new colour. The table stays as it was, and the pixel
  // falls back to index 0 instead of a nearest match.
  combineImages(mixed, fg);
  EXPECT_EQ(mixed.colorTable(), grayPalette());
  EXPECT_EQ(mixed.constScanLine(0)[0], 0);
}

TEST(ImageCombinationTest, MaskedForms) {
  const BinaryImage half = leftHalfBlack(4, 1);
  QImage mixed = filled(4, 1, QImage::Format_RGB32, 0xff00ff00u);
  combineImages(mixed, filled(4, 1, QImage::Format_RGB32, 0xffffffffu), half);
  EXPECT_EQ(mixed.pixel(0, 0), 0xffffffffu);  // No white test under a mask.
  EXPECT_EQ(mixed.pixel(3, 0), 0xff00ff00u);

  BinaryImage fg(4, 1, WHITE);
  fg.fill(QRect(1, 0, 3, 1), BLACK);
  QImage gray = grayIndexed(4, 1, 99);
  // Under the black half of the mask the foreground replaces both ways: its white gives 255 in
  // column 0 and its black 0 in column 1. Columns 2 and 3 keep 99 although the foreground is black
  // there.
  combineImages(gray, fg, half);
  // The pointer is read again after the second combineImages() call, so that call has to write
  // into the existing pixel buffer. Replacing the buffer would leave row pointing at freed memory.
  const uchar* row = gray.constScanLine(0);
  EXPECT_EQ(std::vector<int>(row, row + 4), std::vector<int>({255, 0, 99, 99}));
  // Without a mask the foreground's black reaches columns 2 and 3 too, turning their 99 into 0.
  combineImages(gray, fg);
  EXPECT_EQ(std::vector<int>(row, row + 4), std::vector<int>({255, 0, 0, 0}));
}

TEST(ImageCombinationTest, BadInputs) {
  QImage rgb = filled(4, 2, QImage::Format_RGB32, 0);
  QImage rgb888 = filled(4, 2, QImage::Format_RGB888, 0);
  // One column short of the 4 x 2 images, and passed in turn as the mask and as the foreground, so
  // that each overload has to compare sizes.
  const BinaryImage narrow(3, 2, BLACK);
  const char* size = "ImageCombination: images size don't match.";
  expectThrowWithText<std::invalid_argument>([&] { applyMask(rgb, narrow); }, size);
  expectThrowWithText<std::invalid_argument>([&] { combineImages(rgb, rgb, narrow); }, size);
  expectThrowWithText<std::invalid_argument>([&] { combineImages(rgb, BinaryImage(4, 2), narrow); },
                                             size);
  expectThrowWithText<std::invalid_argument>([&] { combineImages(rgb, narrow); }, size);
  // The mask has the right size here, so the format check is what throws.
  expectThrowWithText<std::invalid_argument>([&] { applyMask(rgb888, BinaryImage(4, 2)); },
                                             "ImageCombination: wrong image format.");
}

TEST(RgbHistogramTest, CountsSelectedPixelsAndChecksInputs) {
  QImage image = filled(4, 2, QImage::Format_RGB32, qRgb(10, 20, 30));
  image.setPixel(3, 0, qRgb(1, 2, 3));
  // The mask selects 2 columns in 2 rows, hence counts of 4. The odd pixel at column 3 lies
  // outside it, which is why blue level 3 stays at zero.
  const RgbHistogram h(image, leftHalfBlack(4, 2));
  EXPECT_EQ(h.redChannel()[10], 4);
  EXPECT_EQ(h.greenChannel()[20], 4);
  EXPECT_EQ(h.blueChannel()[3], 0);
  const RgbHistogram none(image, BinaryImage(4, 2, WHITE));
  EXPECT_EQ(none.redChannel()[10], 0);
  // A null image with a null mask is accepted and gives an empty histogram, not an error.
  EXPECT_EQ(RgbHistogram(QImage(), BinaryImage()).blueChannel()[0], 0);
  expectThrowWithText<std::invalid_argument>([&] { RgbHistogram(image, BinaryImage(3, 2)); },
                                             "RgbHistogram: img and mask have different sizes");
  expectThrowWithText<std::invalid_argument>(
      [&] { RgbHistogram(grayIndexed(4, 2, 0), BinaryImage(4, 2)); },
      "RgbHistogram: wrong image format");
}

TEST(BackgroundColorTest, PaperColourIgnoresInkAndFollowsEachChannel) {
  // Tinted paper whose red spreads over 20 levels, with dark text.
  QImage page(40, 40, QImage::Format_RGB32);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      // Each red level from 220 to 239 occurs in two columns, which is 80 pixels before the text
      // is drawn. Green and blue are constant, so they must come out exactly.
      page.setPixel(x, y, qRgb(220 + x % 20, 235, 200));
    }
  }
  // The text takes 30 of the 1600 pixels. That leaves 785 in the red window 220..229 and also 785
  // in 230..239, so the tie remains. The levels 220 to 224 hold 395 of the 785, just over half,
  // and the median falls on 224.
  for (int x = 5; x < 35; ++x) page.setPixel(x, 20, qRgb(20, 20, 20));
  const QColor paper =
      BackgroundColorCalculator::dominantBackgroundColor(page, QPolygonF(QRectF(page.rect())));
  EXPECT_EQ(paper.green(), 235);
  EXPECT_EQ(paper.blue(), 200);
  // Equal windows over 220..239: the lowest one (220..229) wins, its median is 224.
  EXPECT_EQ(paper.red(), 224);
  EXPECT_EQ(paper.alpha(), 255);

  // An indexed image is accepted when its table is grey, and the result has equal channels. The
  // polygon covers just a corner of the image.
  const QColor grey = BackgroundColorCalculator::dominantBackgroundColor(
      grayIndexed(8, 8, 240), QPolygonF(QRectF(0, 0, 4, 4)));
  EXPECT_EQ(grey, QColor(240, 240, 240));
}

TEST(BackgroundColorTest, BadInputs) {
  const QPolygonF all(QRectF(0, 0, 4, 4));
  QImage colored(4, 4, QImage::Format_Indexed8);
  // Indexed8 alone is not enough: a table with a real colour in it is refused, as are 24-bit and
  // null images.
  colored.setColorTable({qRgb(255, 0, 0)});
  colored.fill(0);
  for (const QImage& image : {colored, filled(4, 4, QImage::Format_RGB888, 0), QImage()}) {
    expectThrowWithText<std::invalid_argument>(
        [&] { BackgroundColorCalculator::dominantBackgroundColor(image, all); },
        "BackgroundColorCalculator: wrong image format");
  }
  expectThrowWithText<std::invalid_argument>(
      [&] {
        // The format is valid, but the polygon starts at (10, 10) and misses the 4 x 4 image, so
        // there is no pixel to take a colour from.
        BackgroundColorCalculator::dominantBackgroundColor(filled(4, 4, QImage::Format_RGB32, 0),
                                                           QPolygonF(QRectF(10, 10, 3, 3)));
      },
      "BackgroundColorCalculator: the cropping area is wrong.");
}

TEST(PosterizerTest, LevelTwoKeepsWhiteApartFromLightGrey) {
  QImage image(3, 1, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(100, 100, 100));
  image.setPixel(1, 0, qRgb(200, 200, 200));
  image.setPixel(2, 0, qRgb(255, 255, 255));
  const QImage result = Posterizer(2, false, false, 0, 255).posterize(image);
  ASSERT_EQ(result.format(), QImage::Format_Indexed8);
  // Two levels still yield three colours, because pure white keeps an entry of its own instead of
  // merging with the 200 grey.
  EXPECT_EQ(result.colorCount(), 3);
  EXPECT_EQ(result.pixel(1, 0), qRgb(200, 200, 200));
  EXPECT_EQ(result.pixel(2, 0), qRgb(255, 255, 255));
}

TEST(PosterizerTest, BucketsTakeTheirMostFrequentColour) {
  // Pure black and white pixels span the full range, so the buckets see the colours as they are.
  QImage image(6, 1, QImage::Format_RGB32);
  image.fill(qRgb(10, 10, 10));
  image.setPixel(3, 0, qRgb(20, 20, 20));
  image.setPixel(4, 0, qRgb(0, 0, 0));
  image.setPixel(5, 0, qRgb(255, 255, 255));
  image.setDotsPerMeterX(11811);
  // The levels 0, 10 and 20 share a bucket in which 10 has three of the five pixels. Both others
  // take it, so even pure black becomes 10, while white stays pure. The resolution has to be
  // carried over to the new image.
  const QImage result = Posterizer(4, false, false, 0, 255).posterize(image);
  EXPECT_EQ(result.pixel(3, 0), qRgb(10, 10, 10));
  EXPECT_EQ(result.pixel(4, 0), qRgb(10, 10, 10));
  EXPECT_EQ(result.pixel(5, 0), qRgb(255, 255, 255));
  EXPECT_EQ(result.dotsPerMeterX(), 11811);
}

TEST(PosterizerTest, NormalizationAndForcedBlackAndWhite) {
  // Off-white paper with grey text: stretched, the paper becomes white, the text black.
  QImage page(100, 10, QImage::Format_RGB32);
  page.fill(qRgb(200, 200, 190));
  for (int x = 0; x < 30; ++x) page.setPixel(x, 5, qRgb(60, 60, 60));
  // One range is used for all three channels. Blue therefore becomes (190 - 60) * 255 / 140 =
  // 236.8 and the paper keeps its slight tint; stretching each channel by itself would lose it.
  const QImage stretched = Posterizer(8, true, false, 0, 255).posterize(page);
  // Levels 60..200 stretched to 0..255: 190 becomes 236.8, rounded.
  EXPECT_EQ(stretched.pixel(50, 0), qRgb(255, 255, 237));
  EXPECT_EQ(stretched.pixel(0, 5), qRgb(0, 0, 0));
  // Only the second flag differs from the call above. The tinted paper (255, 255, 237) is now
  // pulled to pure white.
  const QImage forced = Posterizer(8, true, true, 0, 255).posterize(page);
  EXPECT_EQ(forced.pixel(50, 0), qRgb(255, 255, 255));
  EXPECT_EQ(forced.pixel(0, 5), qRgb(0, 0, 0));
}

TEST(PosterizerTest, IndexedInputGetsARebuiltTable) {
  QImage image = grayIndexed(4, 1, 0);
  image.setPixel(1, 0, 100);
  image.setPixel(2, 0, 101);
  image.setPixel(3, 0, 255);
  const QImage result = Posterizer(4, false, false, 0, 255).posterize(image);
  ASSERT_EQ(result.format(), QImage::Format_Indexed8);
  // The large grey table shrinks to the colours in use. 100 and 101 fall into one bucket with a
  // single pixel each, and the tie goes to 100; 0 and 255 keep their own entries.
  EXPECT_EQ(result.colorCount(), 3);
  EXPECT_EQ(result.pixel(2, 0), qRgb(100, 100, 100));
  EXPECT_EQ(result.pixel(3, 0), qRgb(255, 255, 255));
}

TEST(PosterizerTest, BuildPaletteAndBadArguments) {
  QImage few = filled(4, 4, QImage::Format_RGB32, qRgb(1, 2, 3));
  few.setPixel(0, 0, qRgb(9, 9, 9));
  const QImage indexed = Posterizer::buildPalette(few);
  ASSERT_EQ(indexed.format(), QImage::Format_Indexed8);
  EXPECT_EQ(indexed.colorCount(), 2);
  EXPECT_EQ(indexed.pixel(0, 0), qRgb(9, 9, 9));
  QImage many(20, 20, QImage::Format_RGB32);
  // Red and green together encode i, so all 400 pixels differ. That is more than the 256 entries
  // an indexed table can hold, and the image comes back in its own format.
  for (int i = 0; i < 400; ++i) many.setPixel(i % 20, i / 20, qRgb(i % 256, i / 256, 0));
  EXPECT_EQ(Posterizer::buildPalette(many).format(), QImage::Format_RGB32);

  expectThrowWithText<std::invalid_argument>(
      [] { Posterizer(1, false, false, 0, 255); },
      "Posterizer: level must be a value between 2 and 255 inclusive");
  expectThrowWithText<std::invalid_argument>(
      [] { Posterizer(256, false, false, 0, 255); },
      "Posterizer: level must be a value between 2 and 255 inclusive");
  const QImage rgb888 = filled(2, 2, QImage::Format_RGB888, 0);
  // At level 255 the image is handed back unchanged before its format is looked at, so the same
  // RGB888 image passes here and throws at level 8.
  EXPECT_EQ(Posterizer(255, false, false, 0, 255).posterize(rgb888), rgb888);
  expectThrowWithText<std::invalid_argument>(
      [&] { Posterizer(8, false, false, 0, 255).posterize(rgb888); },
      "Posterizer: invalid image format");
  expectThrowWithText<std::invalid_argument>([&] { Posterizer::buildPalette(rgb888); },
                                             "Posterizer::buildPalette(): invalid image format");
}

}  // namespace
}  // namespace imageproc
