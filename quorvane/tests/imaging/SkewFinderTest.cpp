#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>

#include "TestImages.h"
#include "imaging/SkewFinder.h"

namespace imageproc {
namespace {

using test::expectThrowWithText;

// Rows of "words" (dashes) whose lines descend by `degrees` to the right, as on a page
// turned clockwise.
BinaryImage textPage(double degrees, int width = 1200, int height = 1500) {
  QImage page(width, height, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  painter.translate(width / 2.0, height / 2.0);
  painter.rotate(degrees);
  painter.translate(-width / 2.0, -height / 2.0);
  for (int y = 100; y < height - 100; y += 30) {
    for (int x = 100; x < width - 100; x += 70) {
      painter.fillRect(QRectF(x, y, 40 + (x * 7 + y) % 20, 12), Qt::black);
    }
  }
  painter.end();
  return BinaryImage(page, BinaryThreshold(128));
}

TEST(SkewFinder, FindsTheAngleOfTurnedLines) {
  for (double degrees : {3.0, -3.0, 1.3, -5.6}) {
    const Skew skew = SkewFinder().findSkew(textPage(degrees));
    EXPECT_NEAR(skew.angle(), degrees, 0.1) << degrees;
    EXPECT_GE(skew.confidence(), Skew::goodConfidence) << degrees;
  }
}

TEST(SkewFinder, BlankAndLevelPages) {
  const Skew blank = SkewFinder().findSkew(BinaryImage(400, 300, WHITE));
  EXPECT_DOUBLE_EQ(blank.angle(), 7.5);
  EXPECT_DOUBLE_EQ(blank.confidence(), 0.0);

  // Scores alike at -0.5 and +0.5 around the level best: the middle decides.
  const Skew level = SkewFinder().findSkew(textPage(0.0));
  EXPECT_DOUBLE_EQ(level.angle(), 0.0);
  EXPECT_DOUBLE_EQ(level.confidence(), 2.0);

  // A few dots score below 1000: no confidence whatever the angle.
  BinaryImage dots(200, 200, WHITE);
  dots.fill(QRect(50, 50, 4, 4), BLACK);
  dots.fill(QRect(150, 57, 4, 4), BLACK);
  const Skew weak = SkewFinder().findSkew(dots);
  EXPECT_NE(weak.angle(), 0.0);
  EXPECT_DOUBLE_EQ(weak.confidence(), 0.0);
}

TEST(SkewFinder, Settings) {
  const BinaryImage page = textPage(3.0, 800, 900);
  SkewFinder whole;
  whole.setAccuracy(1.0);
  const Skew coarse = whole.findSkew(page);
  EXPECT_DOUBLE_EQ(coarse.angle(), std::round(coarse.angle()));
  EXPECT_NEAR(coarse.angle(), 3.0, 1.0);

  SkewFinder full;
  full.setCoarseReduction(0);
  full.setFineReduction(0);
  full.setAccuracy(0.5);
  EXPECT_NEAR(full.findSkew(page).angle(), 3.0, 0.5);

  // Halvings beyond the image's size leave it at one pixel.
  SkewFinder deep;
  deep.setCoarseReduction(15);
  deep.setFineReduction(12);
  EXPECT_NO_THROW(deep.findSkew(page));

  // A resolution ratio of 2 (horizontal dpi twice the vertical) halves the effective shear.
  SkewFinder anisotropic;
  anisotropic.setResolutionRatio(2.0);
  const double expected = std::atan(2.0 * std::tan(3.0 * M_PI / 180)) * 180 / M_PI;
  EXPECT_NEAR(anisotropic.findSkew(page).angle(), expected, 0.15);
}

TEST(SkewFinder, Errors) {
  SkewFinder finder;
  const struct {
    const char* text;
    std::function<void()> call;
  } cases[] = {
      {"SkewFinder: null image was provided", [&] { finder.findSkew(BinaryImage()); }},
      {"SkewFinder: coarse reduction is invalid", [&] { finder.setCoarseReduction(-1); }},
      {"SkewFinder: fine reduction is invalid", [&] { finder.setFineReduction(-1); }},
      {"SkewFinder: resolution ratio is invalid", [&] { finder.setResolutionRatio(0.0); }},
  };
  for (const auto& c : cases) {
    expectThrowWithText<std::invalid_argument>(c.call, c.text);
  }
  finder.setAccuracy(-3.0);
}

}  // namespace
}  // namespace imageproc
