/*
 * Tests filling of polygons, and of everything except a polygon, on binary and grey images.
 * Squares with whole-number corners give exact pixel counts, and a self-crossing star separates
 * the odd-even rule from the winding rule. In several tests fill and fillExcept are run on equal
 * images and must be complements. The rest covers clipping, polygons that miss the image and
 * unsuitable targets.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "TestImages.h"
#include "imaging/BinaryImage.h"
#include "imaging/Grayscale.h"
#include "imaging/PolygonRasterizer.h"

namespace imageproc {
namespace {

using test::expectThrowWithText;

// Left open on purpose: the last corner does not repeat the first, so filling has to close the
// outline itself.
const QPolygonF kSquareAtTen({{10, 10}, {20, 10}, {20, 20}, {10, 20}});

QPolygonF pentagram(QPointF centre, double radius) {
  QPolygonF star;
  for (int i = 0; i < 5; ++i) {
    // The step is 144 degrees, two fifths of a turn, so the edges cross and wind twice around the
    // centre. Starting at -90 degrees puts the first tip at the top, since y grows downwards.
    const double angle = -M_PI / 2 + i * 4 * M_PI / 5;  // every second corner
    star << centre + radius * QPointF(std::cos(angle), std::sin(angle));
  }
  return star;
}

// Edges from 10 to 20 cover pixels 10 to 19, giving 10 * 10 = 100 of them. Repeating the first
// corner must not change the result, nor may the fill rule, as the outline does not cross itself.
TEST(PolygonRasterizer, SquarePaintsExactlyItsPixels) {
  for (Qt::FillRule rule : {Qt::OddEvenFill, Qt::WindingFill}) {
    const QPolygonF closed = QPolygonF(kSquareAtTen) << kSquareAtTen.front();
    for (const QPolygonF& square : {kSquareAtTen, closed}) {
      BinaryImage image(30, 30, WHITE);
      PolygonRasterizer::fill(image, BLACK, square, rule);
      EXPECT_EQ(image.countBlackPixels(), 100);
      EXPECT_EQ(image.contentBoundingBox(BLACK), QRect(10, 10, 10, 10));

      BinaryImage outside(30, 30, WHITE);
      PolygonRasterizer::fillExcept(outside, BLACK, square, rule);
      EXPECT_EQ(outside, image.inverted());
    }
  }
}

TEST(PolygonRasterizer, PentagramUnderBothRules) {
  const QPolygonF star = pentagram(QPointF(50, 50), 40);
  BinaryImage oddEven(100, 100, WHITE);
  PolygonRasterizer::fill(oddEven, BLACK, star, Qt::OddEvenFill);
  BinaryImage winding(100, 100, WHITE);
  PolygonRasterizer::fill(winding, BLACK, star, Qt::WindingFill);

  // The inner pentagon is left out by the odd-even rule only; the points are in both.
  EXPECT_EQ(oddEven.getPixel(50, 50), WHITE);
  EXPECT_EQ(winding.getPixel(50, 50), BLACK);
  // The top tip is at y = 10, so (50, 15) lies within the upper arm, where the outline winds once
  // and both rules agree.
  EXPECT_EQ(oddEven.getPixel(50, 15), BLACK);
  EXPECT_EQ(winding.getPixel(50, 15), BLACK);
  EXPECT_GT(winding.countBlackPixels(), oddEven.countBlackPixels());

  BinaryImage oddEvenOutside(100, 100, WHITE);
  PolygonRasterizer::fillExcept(oddEvenOutside, BLACK, star, Qt::OddEvenFill);
  EXPECT_EQ(oddEvenOutside, oddEven.inverted());
  BinaryImage windingOutside(100, 100, WHITE);
  PolygonRasterizer::fillExcept(windingOutside, BLACK, star, Qt::WindingFill);
  EXPECT_EQ(windingOutside, winding.inverted());
}

// The polygon overhangs three sides of the image. What remains is columns 0 to 29 over the full
// height of 20 rows.
TEST(PolygonRasterizer, ClippedToTheImage) {
  BinaryImage image(40, 20, WHITE);
  const QPolygonF big({{-10, -10}, {30, -10}, {30, 50}, {-10, 50}});
  PolygonRasterizer::fill(image, BLACK, big, Qt::WindingFill);
  EXPECT_EQ(image.countBlackPixels(), 30 * 20);
  EXPECT_EQ(image.contentBoundingBox(BLACK), QRect(0, 0, 30, 20));
}

TEST(PolygonRasterizer, PolygonsThatMissTheImage) {
  const QPolygonF away({{100, 100}, {120, 100}, {110, 130}});
  // A distant triangle and a polygon without points are treated alike: fill paints nothing, and
  // fillExcept paints the full 30 * 30 = 900 pixels.
  for (const QPolygonF& polygon : {away, QPolygonF()}) {
    BinaryImage inside(30, 30, WHITE);
    PolygonRasterizer::fill(inside, BLACK, polygon, Qt::WindingFill);
    EXPECT_EQ(inside.countBlackPixels(), 0);
    BinaryImage outside(30, 30, WHITE);
    PolygonRasterizer::fillExcept(outside, BLACK, polygon, Qt::OddEvenFill);
    EXPECT_EQ(outside.countBlackPixels(), 900);
  }
}

TEST(PolygonRasterizer, WhiteOnBlackAndGrey) {
  BinaryImage image(30, 30, BLACK);
  PolygonRasterizer::fill(image, WHITE, kSquareAtTen, Qt::WindingFill);
  EXPECT_EQ(image.countBlackPixels(), 800);

  QImage gray(30, 30, QImage::Format_Indexed8);
  gray.setColorTable(grayPalette());
  gray.fill(50);
  PolygonRasterizer::grayFillExcept(gray, 200, kSquareAtTen, Qt::WindingFill);
  // The three samples sit inside the square, in the first column to its right and in the row just
  // above it. Inside, the old value 50 is kept; outside, 200 is written.
  EXPECT_EQ(gray.constScanLine(15)[15], 50);
  EXPECT_EQ(gray.constScanLine(15)[20], 200);
  EXPECT_EQ(gray.constScanLine(9)[15], 200);
}

TEST(PolygonRasterizer, Errors) {
  BinaryImage null;
  expectThrowWithText<std::invalid_argument>(
      [&] { PolygonRasterizer::fill(null, BLACK, kSquareAtTen, Qt::WindingFill); },
      "PolygonRasterizer: target image is null");
  expectThrowWithText<std::invalid_argument>(
      [&] { PolygonRasterizer::fillExcept(null, BLACK, kSquareAtTen, Qt::WindingFill); },
      "PolygonRasterizer: target image is null");
  QImage nullGray;
  expectThrowWithText<std::invalid_argument>(
      [&] { PolygonRasterizer::grayFillExcept(nullGray, 0, kSquareAtTen, Qt::WindingFill); },
      "PolygonRasterizer: target image is null");
  QImage rgb(30, 30, QImage::Format_RGB32);
  // A known colour is set first, so the check after the refused call can tell that the image was
  // not painted.
  rgb.fill(Qt::white);
  expectThrowWithText<std::invalid_argument>(
      [&] { PolygonRasterizer::grayFillExcept(rgb, 0, kSquareAtTen, Qt::WindingFill); },
      "PolygonRasterizer: target image is not grayscale");
  EXPECT_EQ(rgb.pixel(0, 0), qRgb(255, 255, 255));
  // The indexed format alone is not enough: with a red entry in the colour table the image does
  // not count as grayscale.
  QImage colourIndexed(30, 30, QImage::Format_Indexed8);
  colourIndexed.setColorTable({qRgb(255, 0, 0)});
  expectThrowWithText<std::invalid_argument>(
      [&] { PolygonRasterizer::grayFillExcept(colourIndexed, 0, kSquareAtTen, Qt::WindingFill); },
      "PolygonRasterizer: target image is not grayscale");
}

}  // namespace
}  // namespace imageproc
