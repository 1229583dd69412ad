/*
 * Checks affine image resampling, where a result pixel is the area-weighted mean of the source
 * region that maps onto it. Exact cases come first: identity, halving and a quarter turn have
 * results that can be computed directly from the source pixels. The later tests cover what happens
 * when that region is small, reaches beyond the source or includes transparent pixels, and which
 * format the result takes. The destination rectangle is given in transformed coordinates, and its
 * top left corner becomes pixel (0, 0) of the result.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTransform>
#include <random>

#include "TestImages.h"
#include "imaging/Grayscale.h"
#include "imaging/Transform.h"

namespace imageproc {
namespace {

using test::expectThrowWithText;
using test::grayIndexed;

// Alpha is forced to 0xff so that source pixels can be compared directly with the opaque pixels of
// a result. The same seed gives the same image on each run.
QImage randomRgb(int width, int height, unsigned seed) {
  QImage image(width, height, QImage::Format_RGB32);
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.setPixel(x, y, 0xff000000u | (random() & 0xffffff));
    }
  }
  return image;
}

const OutsideFill kWhite(OutsideFill::Color, 0xffffffff);

TEST(TransformTest, IdentityCopiesEveryPixelAndKeepsTheResolution) {
  QImage src = randomRgb(37, 23, 1);
  src.setDotsPerMeterX(11811);
  src.setDotsPerMeterY(5906);
  // Besides the pixels, the resolution must carry over; the two axes differ so that swapping them
  // would be noticed.
  const QImage dst = transform(src, QTransform(), src.rect(), kWhite);
  EXPECT_EQ(dst, src);
  EXPECT_EQ(dst.dotsPerMeterX(), 11811);
  EXPECT_EQ(dst.dotsPerMeterY(), 5906);
}

TEST(TransformTest, HalvingGivesTheRoundedMeanOfEachBlock) {
  const QImage src = randomRgb(8, 6, 2);
  const QImage dst = transform(src, QTransform::fromScale(0.5, 0.5), QRect(0, 0, 4, 3), kWhite);
  ASSERT_EQ(dst.size(), QSize(4, 3));
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      for (int shift : {0, 8, 16}) {
        int sum = 0;
        for (int i = 0; i < 4; ++i) {
          // The index i walks the 2 x 2 source block, i % 2 across and i / 2 down. Each channel is
          // summed separately, and adding 2 before dividing by 4 rounds halves up: a sum of 6
          // gives 2, a sum of 5 gives 1.
          sum += (src.pixel(2 * x + i % 2, 2 * y + i / 2) >> shift) & 0xff;
        }
        EXPECT_EQ(int((dst.pixel(x, y) >> shift) & 0xff), (sum + 2) / 4) << x << "," << y;
      }
    }
  }
}

TEST(TransformTest, QuarterTurnMovesEveryPixelExactly) {
  const QImage src = randomRgb(10, 5, 3);
  // Clockwise with y down: (x, y) -> (h - 1 - y, x) after moving the result into view.
  const QTransform turn = QTransform().rotate(90) * QTransform().translate(5, 0);
  const QImage dst = transform(src, turn, QRect(0, 0, 5, 10), kWhite);
  ASSERT_EQ(dst.size(), QSize(5, 10));
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(dst.pixel(4 - y, x), src.pixel(x, y));
    }
  }
}

TEST(TransformTest, EnlargingBoxFiltersNeighbours) {
  QImage src = grayIndexed(2, 1, 0);
  src.setPixel(1, 0, 255);
  // The outer footprints reach past the source; result pixel 0 covers source positions -0.2 to
  // 0.7. Leaving the outside out keeps the white fill from lightening the black pixel there.
  const OutsideFill inside(OutsideFill::Color | OutsideFill::ExcludeOutside, 0xffffffff);
  // Footprints of 29/32 pixel (16 raised to 28.8): result pixel 1 covers 22/32 of the black
  // source pixel and 7/32 of the white one, pixel 2 the other way round 6/32 and 23/32.
  const QImage dst =
      transform(src, QTransform::fromScale(2, 2), QRect(0, 0, 4, 2), inside, QSizeF(0.9, 0.9));
  ASSERT_EQ(dst.format(), QImage::Format_Indexed8);
  const uchar* row = dst.constScanLine(0);
  EXPECT_EQ(row[0], 0);
  // The weights are divided by their total of 29: 7 * 255 / 29 is 61.55 and rounds to 62, and 23 *
  // 255 / 29 is 202.2 and rounds to 202.
  EXPECT_EQ(row[1], 62);
  EXPECT_EQ(row[2], 202);
  EXPECT_EQ(row[3], 255);

  // Without a least footprint it is 16/32 pixel and never straddles the boundary.
  const QImage sharp =
      transform(src, QTransform::fromScale(2, 2), QRect(0, 0, 4, 2), inside, QSizeF(0, 0));
  EXPECT_EQ(sharp.constScanLine(0)[1], 0);
  EXPECT_EQ(sharp.constScanLine(0)[2], 255);
}

// One row of the table below: the fill rule and a result rectangle of one pixel, with the colour
// that pixel must get.
struct OutsideCase {
  const char* name;
  uint32_t flags;
  QRect dstRect;
  QRgb expected;
};

TEST(TransformTest, OutsideFillRules) {
  QImage src(4, 4, QImage::Format_RGB32);
  src.fill(0xff000000u);
  src.setPixel(3, 0, 0xff0000ffu);  // The nearest pixel to anything far right above.
  // When nothing of the source is covered, even the excluding colour rule has to fall back to the
  // fill colour. When half is covered, the plain rule averages red with black to 0x80, while the
  // excluding rule divides by the covered part alone and stays black.
  const OutsideCase cases[] = {
      {"far outside, nearest", OutsideFill::Nearest | OutsideFill::ExcludeOutside,
       QRect(100, -50, 1, 1), 0xff0000ffu},
      {"far outside, colour", OutsideFill::Color, QRect(100, -50, 1, 1), 0xffff0000u},
      {"far outside, colour, excluded", OutsideFill::Color | OutsideFill::ExcludeOutside,
       QRect(100, -50, 1, 1), 0xffff0000u},
      // Half a pixel beyond the left edge: half red, half black.
      {"half outside, colour mixed in", OutsideFill::Color, QRect(-1, 1, 1, 1), 0xff800000u},
      {"half outside, excluded", OutsideFill::Color | OutsideFill::ExcludeOutside,
       QRect(-1, 1, 1, 1), 0xff000000u},
      {"half outside, nearest", OutsideFill::Nearest | OutsideFill::ExcludeOutside,
       QRect(-1, 1, 1, 1), 0xff000000u},
  };
  // A half-pixel shift puts result pixel -1 half over source column 0.
  const QTransform shift = QTransform::fromTranslate(-0.5, 0);
  for (const OutsideCase& c : cases) {
    // A least footprint of zero keeps the covered region exactly one source pixel wide, so the
    // half-outside cases are split evenly.
    const QImage dst =
        transform(src, shift, c.dstRect, OutsideFill(c.flags, 0xffff0000u), QSizeF(0, 0));
    EXPECT_EQ(dst.pixel(0, 0), c.expected) << c.name;
  }
}

struct FormatCase {
  const char* name;
  QImage source;
  QRgb fill;
  QImage::Format expected;
};

TEST(TransformTest, ResultFormatFollowsSourceAndFill) {
  QImage argb(4, 4, QImage::Format_ARGB32);
  argb.fill(0x80ff0000u);
  QImage gray8(4, 4, QImage::Format_Grayscale8);
  gray8.fill(Qt::gray);
  // Alpha in either the source or the fill calls for ARGB32. An indexed grey source stays indexed
  // only while the fill is an opaque grey, and a Grayscale8 source becomes RGB32 even with a white
  // fill.
  const FormatCase cases[] = {
      {"grey indexed, grey fill", grayIndexed(4, 4, 77), 0xff808080u, QImage::Format_Indexed8},
      {"grey indexed, coloured fill", grayIndexed(4, 4, 77), 0xffff0000u, QImage::Format_RGB32},
      {"grey indexed, translucent fill", grayIndexed(4, 4, 77), 0x80808080u, QImage::Format_ARGB32},
      {"source with alpha", argb, 0xffffffffu, QImage::Format_ARGB32},
      {"Grayscale8 source", gray8, 0xffffffffu, QImage::Format_RGB32},
  };
  for (const FormatCase& c : cases) {
    const QImage dst = transform(c.source, QTransform::fromScale(0.5, 0.5), QRect(0, 0, 2, 2),
                                 OutsideFill(OutsideFill::Color, c.fill));
    EXPECT_EQ(dst.format(), c.expected) << c.name;
  }
}

TEST(TransformTest, TransparentPixelsAddNoColour) {
  QImage src(2, 1, QImage::Format_ARGB32);
  src.setPixel(0, 0, 0x00000000u);
  src.setPixel(1, 0, 0xff00ff00u);
  const QImage dst = transform(src, QTransform::fromScale(0.5, 1), QRect(0, 0, 1, 1), kWhite);
  // Alpha is the plain mean of 0 and 255, rounded to 0x80. Green is weighted by alpha, so it stays
  // 0xff; a plain mean of the channels would have halved it and darkened the edges of transparent
  // areas.
  EXPECT_EQ(dst.pixel(0, 0), 0x8000ff00u);

  src.fill(0u);
  const QImage clear = transform(src, QTransform::fromScale(0.5, 1), QRect(0, 0, 1, 1), kWhite);
  // With no alpha at all there is no weight to divide the colour by, and the result is fully
  // transparent zero.
  EXPECT_EQ(clear.pixel(0, 0), 0u);
}

TEST(TransformTest, ToGrayUsesTheWeightedFillLevel) {
  const QImage src = randomRgb(3, 3, 4);
  // The rectangle lies wholly outside the 3 x 3 source, so the result is the fill alone. Its alpha
  // is zero, yet its red still gives level 2805 >> 5 = 87.
  const GrayImage dst = transformToGray(src, QTransform(), QRect(10, 10, 1, 1),
                                        OutsideFill(OutsideFill::Color, 0x00ff0000u));
  EXPECT_EQ(dst.data()[0], (11 * 255) >> 5);
}

TEST(TransformTest, BadArguments) {
  const QImage src = randomRgb(4, 4, 5);
  // An empty rectangle or a null source is not an error: the result is a null image.
  EXPECT_TRUE(transform(src, QTransform(), QRect(), kWhite).isNull());
  EXPECT_TRUE(transform(QImage(), QTransform(), QRect(0, 0, 2, 2), kWhite).isNull());
  EXPECT_TRUE(transformToGray(src, QTransform(), QRect(0, 0, 0, 3), kWhite).isNull());
  QTransform perspective;
  // The third value, 0.001, makes the divisor depend on x, so the matrix is no longer affine.
  perspective.setMatrix(1, 0, 0.001, 0, 1, 0, 0, 0, 1);
  expectThrowWithText<std::invalid_argument>(
      [&] { transform(src, perspective, src.rect(), kWhite); },
      "transform: only affine transformations are supported");
  expectThrowWithText<std::invalid_argument>(
      [&] { transformToGray(src, perspective, src.rect(), kWhite); },
      "transformToGray: only affine transformations are supported");
}

}  // namespace
}  // namespace imageproc
