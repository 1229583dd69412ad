/*
 * Compares word-based dilation, erosion, opening, closing, top-hats and hit-miss matching with
 * slow references that visit one pixel at a time. The references read the source through pixelOr,
 * which supplies the surroundings colour outside the image. referenceSpread computes one spreading
 * step, referenceOpenClose chains two of them, and referenceHitMiss tests lists of offsets;
 * results are then compared as pixel vectors. Smaller tests pin down hand-computed counts and
 * boxes, the order of argument checks, and which pattern characters hitMissReplace reads and
 * writes. Random images get fixed arguments, and the tests share no mutable state.
 */
#include <gtest/gtest.h>

#include "TestImages.h"
#include "imaging/HitMiss.h"
#include "imaging/Morphology.h"
#include "imaging/RasterOp.h"

namespace imageproc {
namespace {

using test::expectThrowWithText;
using test::imageFromRows;
using test::pixels;
using test::randomImage;
using test::rowsOf;
using test::sparseRandomImage;

// The bounds test has to come first: getPixel is reached only for coordinates inside the image,
// and the rest read as the surroundings colour.
BWColor pixelOr(const BinaryImage& src, int x, int y, BWColor surroundings) {
  return src.rect().contains(x, y) ? src.getPixel(x, y) : surroundings;
}

// result(P) = OR (dilate) or AND (erode) of src(P - b), one pixel at a time.
BinaryImage referenceSpread(const BinaryImage& src, const Brick& brick, const QRect& dstArea,
                            BWColor surroundings, bool dilate) {
  // The result has its own origin at (0, 0), while dstArea is given in source coordinates and may
  // start at negative values or lie wholly outside the source.
  BinaryImage result(dstArea.size(), WHITE);
  for (int y = 0; y < dstArea.height(); ++y) {
    for (int x = 0; x < dstArea.width(); ++x) {
      const int px = dstArea.left() + x;
      const int py = dstArea.top() + y;
      // The start value is the neutral element of the operation: false for OR, true for AND. A
      // brick without cells would therefore leave a dilation white and an erosion black.
      bool value = !dilate;
      for (int by = brick.minY(); by <= brick.maxY(); ++by) {
        for (int bx = brick.minX(); bx <= brick.maxX(); ++bx) {
          // The offset is subtracted, so P looks at the brick mirrored about itself. With bx from
          // -70 to -40, it reads source columns P + 40 to P + 70. Erosion uses the same mirrored
          // neighbourhood, which matters for even and off-centre bricks.
          const bool black = pixelOr(src, px - bx, py - by, surroundings) == BLACK;
          value = dilate ? (value || black) : (value && black);
        }
      }
      // The image starts white, so just the black results need writing, each as a 1x1 rectangle.
      if (value) {
        result.fill(QRect(x, y, 1, 1), BLACK);
      }
    }
  }
  return result;
}

// One brick with the area to compute, the latter in source coordinates. The result is as large as
// dstArea, not as large as the source.
struct SpreadCase {
  Brick brick;
  QRect dstArea;
};

// Centred, even, one-row, one-column, off-centre and long bricks; areas inside, beyond and
// away from the source.
const SpreadCase kSpreadCases[] = {
    {Brick(QSize(1, 1)), QRect(0, 0, 100, 40)},       {Brick(QSize(3, 3)), QRect(0, 0, 100, 40)},
    {Brick(QSize(4, 4)), QRect(-5, -3, 110, 50)},     {Brick(QSize(9, 1)), QRect(7, 2, 70, 30)},
    {Brick(QSize(1, 8)), QRect(-40, 5, 90, 20)},      {Brick(QSize(50, 1)), QRect(0, 0, 100, 40)},
    {Brick(QSize(13, 11)), QRect(30, -10, 100, 60)},  {Brick(3, 9, -6, -2), QRect(0, 0, 100, 40)},
    {Brick(-12, -4, 1, 3), QRect(-20, -20, 140, 80)}, {Brick(QSize(33, 17)), QRect(0, 0, 100, 40)},
    {Brick(QSize(5, 5)), QRect(150, 0, 20, 20)},      {Brick(0, 0, 7, 7), QRect(10, 10, 40, 20)},
    {Brick(QSize(120, 3)), QRect(0, 0, 100, 40)},
};

// Each case runs with white and with black surroundings, because the colour decides the result
// wherever the brick reaches past the 100x40 source. The area starting at x = 150 is far enough
// away that its 5x5 brick reads nothing but surroundings.
TEST(BrickMorphology, DilationAndErosionMatchPixelReference) {
  const BinaryImage sparse = sparseRandomImage(100, 40, 3, 64);
  const BinaryImage dense = randomImage(100, 40, 4).inverted();
  for (const SpreadCase& c : kSpreadCases) {
    for (BWColor surroundings : {WHITE, BLACK}) {
      const std::string what =
          "brick " + std::to_string(c.brick.minX()) + ".." + std::to_string(c.brick.maxX()) +
          " x " + std::to_string(c.brick.minY()) + ".." + std::to_string(c.brick.maxY()) + " at " +
          std::to_string(c.dstArea.x()) + "," + std::to_string(c.dstArea.y()) + " surroundings " +
          std::to_string(surroundings);
      // Dilation gets the mostly white image; on a mostly black one, large bricks would turn
      // nearly everything black and hide errors.
      EXPECT_EQ(pixels(dilateBrick(sparse, c.brick, c.dstArea, surroundings)),
                pixels(referenceSpread(sparse, c.brick, c.dstArea, surroundings, true)))
          << "dilate " << what;
      // Erosion of a mostly black image, so that it does not simply whiten everything.
      const BinaryImage ink = sparse.inverted();
      EXPECT_EQ(pixels(erodeBrick(ink, c.brick, c.dstArea, surroundings)),
                pixels(referenceSpread(ink, c.brick, c.dstArea, surroundings, false)))
          << "erode " << what;
      // A second, unrelated pattern for erosion, so that agreement does not hinge on the layout of
      // one image.
      EXPECT_EQ(pixels(erodeBrick(dense, c.brick, c.dstArea, surroundings)),
                pixels(referenceSpread(dense, c.brick, c.dstArea, surroundings, false)))
          << "erode dense " << what;
    }
  }
}

// The row pass works on whole words: spans of 32 and 64 bits (word-aligned shifts), lengths
// just past a power of two, two- and three-row direct combinations, and areas starting off a
// word boundary on either side of a source whose width ends mid-word.
TEST(BrickMorphology, WordShiftsAndShortWindowsMatchPixelReference) {
  // With 32-bit words, 173 columns are five full words and 13 bits of a sixth, so the last word of
  // a row also holds padding that must not leak into results.
  const BinaryImage src = sparseRandomImage(173, 37, 12, 5);
  // The last brick is 31 columns wide and lies entirely left of its origin, so its shift alone
  // crosses more than one word, apart from its width.
  const Brick bricks[] = {Brick(QSize(2, 2)),   Brick(QSize(3, 2)),  Brick(QSize(32, 3)),
                          Brick(QSize(33, 1)),  Brick(QSize(64, 5)), Brick(QSize(65, 17)),
                          Brick(-70, -40, 0, 1)};
  // The second area begins 37 columns before the source and runs to column 212, past the last
  // source column 172. The third starts at column 45, which is 13 bits into a word.
  const QRect areas[] = {src.rect(), QRect(-37, -5, 250, 47), QRect(45, 3, 97, 30)};
  for (const Brick& brick : bricks) {
    for (const QRect& area : areas) {
      for (BWColor surroundings : {WHITE, BLACK}) {
        const std::string what =
            std::to_string(brick.width()) + "x" + std::to_string(brick.height()) + " at " +
            std::to_string(area.x()) + " surroundings " + std::to_string(surroundings);
        EXPECT_EQ(pixels(dilateBrick(src, brick, area, surroundings)),
                  pixels(referenceSpread(src, brick, area, surroundings, true)))
            << "dilate " << what;
        const BinaryImage ink = src.inverted();
        EXPECT_EQ(pixels(erodeBrick(ink, brick, area, surroundings)),
                  pixels(referenceSpread(ink, brick, area, surroundings, false)))
            << "erode " << what;
      }
    }
  }
}

// A source thinner than the brick: no position has its whole neighbourhood inside, so with
// the spreading colour outside the whole result is that colour.
TEST(BrickMorphology, ThinSourcesMatchPixelReference) {
  // The row is 26x1 and the column 1x20, so bricks of three rows or several columns overhang them
  // at every position. The last two cases use bricks that lie along the line, with an area equal
  // to the source.
  const BinaryImage row = sparseRandomImage(26, 1, 6, 4);
  const BinaryImage column = sparseRandomImage(1, 20, 7, 4);
  // The source is held by reference, so row and column have to outlive this array.
  const struct {
    const BinaryImage& src;
    Brick brick;
    QRect dstArea;
  } cases[] = {{row, Brick(-8, -3, -1, 1), QRect(-6, -1, 76, 15)},
               {row, Brick(-2, -1, 0, 2), QRect(7, 1, 65, 6)},
               {column, Brick(-1, 8, 0, 2), QRect(-1, -2, 73, 17)},
               {row, Brick(QSize(3, 1)), QRect(0, 0, 26, 1)},
               {column, Brick(QSize(1, 3)), QRect(0, 0, 1, 20)}};
  for (const auto& c : cases) {
    for (BWColor surroundings : {WHITE, BLACK}) {
      EXPECT_EQ(pixels(dilateBrick(c.src, c.brick, c.dstArea, surroundings)),
                pixels(referenceSpread(c.src, c.brick, c.dstArea, surroundings, true)))
          << "dilate " << c.src.width() << "x" << c.src.height() << " surroundings "
          << surroundings;
      EXPECT_EQ(pixels(erodeBrick(c.src, c.brick, c.dstArea, surroundings)),
                pixels(referenceSpread(c.src, c.brick, c.dstArea, surroundings, false)))
          << "erode " << c.src.width() << "x" << c.src.height() << " surroundings " << surroundings;
    }
  }
}

// A 3x3 brick covers offsets -1 to 1, so the pixel at 10 spreads to 9..11. An even brick has no
// middle cell: size 4 covers -2 to 1, giving 8..11 and 4 * 4 = 16 pixels. The QRect made from two
// points includes both corners.
TEST(BrickMorphology, DilatingOnePixel) {
  BinaryImage image(30, 30, WHITE);
  image.fill(QRect(10, 10, 1, 1), BLACK);
  EXPECT_EQ(dilateBrick(image, Brick(QSize(3, 3)), WHITE).contentBoundingBox(),
            QRect(QPoint(9, 9), QPoint(11, 11)));
  EXPECT_EQ(dilateBrick(image, Brick(QSize(4, 4)), WHITE).contentBoundingBox(),
            QRect(QPoint(8, 8), QPoint(11, 11)));
  EXPECT_EQ(dilateBrick(image, Brick(QSize(4, 4)), WHITE).countBlackPixels(), 16);
}

// A 5x5 brick reaches two pixels, so black surroundings darken a frame two wide and leave the
// inner 16x16 white: 400 - 256 = 144 black pixels. A 3x3 erosion with white surroundings strips a
// frame one wide, leaving 18x18. When the surroundings match the image colour, nothing changes.
TEST(BrickMorphology, SurroundingsReachTheBorder) {
  const BinaryImage white(20, 20, WHITE);
  const BinaryImage blackBorder = dilateBrick(white, Brick(QSize(5, 5)), BLACK);
  EXPECT_EQ(blackBorder.countBlackPixels(), 20 * 20 - 16 * 16);
  EXPECT_EQ(blackBorder.countBlackPixels(QRect(2, 2, 16, 16)), 0);
  EXPECT_EQ(dilateBrick(white, Brick(QSize(5, 5)), WHITE).countBlackPixels(), 0);

  const BinaryImage black(20, 20, BLACK);
  const BinaryImage eroded = erodeBrick(black, Brick(QSize(3, 3)), WHITE);
  EXPECT_EQ(eroded.countBlackPixels(), 18 * 18);
  EXPECT_EQ(eroded.countBlackPixels(QRect(1, 1, 18, 18)), 18 * 18);
  EXPECT_EQ(erodeBrick(black, Brick(QSize(3, 3)), BLACK).countBlackPixels(), 400);
}

TEST(BrickMorphology, SourceIsNeverChanged) {
  const BinaryImage src = sparseRandomImage(70, 30, 9, 8);
  // The pixels are kept as a plain vector rather than a second BinaryImage, so storage shared
  // between images could not hide a change. The results of the two calls are irrelevant and
  // dropped.
  const std::vector<int> before = pixels(src);
  dilateBrick(src, Brick(QSize(1, 1)), WHITE);
  closeBrick(src, QSize(7, 5), BLACK);
  EXPECT_EQ(pixels(src), before);
}

// Opening and closing as the two spreading steps of the reference.
BinaryImage referenceOpenClose(const BinaryImage& src, const QSize& size, const QRect& dstArea,
                               BWColor surroundings, bool open) {
  // The first step erodes for an opening and dilates for a closing; the second does the opposite
  // with the flipped brick. Flipping makes it read P + b where the first read P - b, which cancels
  // the drift that an even brick such as 4x2 would otherwise cause.
  const Brick brick(size);
  // Wide enough that the second step never reads beyond what the first computed.
  const QRect firstArea = dstArea.adjusted(brick.minX(), brick.minY(), brick.maxX(), brick.maxY());
  // For a 4x2 brick, with columns -2 to 1, and an area covering x = -3..92, the first step has to
  // cover -5..93.
  const BinaryImage first = referenceSpread(src, brick, firstArea, surroundings, !open);
  // The intermediate image has its own origin, so dstArea is moved into its coordinates: in the
  // 4x2 case x = -3 becomes 2. Without the shift the second step would read displaced pixels.
  return referenceSpread(first, brick.flipped(), dstArea.translated(-firstArea.topLeft()),
                         surroundings, open);
}

// Opening and closing are checked against the reference first. Their results then serve to build
// the expected top-hats, so a top-hat mismatch on its own points at the subtraction rather than at
// the spreading steps.
TEST(BrickMorphology, OpeningClosingAndTopHatsMatchPixelReference) {
  const BinaryImage src = sparseRandomImage(90, 36, 5, 4);
  const struct {
    QSize size;
    QRect dstArea;
  } cases[] = {{QSize(3, 3), QRect(0, 0, 90, 36)},   {QSize(4, 2), QRect(-3, -3, 96, 42)},
               {QSize(1, 7), QRect(10, 5, 50, 20)},  {QSize(12, 9), QRect(0, 0, 90, 36)},
               {QSize(100, 3), QRect(0, 0, 90, 36)}, {QSize(6, 6), QRect(80, 30, 30, 30)}};
  for (const auto& c : cases) {
    for (BWColor surroundings : {WHITE, BLACK}) {
      const std::string what = std::to_string(c.size.width()) + "x" +
                               std::to_string(c.size.height()) + " surroundings " +
                               std::to_string(surroundings);
      const BinaryImage opened = openBrick(src, c.size, c.dstArea, surroundings);
      const BinaryImage closed = closeBrick(src, c.size, c.dstArea, surroundings);
      EXPECT_EQ(pixels(opened),
                pixels(referenceOpenClose(src, c.size, c.dstArea, surroundings, true)))
          << "open " << what;
      EXPECT_EQ(pixels(closed),
                pixels(referenceOpenClose(src, c.size, c.dstArea, surroundings, false)))
          << "close " << what;
      // The top-hats combine the result with the source itself and throw if dstArea extends past
      // it, as the Errors test shows. The 4x2 and 6x6 cases stop here for that reason.
      if (!src.rect().contains(c.dstArea)) {
        continue;
      }
      // The source cut to dstArea, so that it lines up pixel for pixel with opened and closed.
      BinaryImage part(c.dstArea.size());
      rasterOp<RopSrc>(part, part.rect(), src, c.dstArea.topLeft());
      BinaryImage white = part;
      // The operation is destination AND NOT source: it keeps the black pixels of the cut-out that
      // the opening removed. It works in place on a copy, because part is needed again for the
      // black top-hat.
      rasterOp<RopAnd<RopComplement<RopSrc>, RopDst>>(white, opened);
      BinaryImage black = closed;
      // The same operation with the roles changed: what remains is black after closing but was
      // white in the source.
      rasterOp<RopAnd<RopComplement<RopSrc>, RopDst>>(black, part);
      EXPECT_EQ(pixels(whiteTopHatTransform(src, c.size, c.dstArea, surroundings)), pixels(white))
          << "white top-hat " << what;
      EXPECT_EQ(pixels(blackTopHatTransform(src, c.size, c.dstArea, surroundings)), pixels(black))
          << "black top-hat " << what;
    }
  }
}

// No 9x9 window fits in 5x4 pixels. Closing with black outside first dilates everything to black,
// and the erosion keeps it: 5 * 4 = 20. Opening with white outside erodes everything away, leaving
// nothing to dilate. The result still has the size of the source.
TEST(BrickMorphology, SourceSmallerThanTheBrick) {
  const BinaryImage small = sparseRandomImage(5, 4, 1, 2);
  EXPECT_EQ(closeBrick(small, QSize(9, 9), BLACK).countBlackPixels(), 20);
  EXPECT_EQ(openBrick(small, QSize(9, 9), WHITE).countBlackPixels(), 0);
  EXPECT_EQ(openBrick(small, QSize(9, 9), WHITE).size(), QSize(5, 4));
}

// The 13x10 brick fits inside both the 20x10 and the 13x13 rectangle, so opening restores them
// exactly and the difference is empty. In the second half the 3x3 hole is smaller than the 13x13
// brick, so closing fills it and exactly those nine pixels remain.
TEST(BrickMorphology, TopHats) {
  BinaryImage rectangles(80, 80, WHITE);
  rectangles.fill(QRect(3, 3, 20, 10), BLACK);
  rectangles.fill(QRect(40, 30, 13, 13), BLACK);
  EXPECT_EQ(whiteTopHatTransform(rectangles, QSize(13, 10), WHITE).countBlackPixels(), 0);

  BinaryImage square(100, 100, WHITE);
  square.fill(QRect(20, 20, 60, 60), BLACK);
  square.fill(QRect(40, 50, 3, 3), WHITE);
  const BinaryImage hole = blackTopHatTransform(square, QSize(13, 13), WHITE);
  EXPECT_EQ(hole.countBlackPixels(), 9);
  EXPECT_EQ(hole.contentBoundingBox(), QRect(40, 50, 3, 3));
}

// Several calls break more than one rule at once and so fix the order of the checks: null image,
// then empty brick, then empty area. Where the text names another function, such as erodeBrick for
// an opening whose area misses the source, the exception comes from an inner step.
TEST(BrickMorphology, Errors) {
  const BinaryImage null;
  const BinaryImage image(10, 10, WHITE);
  // The maximum x of -1 lies below the minimum of 0, which is what makes this brick empty.
  const Brick empty(0, -1, 0, 0);
  const struct {
    const char* text;
    std::function<void()> call;
  } cases[] = {
      {"dilateBrick: src image is null", [&] { dilateBrick(null, empty, QRect(), WHITE); }},
      {"dilateBrick: brick is empty", [&] { dilateBrick(image, empty, QRect(), WHITE); }},
      {"dilateBrick: dstArea is empty",
       [&] { dilateBrick(image, Brick(QSize(3, 3)), QRect(0, 0, 0, 5), WHITE); }},
      {"erodeBrick: src image is null", [&] { erodeBrick(null, empty, QRect(), WHITE); }},
      {"erodeBrick: brick is empty", [&] { erodeBrick(image, empty, WHITE); }},
      {"erodeBrick: dstArea is empty",
       [&] { erodeBrick(image, Brick(QSize(3, 3)), QRect(), WHITE); }},
      {"openBrick: src image is null", [&] { openBrick(null, QSize(), WHITE); }},
      {"openBrick: brick is empty", [&] { openBrick(image, QSize(0, 3), WHITE); }},
      {"closeBrick: src image is null", [&] { closeBrick(null, QSize(), WHITE); }},
      {"closeBrick: brick is empty", [&] { closeBrick(image, QSize(3, -1), WHITE); }},
      {"erodeBrick: dstArea is empty",
       [&] { openBrick(image, QSize(3, 3), QRect(40, 40, 5, 5), BLACK); }},
      {"whiteTopHatTransform: src image is null",
       [&] { whiteTopHatTransform(null, QSize(), QRect(), WHITE); }},
      {"whiteTopHatTransform: brick is empty",
       [&] { whiteTopHatTransform(image, QSize(), QRect(), WHITE); }},
      {"whiteTopHatTransform: dstArea is empty",
       [&] { whiteTopHatTransform(image, QSize(3, 3), QRect(), WHITE); }},
      {"blackTopHatTransform: src image is null",
       [&] { blackTopHatTransform(null, QSize(), QRect(), WHITE); }},
      {"blackTopHatTransform: brick is empty",
       [&] { blackTopHatTransform(image, QSize(), QRect(), WHITE); }},
      {"blackTopHatTransform: dstArea is empty",
       [&] { blackTopHatTransform(image, QSize(3, 3), QRect(), WHITE); }},
      {"rasterOp: raster area exceedes the src image",
       [&] { whiteTopHatTransform(image, QSize(3, 3), QRect(5, 5, 10, 10), WHITE); }},
      {"hitMissReplace: invalid character in pattern",
       [&] {
         // hitMissReplace works in place, so it needs a writable image; the shared one is const.
         BinaryImage target = image;
         hitMissReplace(target, WHITE, "X+Z", 3, 1);
       }},
  };
  for (const auto& c : cases) {
    expectThrowWithText<std::invalid_argument>(c.call, c.text);
  }
}

// Marks a pixel black when each hit offset lands on black and each miss offset on white, counting
// positions outside the image as surroundings. The offsets are added to the pixel, unlike the
// brick offsets in referenceSpread.
BinaryImage referenceHitMiss(const BinaryImage& src, BWColor surroundings,
                             const std::vector<QPoint>& hits, const std::vector<QPoint>& misses) {
  BinaryImage result(src.size(), WHITE);
  for (int y = 0; y < src.height(); ++y) {
    for (int x = 0; x < src.width(); ++x) {
      bool match = true;
      for (const QPoint& h : hits) {
        match = match && pixelOr(src, x + h.x(), y + h.y(), surroundings) == BLACK;
      }
      for (const QPoint& m : misses) {
        match = match && pixelOr(src, x + m.x(), y + m.y(), surroundings) == WHITE;
      }
      // With both lists empty, match would stay true everywhere; by convention such a query finds
      // nothing.
      if (match && (!hits.empty() || !misses.empty())) {
        result.fill(QRect(x, y, 1, 1), BLACK);
      }
    }
  }
  return result;
}

// The offset (100, 0) leaves the 70-column image from every pixel, so that hit fails throughout
// with white surroundings and holds throughout with black ones. The miss at (0, 30) does the same
// for the 20 rows. The offsets 33 and -40 move by more than one 32-bit word.
TEST(HitMiss, MatchesPixelReference) {
  const BinaryImage src = randomImage(70, 20, 17);
  const struct {
    std::vector<QPoint> hits;
    std::vector<QPoint> misses;
  } cases[] = {
      {{}, {}},
      {{QPoint(0, 0)}, {}},
      {{}, {QPoint(1, -1)}},
      {{QPoint(-1, 0), QPoint(1, 0)}, {QPoint(0, 0)}},
      {{QPoint(33, 2), QPoint(-2, -5)}, {QPoint(0, 1), QPoint(-40, 0)}},
      {{QPoint(100, 0)}, {QPoint(0, 0)}},
      {{}, {QPoint(0, 30), QPoint(5, 5)}},
  };
  for (const auto& c : cases) {
    for (BWColor surroundings : {WHITE, BLACK}) {
      EXPECT_EQ(pixels(hitMissMatches(src, surroundings, c.hits, c.misses)),
                pixels(referenceHitMiss(src, surroundings, c.hits, c.misses)))
          << c.hits.size() << " hits, " << c.misses.size() << " misses, surroundings "
          << surroundings;
    }
  }
  EXPECT_TRUE(hitMissMatches(BinaryImage(), WHITE, {QPoint()}, {}).isNull());
}

TEST(HitMiss, ReplaceFindsEveryMatchBeforeChangingPixels) {
  // In a pattern 'X' asks for black, a space for white and '?' for nothing. '+' asks for white and
  // turns it black. Here it fills one-pixel gaps: columns 1 and 3 of the first row change, while
  // the two-pixel gap at columns 5 and 6 stays.
  BinaryImage image = imageFromRows({"X.X.X..X", "XX.X.X.."});
  hitMissReplace(image, WHITE, "X+X", 3, 1);
  EXPECT_EQ(rowsOf(image), (std::vector<std::string>{"XXXXX..X", "XXXXXX.."}));

  // '-' clears: isolated black pixels (white on all four sides) become white.
  BinaryImage specks = imageFromRows({".....", ".X...", "...XX", "....."});
  // Read in rows of three, the string has '?' at the corners, spaces on the four sides and '-' in
  // the middle. The pair in the third row survives because each of its pixels has a black side
  // neighbour.
  hitMissReplace(specks, WHITE, "? ? - ? ?", 3, 3);
  EXPECT_EQ(rowsOf(specks), (std::vector<std::string>{".....", ".....", "...XX", "....."}));

  // Without cells, or without '+' or '-', nothing changes, invalid characters included.
  BinaryImage noCells = imageFromRows({"X.X"});
  hitMissReplace(noCells, WHITE, "+", -1, -1);
  EXPECT_EQ(rowsOf(noCells), (std::vector<std::string>{"X.X"}));
  BinaryImage unchanged = imageFromRows({"X.X"});
  hitMissReplace(unchanged, WHITE, "XZX", 3, 1);
  EXPECT_EQ(rowsOf(unchanged), (std::vector<std::string>{"X.X"}));

  // The image is untouched when the pattern is refused.
  BinaryImage refused = imageFromRows({"X.X"});
  EXPECT_THROW(hitMissReplace(refused, WHITE, "X+#", 3, 1), std::invalid_argument);
  EXPECT_EQ(rowsOf(refused), (std::vector<std::string>{"X.X"}));
}

TEST(HitMiss, ReplaceMatchesPixelReference) {
  // The three literals join into one string of nine cells, row by row. A missing character would
  // shift the cells after it.
  const char pattern[] =
      "X?X"
      " + "
      "X-?";
  for (BWColor surroundings : {WHITE, BLACK}) {
    BinaryImage image = randomImage(67, 15, 23);
    // Inverting twice gives the same pixels in a separately computed image, so the in-place
    // replacement below does not alter the snapshot.
    const BinaryImage before = image.inverted().inverted();
    hitMissReplace(image, surroundings, pattern, 3, 3);
    // Origin at the '+' (1, 1): hits X(-1,-1) X(1,-1) X(-1,1) -(0,1); misses ' '(-1,0) ' '(1,0)
    // '+'(0,0).
    const BinaryImage matches = referenceHitMiss(
        before, surroundings, {QPoint(-1, -1), QPoint(1, -1), QPoint(-1, 1), QPoint(0, 1)},
        {QPoint(-1, 0), QPoint(1, 0), QPoint(0, 0)});
    // The matches come from the old pixels, and the changes are applied to a separate image. The
    // two passes cannot undo each other: a match at (x, y) needs (x, y + 1) to be black, whereas a
    // match at (x, y + 1) needs it to be white.
    BinaryImage expected = before.inverted().inverted();
    for (int y = 0; y < before.height(); ++y) {
      for (int x = 0; x < before.width(); ++x) {
        if (matches.getPixel(x, y) == BLACK) {
          expected.fill(QRect(x, y, 1, 1), BLACK);
        }
      }
    }
    for (int y = 0; y < before.height(); ++y) {
      for (int x = 0; x < before.width(); ++x) {
        // With black surroundings a match can sit on the last row, its '-' cell falling outside
        // the image. There is then no pixel to clear.
        if (matches.getPixel(x, y) == BLACK && y + 1 < before.height()) {
          expected.fill(QRect(x, y + 1, 1, 1), WHITE);
        }
      }
    }
    EXPECT_EQ(pixels(image), pixels(expected)) << "surroundings " << surroundings;
  }
}

}  // namespace
}  // namespace imageproc
