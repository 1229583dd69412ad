/*
 * Checks that ColorSegmenter takes a bi-level mask and its source image and returns a picture in
 * which masked regions carry their mean colour and the rest is white. Page supplies a colour scan
 * with two separate regions whose pixels vary slightly, so that a mean can be told from a copied
 * pixel. The other tests cover a stray masked spot, a grey source, an empty mask and inputs whose
 * size or format does not fit.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "TestImages.h"
#include "imaging/ColorSegmenter.h"
#include "imaging/Grayscale.h"

namespace imageproc {
namespace {

using test::expectThrowWithText;

const QRect kText(5, 5, 40, 6);
const QRect kStamp(10, 20, 20, 20);

// White paper with a black text bar and a red stamp, and the matching bi-level mask.
struct Page {
  QImage image{60, 50, QImage::Format_RGB32};
  BinaryImage mask{60, 50, WHITE};

  Page() {
    image.fill(qRgb(255, 255, 255));
    for (int y = 0; y < 50; ++y) {
      for (int x = 0; x < 60; ++x) {
        // The red of the text runs through 20, 21 and 22 by column. Over its 40 columns the sum is
        // 841, a mean of 21.025, which rounds to 21.
        if (kText.contains(x, y)) image.setPixel(x, y, qRgb(20 + x % 3, 20, 20));
        if (kStamp.contains(x, y)) image.setPixel(x, y, qRgb(200, 30 + y % 2, 30));
      }
    }
    mask.fill(kText, BLACK);
    mask.fill(kStamp, BLACK);
  }
};

TEST(ColorSegmenterTest, TextStaysDarkAndAStampStaysRed) {
  const Page page;
  const QImage result = ColorSegmenter(Dpi(300, 300), 0, 0, 0, 0).segment(page.mask, page.image);
  ASSERT_EQ(result.format(), QImage::Format_RGB32);
  EXPECT_EQ(result.pixel(20, 30), qRgb(200, 31, 30));  // 30.5 rounds half up.
  // The source pixel here has red 20, so 21 shows that the region's mean was written and not the
  // pixel's own colour.
  EXPECT_EQ(result.pixel(6, 7), qRgb(21, 20, 20));
  EXPECT_EQ(result.pixel(55, 45), qRgb(255, 255, 255));
}

TEST(ColorSegmenterTest, UnreachedMaskPixelsGetTheirOwnMean) {
  // A mask pixel over white paper belongs to no dark segment and still gets coloured.
  Page page;
  page.mask.fill(QRect(50, 45, 3, 3), BLACK);
  // Lowering one red value by 9 makes the mean of the nine pixels a whole number, so rounding
  // plays no part here.
  page.image.setPixel(51, 46, qRgb(246, 255, 255));
  const QImage result = ColorSegmenter(Dpi(300, 300), 0, 0, 0, 0).segment(page.mask, page.image);
  // (246 + 8 * 255) / 9 = 254 for all nine.
  EXPECT_EQ(result.pixel(50, 45), qRgb(254, 255, 255));
  EXPECT_EQ(result.pixel(51, 46), qRgb(254, 255, 255));
}

TEST(ColorSegmenterTest, GreySourceTakesComponentMeans) {
  QImage gray(4, 1, QImage::Format_Indexed8);
  gray.setColorTable(grayPalette());
  const uchar levels[] = {100, 101, 7, 50};
  for (int x = 0; x < 4; ++x) gray.setPixel(x, 0, levels[x]);
  BinaryImage mask(4, 1, WHITE);
  // The mask covers the levels 100 and 101. The pixel of level 7 stays outside it and turns white
  // although it is dark: the mask alone decides what is kept.
  mask.fill(QRect(0, 0, 2, 1), BLACK);
  const QImage result = ColorSegmenter(Dpi(300, 300), 50, 0, 0, 0).segment(mask, gray);
  ASSERT_EQ(result.format(), QImage::Format_Indexed8);
  EXPECT_EQ(result.constScanLine(0)[0], 101);  // 100.5 away from zero.
  EXPECT_EQ(result.constScanLine(0)[2], 255);
}

TEST(ColorSegmenterTest, AllWhiteMaskAndBadInputs) {
  const Page page;
  // Without black in the mask, the text and the stamp of the page vanish and a plain white image
  // of the same size remains.
  const QImage white =
      ColorSegmenter(Dpi(300, 300), 0, 0, 0, 0).segment(BinaryImage(60, 50, WHITE), page.image);
  QImage expected(60, 50, QImage::Format_RGB32);
  expected.fill(0xffffffffu);
  EXPECT_EQ(white, expected);

  const ColorSegmenter segmenter(Dpi(300, 300), 0, 0, 0, 0);
  expectThrowWithText<std::invalid_argument>(
      [&] { segmenter.segment(BinaryImage(59, 50), page.image); },
      "ColorSegmenter: images size doesn't match.");
  expectThrowWithText<std::invalid_argument>(
      [&] { segmenter.segment(page.mask, page.image.convertToFormat(QImage::Format_RGB888)); },
      "ColorSegmenter: wrong image format.");
  expectThrowWithText<std::invalid_argument>(
      [&] { segmenter.segment(BinaryImage(3, 3), GrayImage(QSize(4, 3))); },
      "ColorSegmenter: images size doesn't match.");
}

}  // namespace
}  // namespace imageproc
