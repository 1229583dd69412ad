#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "PixelDigest.h"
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

namespace {

// Every byte of a source differs from its neighbours, so a misplaced weight shows.
QImage noisePage(int width, int height, QImage::Format format) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const uint32_t h = (uint32_t(x) * 2654435761u) ^ (uint32_t(y) * 40503u + 0x9e3779b9u);
      const uint32_t v = h ^ (h >> 13) ^ (h << 7);
      line[x] = qRgba(int(v & 255), int((v >> 8) & 255), int((v >> 16) & 255),
                      (v >> 24) < 64 ? 0 : int((v >> 24) & 255));
    }
  }
  if (format == QImage::Format_Indexed8) {
    return image.convertToFormat(QImage::Format_Grayscale8)
        .convertToFormat(QImage::Format_Indexed8);
  }
  return image.convertToFormat(format);
}

// Top and bottom edges bulging by `bulge` over a page of the given size.
CylindricalMapper bentMapper(double width, double height, double bulge) {
  std::vector<QPointF> top, bottom;
  for (int i = 0; i <= 20; ++i) {
    const double x = width * i / 20.0;
    top.emplace_back(x, 3 - bulge * std::sin(M_PI * i / 20.0));
    bottom.emplace_back(x + 2, height - 4 + bulge * std::sin(M_PI * i / 20.0));
  }
  return CylindricalMapper(top, bottom, 2.0);
}

// The exact output of a table of dewarps: scaled about 1:1 (boxes within 2 x 2 pixels), down
// (larger boxes) and up (boxes inside one pixel), across the source's edges and beyond it, over
// widths that are not a multiple of a vector. Any change of the arithmetic changes a digest.
TEST(RasterDewarper, OutputIsExactlyTheSame) {
  struct Case {
    const char* what;
    QSize outputSize;
    CylindricalMapper mapper;
    QRectF domain;
    const char* grey;
    const char* rgb;
    const char* argb;
  };
  const Case cases[] = {
      {"bent page about 1:1, margins beyond the edges", QSize(203, 157), bentMapper(203, 157, 9),
       QRectF(6, 5, 190, 146), "fbb01da464345e11ad87e39754f8188e",
       "0eea7ad81679e8a94cb10f2e902ec60a", "b732de6d2100270051bef584bff1ba27"},
      {"scaled down", QSize(61, 47), bentMapper(203, 157, 5), QRectF(0, 0, 61, 47),
       "1820f1d3543e7aa5d908990ca9543aca", "1f6dbc1f336808b35cafc97f5956035b",
       "514fb1810fd99a8d807519ff25df0be0"},
      {"scaled up", QSize(411, 333), flatMapper(QRectF(20.3, 10.7, 131, 101)),
       QRectF(0, 0, 411, 333), "32f1179c607f8c8c756c899a9abf23e0",
       "8d6a12899570e26e1cc9bafcc4cdb01c", "b2b34bb7c3e0f9c28faa41ebe12e3c46"},
      {"shifted over the left and top edges", QSize(197, 161),
       flatMapper(QRectF(-3.3, -2.1, 199.6, 158.9)), QRectF(0, 0, 197, 161),
       "ea728b1a2e4a7ba3209970603a279878", "e7e147c03ed862f098c9059953ba54be",
       "e81644ac6696e46c23785b99f5ae6cc3"},
      {"partly far away", QSize(77, 29), flatMapper(QRectF(150, 100, 30000, 400)),
       QRectF(0, 0, 77, 29), "0d929020a4867a6f1a69bd054bc77555", "f9dda1c5f37f2268b4ae5df6965b48a6",
       "e79d5805296d4d1e97694ba7ec388b96"},
  };
  const QImage grey = noisePage(203, 157, QImage::Format_Indexed8);
  const QImage rgb = noisePage(203, 157, QImage::Format_RGB32);
  const QImage argb = noisePage(203, 157, QImage::Format_ARGB32);
  for (const Case& c : cases) {
    const QColor background(40, 90, 200, 120);
    EXPECT_EQ(
        pixelDigest(RasterDewarper::dewarp(grey, c.outputSize, c.mapper, c.domain, background)),
        c.grey)
        << c.what;
    EXPECT_EQ(
        pixelDigest(RasterDewarper::dewarp(rgb, c.outputSize, c.mapper, c.domain, background)),
        c.rgb)
        << c.what;
    EXPECT_EQ(
        pixelDigest(RasterDewarper::dewarp(argb, c.outputSize, c.mapper, c.domain, background)),
        c.argb)
        << c.what;
  }
}

}  // namespace

namespace {

// Enlarged 8 times, every output pixel lies inside one source pixel and copies it, also next to
// a narrow source's last columns and rows, which the vector rows leave to the scalar ones.
TEST(RasterDewarper, EnlargingANarrowSourceCopiesEachPixel) {
  for (const QSize size : {QSize(1, 1), QSize(3, 1), QSize(5, 2), QSize(9, 3)}) {
    for (const QImage::Format format : {QImage::Format_Indexed8, QImage::Format_RGB32}) {
      const QImage source = noisePage(size.width(), size.height(), format);
      const QSize outputSize = size * 8;
      const QImage out = RasterDewarper::dewarp(
          source, outputSize, flatMapper(QRectF(QPointF(0, 0), QSizeF(size))),
          QRectF(QPointF(0, 0), QSizeF(outputSize)), Qt::white);
      ASSERT_EQ(out.format(), source.format());
      int wrong = 0;
      for (int y = 0; y < outputSize.height(); ++y) {
        for (int x = 0; x < outputSize.width(); ++x) {
          wrong += out.pixel(x, y) == source.pixel(x / 8, y / 8) ? 0 : 1;
        }
      }
      EXPECT_EQ(wrong, 0) << size.width() << " x " << size.height() << ", format " << format;
    }
  }
}

}  // namespace
