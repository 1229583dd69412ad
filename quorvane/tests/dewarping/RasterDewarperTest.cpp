#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <vector>

#include "dewarping/CylindricalMapper.h"
#include "dewarping/RasterDewarper.h"

namespace {

using dewarping::CylindricalMapper;
using dewarping::RasterDewarper;

// A flat model whose corners are the given rectangle of the source.
CylindricalMapper flatMapper(const QRectF& r) {
  return CylindricalMapper({r.topLeft(), r.topRight()}, {r.bottomLeft(), r.bottomRight()}, 2.0);
}

QImage grayRamp(int width, int height) {
  QImage image(width, height, QImage::Format_Grayscale8);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.scanLine(y)[x] = uchar((x * 37 + y * 11) % 256);
    }
  }
  return image.convertToFormat(QImage::Format_Indexed8);
}

TEST(RasterDewarper, Failures) {
  const CylindricalMapper mapper = flatMapper(QRectF(0, 0, 10, 10));
  try {
    RasterDewarper::dewarp(grayRamp(10, 10), QSize(10, 10), mapper, QRectF(0, 0, 0, 10), Qt::white);
    ADD_FAILURE() << "expected a failure";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "RasterDewarper: modelDomain is empty.");
  }
  EXPECT_TRUE(
      RasterDewarper::dewarp(QImage(), QSize(10, 10), mapper, QRectF(0, 0, 10, 10), Qt::white)
          .isNull());
}

TEST(RasterDewarper, IdentityMappingCopiesTheSource) {
  const QImage source = grayRamp(40, 30);
  const QImage out = RasterDewarper::dewarp(source, QSize(40, 30), flatMapper(QRectF(0, 0, 40, 30)),
                                            QRectF(0, 0, 40, 30), Qt::white);
  ASSERT_EQ(out.format(), QImage::Format_Indexed8);
  ASSERT_TRUE(out.isGrayscale());
  int worst = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      worst = std::max(worst, std::abs(int(out.scanLine(y)[x]) - int(source.scanLine(y)[x])));
    }
  }
  // Float rounding of the corners may reach a thirty-second into a neighbour.
  EXPECT_LE(worst, 8);
}

TEST(RasterDewarper, EdgesMixWithTheBackgroundByArea) {
  QImage white(4, 4, QImage::Format_RGB32);
  white.fill(qRgb(255, 255, 255));
  // Shifted half a pixel left: the first column is half outside.
  const QImage out = RasterDewarper::dewarp(white, QSize(4, 4), flatMapper(QRectF(-0.5, 0, 4, 4)),
                                            QRectF(0, 0, 4, 4), Qt::black);
  ASSERT_EQ(out.format(), QImage::Format_RGB32);
  EXPECT_NEAR(qRed(out.pixel(0, 1)), 128, 5);
  EXPECT_EQ(out.pixel(1, 1), qRgb(255, 255, 255));
  EXPECT_EQ(qAlpha(out.pixel(0, 1)), 255);
}

TEST(RasterDewarper, FarAwayIsBackgroundAndGreyBackgroundLevel) {
  // Column i covers source x 5000 i .. 5000 (i + 1): the last columns are far beyond the
  // 10 px source.
  const QImage out =
      RasterDewarper::dewarp(grayRamp(10, 10), QSize(4, 10), flatMapper(QRectF(0, 0, 20000, 10)),
                             QRectF(0, 0, 4, 10), QColor(255, 0, 0));
  ASSERT_EQ(out.format(), QImage::Format_Indexed8);
  for (int y = 0; y < 10; ++y) {
    EXPECT_EQ(out.scanLine(y)[3], 87);
    EXPECT_EQ(out.scanLine(y)[2], 87);
  }
}

TEST(RasterDewarper, AlphaWeighting) {
  QImage clear(6, 6, QImage::Format_ARGB32);
  clear.fill(qRgba(200, 10, 10, 0));
  const QImage out = RasterDewarper::dewarp(clear, QSize(6, 6), flatMapper(QRectF(-2.5, 0, 6, 6)),
                                            QRectF(0, 0, 6, 6), QColor(0, 0, 0, 0));
  ASSERT_EQ(out.format(), QImage::Format_ARGB32);
  // Two transparent pixels under a transparent background: transparent black.
  EXPECT_EQ(out.pixel(4, 2), 0u);
  EXPECT_EQ(out.pixel(0, 2), 0u);

  // Half a transparent red pixel, half an opaque blue one: the colour is the blue alone.
  QImage halves(2, 1, QImage::Format_ARGB32);
  halves.setPixel(0, 0, qRgba(255, 0, 0, 0));
  halves.setPixel(1, 0, qRgba(0, 0, 255, 255));
  const QImage mixed = RasterDewarper::dewarp(halves, QSize(1, 1), flatMapper(QRectF(0.5, 0, 1, 1)),
                                              QRectF(0, 0, 1, 1), Qt::white);
  const QRgb p = mixed.pixel(0, 0);
  EXPECT_EQ(qRed(p), 0);
  EXPECT_EQ(qBlue(p), 255);
  EXPECT_NEAR(qAlpha(p), 128, 5);
}

TEST(RasterDewarper, OutputFormatBySource) {
  struct Case {
    const char* what;
    QImage source;
    QImage::Format expected;
  };
  QImage colourIndexed(8, 8, QImage::Format_Indexed8);
  colourIndexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 255, 0)});
  colourIndexed.fill(1);
  QImage mono(8, 8, QImage::Format_Mono);
  mono.fill(0);
  QImage premultiplied(8, 8, QImage::Format_ARGB32_Premultiplied);
  premultiplied.fill(Qt::transparent);
  QImage gray8(8, 8, QImage::Format_Grayscale8);
  gray8.fill(Qt::gray);
  const Case cases[] = {
      {"indexed colour", colourIndexed, QImage::Format_RGB32},
      {"mono", mono, QImage::Format_Indexed8},
      {"premultiplied", premultiplied, QImage::Format_ARGB32},
      {"grayscale8", gray8, QImage::Format_RGB32},
  };
  for (const Case& c : cases) {
    const QImage out = RasterDewarper::dewarp(c.source, QSize(8, 8), flatMapper(QRectF(0, 0, 8, 8)),
                                              QRectF(0, 0, 8, 8), Qt::white);
    EXPECT_EQ(out.format(), c.expected) << c.what;
    EXPECT_EQ(out.size(), QSize(8, 8)) << c.what;
  }
  const QImage green = RasterDewarper::dewarp(
      colourIndexed, QSize(8, 8), flatMapper(QRectF(0, 0, 8, 8)), QRectF(0, 0, 8, 8), Qt::white);
  EXPECT_EQ(green.pixel(4, 4), qRgb(0, 255, 0));
}

}  // namespace

namespace {

TEST(RasterDewarper, VerticesThatAreNotFiniteGiveTheBackground) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const CylindricalMapper broken({QPointF(0, 0), QPointF(5, nan), QPointF(10, 0)},
                                 {QPointF(0, 10), QPointF(10, 10)}, 2.0);
  const QImage out = RasterDewarper::dewarp(grayRamp(10, 10), QSize(10, 10), broken,
                                            QRectF(0, 0, 10, 10), QColor(255, 0, 0));
  ASSERT_EQ(out.format(), QImage::Format_Indexed8);
  int background = 0;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      background += out.scanLine(y)[x] == 87 ? 1 : 0;
    }
  }
  // A broken mapping gives the background everywhere, never a conversion of NaN to int.
  EXPECT_EQ(background, 100);
}

}  // namespace
