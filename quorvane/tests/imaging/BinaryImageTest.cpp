/*
 * Checks BinaryImage, an image that packs one pixel per bit into 32-bit words, against values
 * worked out by hand or by a slow scan with getPixel(). The layout test pins down the raw words: a
 * set bit is black and the leftmost pixel is the top bit. Later tests lean on that when they
 * compare getPixel() with a palette index or add pixels up as numbers. Shared buffers, padding
 * bits to the right of the last column and null images return in many tests. Many widths, such as
 * 33, 40, 70 and 100, are not multiples of 32, so the last word of a row is partly used.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <stdexcept>
#include <utility>

#include "TestImages.h"
#include "imaging/BinaryImage.h"

namespace imageproc {
namespace {

using test::expectThrowWithText;
using test::imageFromRows;
using test::pixels;
using test::randomImage;

TEST(BinaryImage, DimensionsAndWordsPerLine) {
  // wpl is the width divided by 32, rounded up: 32 pixels fill one word exactly, 33 need a second
  // and 65 a third. The cases sit on both sides of these boundaries, where an off-by-one would
  // show.
  struct Case {
    int width, height, wpl;
  } cases[] = {{1, 1, 1}, {31, 2, 1}, {32, 3, 1}, {33, 1, 2}, {64, 1, 2}, {65, 4, 3}};
  for (const Case& c : cases) {
    const BinaryImage image(c.width, c.height, WHITE);
    EXPECT_EQ(image.wordsPerLine(), c.wpl) << c.width;
    EXPECT_EQ(image.size(), QSize(c.width, c.height));
    EXPECT_EQ(image.rect(), QRect(0, 0, c.width, c.height));
  }
  const BinaryImage null;
  EXPECT_TRUE(null.isNull());
  EXPECT_EQ(null.wordsPerLine(), 0);
  EXPECT_EQ(null.data(), nullptr);
}

TEST(BinaryImage, PixelLayoutIsMostSignificantBitFirst) {
  // Column 32 is the first pixel of the second word, so blackening it sets bit 31 there
  // (0x80000000) and leaves the first word at 0. Column 31, the lowest bit of the first word, must
  // stay white.
  BinaryImage image(33, 1, WHITE);
  image.fill(QRect(32, 0, 1, 1), BLACK);
  EXPECT_EQ(image.data()[0], 0u);
  EXPECT_EQ(image.data()[1], 0x80000000u);
  EXPECT_EQ(image.getPixel(32, 0), BLACK);
  EXPECT_EQ(image.getPixel(31, 0), WHITE);
}

TEST(BinaryImage, WrongDimensionsThrow) {
  // Zero or negative in either dimension is refused. A null image comes from the default
  // constructor, not from an empty size.
  for (QSize size : {QSize(0, 5), QSize(-1, 1), QSize(3, 0)}) {
    expectThrowWithText<std::invalid_argument>([&] { BinaryImage image(size); },
                                               "BinaryImage dimensions are wrong");
    expectThrowWithText<std::invalid_argument>([&] { BinaryImage image(size, BLACK); },
                                               "BinaryImage dimensions are wrong");
  }
}

TEST(BinaryImage, CopiesShareUntilWritten) {
  BinaryImage original(40, 3, WHITE);
  BinaryImage copy(original);
  // as_const selects the read-only data(). The non-const overload hands out writable words, so it
  // is no neutral way to look at a buffer that two images share.
  EXPECT_EQ(std::as_const(copy).data(), std::as_const(original).data());
  // The first write must give the copy a buffer of its own. If it went to the shared words, the
  // original would report one black pixel as well.
  copy.fill(QRect(1, 1, 1, 1), BLACK);
  EXPECT_EQ(original.countBlackPixels(), 0);
  EXPECT_EQ(copy.countBlackPixels(), 1);

  // The copy outlives the image it came from.
  auto shared = std::make_unique<BinaryImage>(40, 3, BLACK);
  // Both objects refer to one buffer here, so destroying the source may drop just its own share.
  // All 40 * 3 = 120 black pixels must remain readable afterwards.
  BinaryImage survivor = *shared;
  shared.reset();
  EXPECT_EQ(survivor.countBlackPixels(), 120);

  // Assigning through a reference runs the assignment operator with the same object on both sides.
  // Letting go of the old buffer before taking hold of the new one would lose the pixels.
  BinaryImage& self = survivor;
  survivor = self;
  EXPECT_EQ(survivor.countBlackPixels(), 120);

  // Reading survivor after the move is deliberate: the class promises that a moved-from image is
  // null, which is more than the unspecified state the standard library usually leaves.
  BinaryImage moved(std::move(survivor));
  EXPECT_TRUE(survivor.isNull());
  EXPECT_EQ(moved.countBlackPixels(), 120);
}

TEST(BinaryImage, InvertOfSharedBufferLeavesTheOtherAlone) {
  const BinaryImage original = randomImage(70, 5, 1);
  BinaryImage copy(original);
  copy.invert();
  EXPECT_EQ(copy, original.inverted());
  // Each of the 350 pixels is black in exactly one of the two images. A row of 70 pixels uses 6
  // bits of its third word, and inverting flips or leaves the other 26 without any effect on the
  // count, so padding must be masked out when counting.
  EXPECT_EQ(original.countBlackPixels() + copy.countBlackPixels(), 70 * 5);
  copy.invert();
  EXPECT_EQ(copy, original);
  BinaryImage null;
  null.invert();
  EXPECT_TRUE(null.isNull());
  EXPECT_TRUE(null.inverted().isNull());
}

TEST(BinaryImage, CountBlackPixelsInRectangles) {
  const BinaryImage image = randomImage(100, 20, 2);
  // The rectangles cover the ways a span can meet word boundaries: inside one word, the last bit
  // of a word alone (x = 31), three words touched by columns 30 to 69, and a start exactly on a
  // word (x = 64). The last three stick out of the image or miss it, so the count has to clip them
  // first.
  const QRect rects[] = {QRect(0, 0, 100, 20),  QRect(3, 2, 5, 4),   QRect(31, 0, 1, 20),
                         QRect(30, 5, 40, 3),   QRect(64, 1, 36, 9), QRect(-10, -5, 50, 50),
                         QRect(90, 10, 50, 50), QRect(200, 0, 5, 5)};
  for (const QRect& r : rects) {
    int expected = 0;
    // A rectangle that misses the image intersects to a null QRect, whose bottom is above its top.
    // The loops then do not run and the expected count stays 0.
    const QRect clipped = r.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
      for (int x = clipped.left(); x <= clipped.right(); ++x) {
        // Adding the pixel itself works because BLACK has the value 1 and WHITE the value 0.
        expected += image.getPixel(x, y);
      }
    }
    EXPECT_EQ(image.countBlackPixels(r), expected) << r.x() << "," << r.y();
  }
  EXPECT_EQ(BinaryImage().countBlackPixels(), 0);
}

TEST(BinaryImage, ContentBoundingBox) {
  BinaryImage white(70, 9, WHITE);
  // No pixel of the wanted colour gives a null rectangle, not one at the origin with some size.
  EXPECT_TRUE(white.contentBoundingBox(BLACK).isNull());
  EXPECT_EQ(white.contentBoundingBox(WHITE), white.rect());
  white.fill(QRect(37, 4, 1, 1), BLACK);
  EXPECT_EQ(white.contentBoundingBox(BLACK), QRect(37, 4, 1, 1));
  white.fill(QRect(2, 7, 3, 1), BLACK);
  white.fill(QRect(69, 1, 1, 1), BLACK);
  // The black pixels now span columns 2 to 69 and rows 1 to 7, hence a width of 68 and a height of
  // 7. Each extreme comes from a different fill than its opposite, so the box has to combine rows.
  // Column 69 is the last one before the padding.
  EXPECT_EQ(white.contentBoundingBox(BLACK), QRect(2, 1, 68, 7));
  EXPECT_TRUE(BinaryImage().contentBoundingBox().isNull());

  BinaryImage black(40, 3, BLACK);
  // Searching for white in a black image must not mistake padding for content: a row of 40 pixels
  // leaves 24 unused bits in its second word, right after the columns searched here.
  black.fill(QRect(33, 2, 2, 1), WHITE);
  EXPECT_EQ(black.contentBoundingBox(WHITE), QRect(33, 2, 2, 1));
}

TEST(BinaryImage, ContentBoundingBoxMatchesPixelScan) {
  for (unsigned seed = 0; seed < 20; ++seed) {
    BinaryImage image(50 + seed, 12, WHITE);
    std::mt19937 random(seed);
    for (int i = 0; i < 3; ++i) {
      // The three pixels may coincide, and C++ leaves open which of the two random() calls runs
      // first. For both reasons the expected box is built from a scan of the image and not from
      // the coordinates drawn.
      image.fill(QRect(random() % image.width(), random() % 12, 1, 1), BLACK);
    }
    // Uniting a null QRect with another rectangle yields the other one, so the first black pixel
    // starts the box and no special case is needed.
    QRect expected;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.getPixel(x, y) == BLACK) {
          expected |= QRect(x, y, 1, 1);
        }
      }
    }
    EXPECT_EQ(image.contentBoundingBox(BLACK), expected) << seed;
  }
}

TEST(BinaryImage, EqualityIgnoresPaddingBits) {
  BinaryImage a(10, 2, WHITE);
  BinaryImage b(10, 2, WHITE);
  // With 10 pixels in a row, the top 10 bits of the word hold pixels and the low 22 are padding.
  // Bit 0 is therefore outside the image and must not make the two unequal.
  b.data()[0] |= 0x1;  // a padding bit
  EXPECT_EQ(a, b);
  // Column 9 of the second row is the last real pixel, right beside the padding, so a mask one bit
  // too short would miss this difference.
  b.fill(QRect(9, 1, 1, 1), BLACK);
  EXPECT_NE(a, b);
  EXPECT_NE(a, BinaryImage(10, 3, WHITE));
  EXPECT_NE(a, BinaryImage());
}

TEST(BinaryImage, FillsAndTheirBounds) {
  BinaryImage image(70, 6, WHITE);
  // Columns 5 to 64 cover a partial word, a full one and a single bit of the third, in two rows:
  // 60 * 2 = 120 pixels.
  image.fill(QRect(5, 1, 60, 2), BLACK);
  EXPECT_EQ(image.countBlackPixels(), 120);
  image.fill(QRect(-5, -5, 3, 3), BLACK);  // misses the image
  EXPECT_EQ(image.countBlackPixels(), 120);

  BinaryImage except(70, 6, WHITE);
  // The kept rectangle reaches beyond the image on all sides, so nothing is left to paint. In the
  // next call it misses the image, so all 70 * 6 = 420 pixels are painted.
  except.fillExcept(QRect(-1, -1, 100, 100), BLACK);
  EXPECT_EQ(except.countBlackPixels(), 0);
  except.fillExcept(QRect(100, 100, 5, 5), BLACK);
  EXPECT_EQ(except.countBlackPixels(), 420);
  // Back to white first; otherwise the pixels blackened above would hide what the next
  // fillExcept() does.
  except.fill(WHITE);
  except.fillExcept(QRect(10, 2, 30, 2), BLACK);
  EXPECT_EQ(except.countBlackPixels(), 420 - 60);
  EXPECT_EQ(except.countBlackPixels(QRect(10, 2, 30, 2)), 0);

  BinaryImage frame(70, 6, WHITE);
  // A frame one pixel thick: full top and bottom rows of 70, plus two side pixels in each of the 4
  // rows between them, 148 in all.
  frame.fillFrame(QRect(0, 0, 70, 6), QRect(1, 1, 68, 4), BLACK);
  EXPECT_EQ(frame.countBlackPixels(), 70 * 2 + 4 * 2);
  BinaryImage noFrame(70, 6, WHITE);
  // An inner rectangle equal to the outer one leaves no frame. A null inner rectangle cuts nothing
  // out, so the whole outer 5 x 3 area is painted.
  noFrame.fillFrame(QRect(2, 2, 5, 3), QRect(2, 2, 5, 3), BLACK);
  EXPECT_EQ(noFrame.countBlackPixels(), 0);
  noFrame.fillFrame(QRect(2, 2, 5, 3), QRect(), BLACK);
  EXPECT_EQ(noFrame.countBlackPixels(), 15);

  BinaryImage null;
  null.fill(QRect(0, 0, 5, 5), BLACK);  // nothing to fill, no error
  // The unary plus turns each captureless lambda into a plain function pointer. Lambdas have
  // distinct types, and the braced list needs a single one. Unlike the rectangle fill above, these
  // three calls reject a null image.
  for (auto fill : {+[](BinaryImage& i) { i.fill(BLACK); },
                    +[](BinaryImage& i) { i.fillExcept(QRect(0, 0, 1, 1), BLACK); },
                    +[](BinaryImage& i) { i.fillFrame(QRect(0, 0, 2, 2), QRect(), BLACK); }}) {
    expectThrowWithText<std::logic_error>([&] { fill(null); },
                                          "Attempt to fill a null BinaryImage!");
  }
}

QImage monoImage(QImage::Format format, QVector<QRgb> palette) {
  QImage image(40, 3, format);
  image.setColorTable(palette);
  // For a mono image fill() and setPixel() take palette indexes, not colours. Two pixels get index
  // 1, one in the first 32 columns and one beyond them, so that bit order and the second word are
  // both tested. The other 118 keep index 0.
  image.fill(0);
  image.setPixel(0, 0, 1);
  image.setPixel(35, 2, 1);
  return image;
}

TEST(BinaryImage, FromMonoImagesByPalette) {
  const QRgb white = 0xFFFFFFFF, black = 0xFF000000;
  struct Case {
    const char* what;
    QImage::Format format;
    QVector<QRgb> palette;
    bool inverted;
  } cases[] = {
      {"white, black keeps the bits", QImage::Format_Mono, {white, black}, false},
      {"black, white inverts", QImage::Format_Mono, {black, white}, true},
      {"no palette inverts", QImage::Format_Mono, {}, true},
      {"LSB first, white, black", QImage::Format_MonoLSB, {white, black}, false},
      {"LSB first, black, white", QImage::Format_MonoLSB, {black, white}, true},
  };
  for (const Case& c : cases) {
    const QImage source = monoImage(c.format, c.palette);
    for (int threshold : {0, 128, 256}) {  // the threshold plays no part
      const BinaryImage image(source, BinaryThreshold(threshold));
      // The colour expected where the source index is 1. When the palette inverts, these two
      // pixels are the white ones and the other 120 - 2 = 118 turn black.
      const BWColor set = c.inverted ? WHITE : BLACK;
      EXPECT_EQ(image.getPixel(0, 0), set) << c.what;
      EXPECT_EQ(image.getPixel(35, 2), set) << c.what;
      EXPECT_EQ(image.getPixel(1, 0), set == BLACK ? WHITE : BLACK) << c.what;
      EXPECT_EQ(image.countBlackPixels(), c.inverted ? 118 : 2) << c.what;
    }
  }
}

TEST(BinaryImage, FromMonoRectangleAtBitOffsets) {
  QImage source(100, 4, QImage::Format_Mono);
  // White at index 0 and black at index 1 match BinaryImage's own bits, so the loop below can
  // compare getPixel() with the source index directly.
  source.setColorTable({0xFFFFFFFF, 0xFF000000});
  std::mt19937 random(3);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 100; ++x) {
      source.setPixel(x, y, random() & 1);
    }
  }
  // Left edges at 5, 31 and 33 force each output word to be shifted together from the source,
  // while 0 and 64 start on a word. The fourth rectangle also ends at the last column, where the
  // source has nothing further to shift in.
  for (const QRect r : {QRect(0, 0, 100, 4), QRect(5, 1, 70, 2), QRect(31, 0, 1, 4),
                        QRect(33, 2, 67, 2), QRect(64, 0, 36, 4)}) {
    const BinaryImage image(source, r, BinaryThreshold(128));
    ASSERT_EQ(image.size(), r.size());
    for (int y = 0; y < r.height(); ++y) {
      for (int x = 0; x < r.width(); ++x) {
        ASSERT_EQ(int(image.getPixel(x, y)), source.pixelIndex(r.x() + x, r.y() + y))
            << r.x() << " " << x << "," << y;
      }
    }
  }
}

TEST(BinaryImage, FromColourFormatsByWeightedGrey) {
  // Grey levels 99, 100 and 101 (weighted grey of pure grey is the level itself).
  struct Case {
    const char* what;
    QImage::Format format;
  } cases[] = {{"RGB32", QImage::Format_RGB32},
               {"ARGB32", QImage::Format_ARGB32},
               {"ARGB32 premultiplied, opaque", QImage::Format_ARGB32_Premultiplied},
               {"Indexed8", QImage::Format_Indexed8}};
  for (const Case& c : cases) {
    QImage source(3, 1, c.format);
    if (c.format == QImage::Format_Indexed8) {
      source.setColorTable({qRgb(99, 99, 99), qRgb(100, 100, 100), qRgb(101, 101, 101)});
      // An Indexed8 image takes the palette index in setPixel(); the other formats take the colour
      // itself.
      for (int x = 0; x < 3; ++x) source.setPixel(x, 0, x);
    } else {
      for (int x = 0; x < 3; ++x) source.setPixel(x, 0, qRgb(99 + x, 99 + x, 99 + x));
    }
    // The comparison is strict: a level below the threshold is black, so 99 is black while 100
    // itself is white.
    const BinaryImage image(source, BinaryThreshold(100));
    EXPECT_EQ(image.getPixel(0, 0), BLACK) << c.what;
    EXPECT_EQ(image.getPixel(1, 0), WHITE) << c.what;
    EXPECT_EQ(image.getPixel(2, 0), WHITE) << c.what;
  }

  // Weights 11, 16, 5: pure red 255 is level 87, green 127, blue 39.
  QImage rgb(3, 1, QImage::Format_RGB32);
  rgb.setPixel(0, 0, qRgb(255, 0, 0));
  rgb.setPixel(1, 0, qRgb(0, 255, 0));
  rgb.setPixel(2, 0, qRgb(0, 0, 255));
  // The threshold sits just above red's level. 11 * 255 / 32 is 87.66, which is cut to 87 and so
  // black; rounding to 88 would make the pixel white.
  const BinaryImage weighted(rgb, BinaryThreshold(88));
  EXPECT_EQ(test::rowsOf(weighted)[0], "X.X");
}

TEST(BinaryImage, ThresholdExtremesAndSpecialPixels) {
  QImage colour(40, 2, QImage::Format_RGB32);
  colour.fill(qRgb(255, 255, 255));
  colour.setPixel(3, 1, qRgb(0, 0, 0));
  // No level is below 0, so threshold 0 gives no black at all, and 256 makes even pure white
  // black: 40 * 2 = 80 pixels.
  EXPECT_EQ(BinaryImage(colour, BinaryThreshold(0)).countBlackPixels(), 0);
  EXPECT_EQ(BinaryImage(colour, BinaryThreshold(256)).countBlackPixels(), 80);

  QImage premultiplied(2, 1, QImage::Format_ARGB32_Premultiplied);
  premultiplied.setPixel(0, 0, qRgba(0, 0, 0, 0));
  premultiplied.setPixel(1, 0, qRgba(255, 255, 255, 255));
  // The fully transparent pixel is black even at threshold 0, where no grey level could be, so it
  // is decided apart from the grey comparison. Opaque white stays white up to 255, because 255 is
  // not below 255.
  for (int threshold : {0, 100, 255}) {
    const BinaryImage image(premultiplied, BinaryThreshold(threshold));
    EXPECT_EQ(image.getPixel(0, 0), BLACK) << threshold;
    EXPECT_EQ(image.getPixel(1, 0), WHITE) << threshold;
  }

  QImage indexed(2, 1, QImage::Format_Indexed8);
  indexed.setColorCount(16);
  for (int i = 0; i < 16; ++i) indexed.setColor(i, qRgb(255, 255, 255));
  // The byte is written directly because setPixel() refuses an index outside the colour table.
  // Threshold 1 then tells grey 0 from everything lighter.
  indexed.bits()[0] = 200;  // beyond the palette: grey 0
  indexed.bits()[1] = 5;
  const BinaryImage fromIndexed(indexed, BinaryThreshold(1));
  EXPECT_EQ(test::rowsOf(fromIndexed)[0], "X.");

  QImage rgb16(2, 1, QImage::Format_RGB16);
  rgb16.setPixel(0, 0, qRgb(255, 255, 255));
  rgb16.setPixel(1, 0, qRgb(0, 0, 0));
  // At threshold 255 a single lost level would turn white into black, so the 16-bit white has to
  // widen back to exactly 255.
  EXPECT_EQ(test::rowsOf(BinaryImage(rgb16, BinaryThreshold(255)))[0], ".X");
}

TEST(BinaryImage, ColourConversionLeavesPaddingClear) {
  QImage black(10, 2, QImage::Format_RGB32);
  black.fill(qRgb(0, 0, 0));
  const BinaryImage image(black, BinaryThreshold(128));
  // Ten black pixels are the top ten bits, 0xFFC00000. The 22 bits after them must be zero, not a
  // continuation of the black.
  EXPECT_EQ(image.data()[0], 0xFFC00000u);
}

TEST(BinaryImage, ConversionErrors) {
  const QImage rgb888(10, 10, QImage::Format_RGB888);
  expectThrowWithText<std::runtime_error>([&] { BinaryImage image(rgb888, BinaryThreshold(128)); },
                                          "Unsupported QImage format");
  expectThrowWithText<std::runtime_error>(
      [&] { BinaryImage image(rgb888, QRect(0, 0, 5, 5), BinaryThreshold(128)); },
      "BinaryImage: Unsupported QImage format");
  const QImage rgb(10, 10, QImage::Format_RGB32);
  // Columns 5 to 10 reach one past the last column of a 10 pixel wide source. The rows fit, so the
  // width alone causes the error.
  expectThrowWithText<std::invalid_argument>(
      [&] { BinaryImage image(rgb, QRect(5, 5, 6, 5), BinaryThreshold(128)); },
      "BinaryImage: rect exceedes the QImage");
  // An empty rectangle is a null image before anything else is checked.
  EXPECT_TRUE(BinaryImage(rgb888, QRect(50, 50, 0, 0), BinaryThreshold(1)).isNull());
  EXPECT_TRUE(BinaryImage(QImage(), BinaryThreshold(1)).isNull());
}

TEST(BinaryImage, ToQImageRoundTrip) {
  const BinaryImage image = randomImage(10, 2, 4);
  const QImage mono = image.toQImage();
  EXPECT_EQ(mono.format(), QImage::Format_Mono);
  // Ten pixels need two bytes, but QImage pads its rows to four, the size of one BinaryImage word.
  EXPECT_EQ(mono.bytesPerLine(), 4);
  EXPECT_EQ(mono.color(0), 0xFFFFFFFFu);
  EXPECT_EQ(mono.color(1), 0xFF000000u);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(mono.pixelIndex(x, y), int(image.getPixel(x, y)));
    }
  }
  // The palette written is white, black, which reads back without inversion, so the round trip
  // restores the same pixels.
  EXPECT_EQ(BinaryImage(mono, BinaryThreshold(128)), image);
  EXPECT_TRUE(BinaryImage().toQImage().isNull());
}

TEST(BinaryImage, ToAlphaMask) {
  const BinaryImage image = imageFromRows({"X.", ".X"});
  const QImage mask = image.toAlphaMask(QColor(255, 0, 100, 128));
  EXPECT_EQ(mask.format(), QImage::Format_ARGB32_Premultiplied);
  // Premultiplied components are scaled by the alpha of 128: red 255 gives 32768 / 255 = 128, and
  // blue 100 gives 12928 / 255 = 50, both cut to whole numbers.
  const QRgb ink = (128u << 24) | (128u << 16) | (0u << 8) | 50u;  // (128 * c + 128) / 255
  EXPECT_EQ(mask.pixel(0, 0), mask.pixel(1, 1));
  EXPECT_EQ(reinterpret_cast<const QRgb*>(mask.constScanLine(0))[0], ink);
  // A white pixel becomes a fully transparent zero, so painting the mask leaves the background as
  // it is there.
  EXPECT_EQ(reinterpret_cast<const QRgb*>(mask.constScanLine(0))[1], 0u);
  EXPECT_TRUE(BinaryImage().toAlphaMask(Qt::red).isNull());
}

}  // namespace
}  // namespace imageproc
