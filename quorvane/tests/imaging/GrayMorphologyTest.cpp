/*
 * Checks grey dilation, erosion, opening and closing against a slow filter that visits each brick
 * offset for each pixel; both routes must give exactly the same levels. Opening and closing are
 * rebuilt from two reference passes with opposite extremes. The other tests compare small images
 * with results worked out by hand, and settle when a passed-in result keeps its buffer and which
 * bad argument is reported first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestImages.h"
#include "imaging/GrayMorphology.h"
#include "imaging/Grayscale.h"

namespace imageproc {
namespace {

using test::expectThrowWithText;
using test::levels;
using test::randomGrayImage;

// Minimum (dilate) or maximum (erode) of src(P - b), one pixel at a time.
QImage referenceFilter(const QImage& src, const Brick& brick, const QRect& dstArea,
                       int surroundings, bool dilate) {
  QImage result(dstArea.size(), QImage::Format_Indexed8);
  for (int y = 0; y < dstArea.height(); ++y) {
    for (int x = 0; x < dstArea.width(); ++x) {
      // The starting level loses to any other: 255 in a minimum, 0 in a maximum. An empty brick
      // would leave it as the result.
      int value = dilate ? 255 : 0;
      for (int by = brick.minY(); by <= brick.maxY(); ++by) {
        for (int bx = brick.minX(); bx <= brick.maxX(); ++bx) {
          // Offsets are subtracted, so an asymmetric brick reads from the side opposite to its
          // own: with bx = 3, the pixel at 10 reads 7.
          const int sx = dstArea.left() + x - bx;
          const int sy = dstArea.top() + y - by;
          // The bounds test comes first because scan lines exist only inside src. The read takes
          // one byte per pixel, so src must be an 8-bit image.
          const int level = src.rect().contains(sx, sy) ? src.constScanLine(sy)[sx] : surroundings;
          value = dilate ? std::min(value, level) : std::max(value, level);
        }
      }
      result.scanLine(y)[x] = uint8_t(value);
    }
  }
  return result;
}

struct FilterCase {
  Brick brick;
  // In source coordinates, and free to reach outside the source. Its top left corner becomes pixel
  // (0, 0) of the result.
  QRect dstArea;
};

// The source is 60 by 30. Some areas stick out past it, such as x from -5 to 64 in the third case,
// and the 70 by 40 brick is larger than the source. The last area starts at x = 90, out of reach
// for a 5 by 5 brick, so its result is surroundings throughout.
const FilterCase kCases[] = {
    {Brick(QSize(1, 1)), QRect(0, 0, 60, 30)},      {Brick(QSize(3, 3)), QRect(0, 0, 60, 30)},
    {Brick(QSize(4, 6)), QRect(-5, -3, 70, 40)},    {Brick(QSize(9, 1)), QRect(7, 2, 50, 20)},
    {Brick(QSize(1, 8)), QRect(-40, 5, 90, 20)},    {Brick(QSize(25, 1)), QRect(0, 0, 60, 30)},
    {Brick(QSize(13, 11)), QRect(30, -10, 60, 50)}, {Brick(3, 9, -6, -2), QRect(0, 0, 60, 30)},
    {Brick(QSize(70, 40)), QRect(0, 0, 60, 30)},    {Brick(QSize(5, 5)), QRect(90, 0, 20, 20)},
};

TEST(GrayMorphology, DilationAndErosionMatchPixelReference) {
  const QImage src = randomGrayImage(60, 30, 7);
  for (const FilterCase& c : kCases) {
    // 0 wins each minimum and 255 each maximum, while 90 can win or lose. The values stay int for
    // the messages, since a stream prints a uint8_t as a character.
    for (int surroundings : {0, 255, 90}) {
      EXPECT_EQ(levels(dilateGray(src, c.brick, c.dstArea, uint8_t(surroundings)).toQImage()),
                levels(referenceFilter(src, c.brick, c.dstArea, surroundings, true)))
          << "dilate " << c.brick.width() << "x" << c.brick.height() << " surroundings "
          << surroundings;
      EXPECT_EQ(levels(erodeGray(src, c.brick, c.dstArea, uint8_t(surroundings)).toQImage()),
                levels(referenceFilter(src, c.brick, c.dstArea, surroundings, false)))
          << "erode " << c.brick.width() << "x" << c.brick.height() << " surroundings "
          << surroundings;
    }
  }
}

// Sizes that take the direct two- and three-row and -column combinations, powers of two (the
// doubling passes end without an overlapping join) and lengths one past them, on an odd width
// wider than a few vector lanes, so that vector bodies and their tails both run.
TEST(GrayMorphology, ShortAndDoubledWindowsMatchPixelReference) {
  const QImage src = randomGrayImage(203, 45, 9);
  const QSize sizes[] = {QSize(2, 2),  QSize(3, 2),  QSize(2, 3),  QSize(3, 1), QSize(1, 3),
                         QSize(8, 16), QSize(17, 5), QSize(4, 33), QSize(64, 3)};
  // The source itself, an area 9 columns and 4 rows larger on each side, and one well inside.
  const QRect areas[] = {src.rect(), QRect(-9, -4, 221, 53), QRect(37, 5, 101, 21)};
  for (const QSize size : sizes) {
    for (const QRect& area : areas) {
      const Brick brick(size);
      EXPECT_EQ(levels(dilateGray(src, brick, area, 3).toQImage()),
                levels(referenceFilter(src, brick, area, 3, true)))
          << "dilate " << size.width() << "x" << size.height() << " at " << area.x();
      EXPECT_EQ(levels(erodeGray(src, brick, area, 250).toQImage()),
                levels(referenceFilter(src, brick, area, 250, false)))
          << "erode " << size.width() << "x" << size.height() << " at " << area.x();
    }
  }
}

// A result of the right size is written in place; one that shares its pixels, or has another
// size, is replaced, so no other image changes.
TEST(GrayMorphology, IntoResultReusesOnlyItsOwnPixels) {
  const QImage src = randomGrayImage(41, 23, 10);
  const Brick brick(QSize(5, 3));
  const QRect area(-2, 1, 41, 20);
  const std::vector<int> expected = levels(referenceFilter(src, brick, area, 90, true));
  GrayImage result(area.size());
  const uint8_t* pixels = result.data();
  dilateGray(src, brick, area, 90, result);
  EXPECT_EQ(levels(result.toQImage()), expected);
  EXPECT_EQ(result.data(), pixels);

  // From here kept and result share pixels, so the erosion has to give result a new buffer;
  // written in place, it would turn kept into the eroded image as well.
  const GrayImage kept = result;
  erodeGray(src, brick, area, 90, result);
  EXPECT_EQ(levels(kept.toQImage()), expected);
  EXPECT_EQ(levels(result.toQImage()), levels(referenceFilter(src, brick, area, 90, false)));

  GrayImage small(QSize(3, 3));
  dilateGray(src, brick, area, 90, small);
  EXPECT_EQ(levels(small.toQImage()), expected);
}

TEST(GrayMorphology, OpeningAndClosingMatchPixelReference) {
  const QImage src = randomGrayImage(50, 24, 8);
  for (const QSize size : {QSize(3, 3), QSize(4, 1), QSize(1, 6), QSize(8, 5)}) {
    for (const QRect area : {QRect(0, 0, 50, 24), QRect(-4, 3, 40, 30)}) {
      const Brick brick(size);
      // The second pass reads P + b, so the first must cover the area grown by the brick's bounds.
      // With bounds from -1 to 1 both ways, a 50 by 24 area at (0, 0) grows to 52 by 26 at (-1,
      // -1).
      const QRect firstArea = area.adjusted(brick.minX(), brick.minY(), brick.maxX(), brick.maxY());
      for (bool open : {true, false}) {
        const QImage first = referenceFilter(src, brick, firstArea, 200, !open);
        // Pixel (0, 0) of first stands for firstArea's corner, hence the shift: in that example
        // the area moves to (1, 1). All reads then land inside first, so 200 matters only in the
        // first pass.
        const QImage expected = referenceFilter(first, brick.flipped(),
                                                area.translated(-firstArea.topLeft()), 200, open);
        const GrayImage actual =
            open ? openGray(src, size, area, 200) : closeGray(src, size, area, 200);
        EXPECT_EQ(levels(actual.toQImage()), levels(expected))
            << (open ? "open " : "close ") << size.width() << "x" << size.height();
      }
    }
  }
}

TEST(GrayMorphology, OneRowWithSurroundings) {
  QImage row(5, 1, QImage::Format_Indexed8);
  row.setColorTable(grayPalette());
  const uint8_t values[] = {200, 200, 10, 200, 200};
  std::copy(std::begin(values), std::end(values), row.scanLine(0));
  const Brick brick(QSize(5, 1));
  // Each window reaches two pixels either way and so includes the 10 in the middle. With 0
  // outside, only the middle window stays within the row and keeps 10.
  EXPECT_EQ(levels(dilateGray(row, brick, 255).toQImage()), (std::vector<int>{10, 10, 10, 10, 10}));
  EXPECT_EQ(levels(dilateGray(row, brick, 0).toQImage()), (std::vector<int>{0, 0, 10, 0, 0}));

  QImage uniform = randomGrayImage(9, 7, 1);
  uniform.fill(77);
  EXPECT_EQ(levels(erodeGray(uniform, Brick(QSize(3, 5)), 77).toQImage()),
            std::vector<int>(63, 77));
  // The result is a grey image of dstArea's size.
  const GrayImage part = dilateGray(uniform, Brick(QSize(3, 3)), QRect(2, 2, 4, 3), 77);
  EXPECT_EQ(part.size(), QSize(4, 3));
  EXPECT_EQ(part.toQImage().colorTable(), grayPalette());
}

TEST(GrayMorphology, Errors) {
  const QImage null;
  const QImage image = randomGrayImage(5, 5, 2);
  const Brick empty(0, -1, 0, 0);
  // Several calls have more than one wrong argument, which fixes the order of the checks: the
  // image first, then the brick, then the area.
  const struct {
    const char* text;
    std::function<void()> call;
  } cases[] = {
      {"dilateGray: src image is null", [&] { dilateGray(null, empty, QRect(), 0); }},
      {"dilateGray: brick is empty", [&] { dilateGray(image, empty, QRect(), 0); }},
      {"dilateGray: dstArea is empty",
       [&] { dilateGray(image, Brick(QSize(1, 1)), QRect(0, 0, 3, 0), 0); }},
      {"erodeGray: src image is null", [&] { erodeGray(null, empty, 0); }},
      {"erodeGray: brick is empty", [&] { erodeGray(image, empty, 0); }},
      {"erodeGray: dstArea is empty", [&] { erodeGray(image, Brick(QSize(1, 1)), QRect(), 0); }},
      {"openGray: src image is null", [&] { openGray(null, QSize(), QRect(), 0); }},
      {"openGray: brick is empty", [&] { openGray(image, QSize(0, 1), QRect(), 0); }},
      {"openGray: dstArea is empty", [&] { openGray(image, QSize(1, 1), QRect(), 0); }},
      {"closeGray: src image is null", [&] { closeGray(null, QSize(), QRect(), 0); }},
      {"closeGray: brick is empty", [&] { closeGray(image, QSize(2, 0), 0); }},
      {"closeGray: dstArea is empty", [&] { closeGray(image, QSize(1, 1), QRect(), 0); }},
  };
  for (const auto& c : cases) {
    expectThrowWithText<std::invalid_argument>(c.call, c.text);
  }
}

}  // namespace
}  // namespace imageproc
