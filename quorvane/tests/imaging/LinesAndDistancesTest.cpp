/*
 * Checks row and column histograms, line finding by votes, squared distance maps and the search
 * for empty rectangles. Histograms and distances are compared with plain counts and searches over
 * the pixels, lines and most rectangles with small pictures that can be worked out by hand. Some
 * objects change as they are used: extracting peaks alters the distance map, and obstacles affect
 * which rectangle comes next, so the order of calls matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestImages.h"
#include "imaging/HoughLineFinder.h"
#include "imaging/SlicedHistogram.h"
#include "imaging/SquaredDistanceMap.h"
#include "imaging/WhitespaceFinder.h"

namespace imageproc {
namespace {

using test::expectThrowWithText;
using test::imageFromRows;
using test::randomImage;
using test::sparseRandomImage;

TEST(SlicedHistogram, RowsAndColumnsMatchPixelCounts) {
  const BinaryImage image = randomImage(100, 20, 8);
  // Words hold 32 pixels, so these areas include part of a word (33 to 62), a crossing between two
  // (31 and 32) and a start on a boundary that runs to the right edge (64 to 99).
  for (const QRect area : {QRect(0, 0, 100, 20), QRect(3, 2, 20, 5), QRect(33, 0, 30, 20),
                           QRect(31, 4, 2, 3), QRect(64, 1, 36, 9), QRect(5, 5, 1, 1)}) {
    const SlicedHistogram rows(image, area, SlicedHistogram::Rows);
    const SlicedHistogram columns(image, area, SlicedHistogram::Columns);
    ASSERT_EQ(rows.size(), size_t(area.height()));
    ASSERT_EQ(columns.size(), size_t(area.width()));
    // QRect's bottom() and right() are the last row and column inside the area, hence <=. Entry 0
    // belongs to the area's first line, not the image's.
    for (int y = area.top(); y <= area.bottom(); ++y) {
      EXPECT_EQ(rows[size_t(y - area.top())],
                image.countBlackPixels(QRect(area.left(), y, area.width(), 1)));
    }
    for (int x = area.left(); x <= area.right(); ++x) {
      EXPECT_EQ(columns[size_t(x - area.left())],
                image.countBlackPixels(QRect(x, area.top(), 1, area.height())));
    }
  }
  EXPECT_EQ(SlicedHistogram(image, SlicedHistogram::Rows).size(), 20u);
  // A type that is neither Rows nor Columns gives an empty histogram, not an exception.
  EXPECT_EQ(SlicedHistogram(image, QRect(0, 0, 5, 5), SlicedHistogram::Type(7)).size(), 0u);
  expectThrowWithText<std::invalid_argument>(
      [&] { SlicedHistogram(image, QRect(-1, 0, 10, 10), SlicedHistogram::Rows); },
      "SlicedHistogram: area exceeds the image");
}

TEST(HoughLineFinder, VoteSpaceAndPeaks) {
  // Two angles, 0 and 90 degrees: distances 0 .. 99 and 0 .. 49.
  HoughLineFinder finder(QSize(100, 50), 1.0, 0.0, 90.0, 2);
  EXPECT_EQ(finder.visualizeVotes(1).size(), QSize(100, 2));
  EXPECT_TRUE(finder.findLines(1).empty());
  EXPECT_EQ(test::levels(finder.visualizeVotes(1).convertToFormat(QImage::Format_Indexed8,
                                                                  Qt::ThresholdDither)),
            std::vector<int>(200, 0));

  // A vertical line at x = 30 (weight 2) and a horizontal one at y = 20 (weight 1, but twice
  // as long); each also gets the other's vote at their crossing.
  for (int y = 0; y < 50; ++y) {
    finder.vote(30, y, 2);
  }
  for (int x = 0; x < 100; ++x) {
    finder.vote(x, 20, 1);
  }
  finder.vote(500, 500, 1000);  // outside: ignored
  const std::vector<DetectedLine> lines = finder.findLines(10);
  ASSERT_EQ(lines.size(), 2u);
  // The horizontal line has 100 votes of 1 plus 2 from the crossing, the vertical one 50 votes of
  // 2 plus 1. The stronger line must come first.
  EXPECT_EQ(lines[0].quality(), 100u + 2u);
  EXPECT_NEAR(lines[0].normal().y(), 1.0, 1e-12);
  // Distances refer to the middle of a one-unit step, so y = 20 gives 20.5.
  EXPECT_NEAR(lines[0].distance(), 20.5, 1e-9);
  EXPECT_EQ(lines[1].quality(), 100u + 1u);
  EXPECT_NEAR(lines[1].normal().x(), 1.0, 1e-12);
  EXPECT_NEAR(lines[1].distance(), 30.5, 1e-9);
  EXPECT_NEAR(lines[1].pointAtY(7).x(), 30.5, 1e-9);
  EXPECT_EQ(finder.findLines(200).size(), 0u);

  const QImage picture = finder.visualizeVotes(10);
  EXPECT_EQ(picture.format(), QImage::Format_ARGB32_Premultiplied);
  // Column 30 of row 0 is the vertical line's peak and is tinted red; column 5 got a single vote
  // there and stays without the tint.
  const QRgb peak = picture.pixel(30, 0);
  EXPECT_GT(qRed(peak), qGreen(peak));
  EXPECT_EQ(qRed(picture.pixel(5, 0)), qGreen(picture.pixel(5, 0)));
}

TEST(HoughLineFinder, APlateauNextToAHigherShoulderVanishes) {
  // One angle row: 10, 10, 0, 11 (votes of weight at single distances).
  HoughLineFinder finder(QSize(20, 1), 1.0, 0.0, 1.0, 1);
  // Both 10s pass the minimum of 1, and the 11 is two steps from the nearer one. The whole plateau
  // has to go, not only the cell closer to the 11.
  finder.vote(0, 0, 10);
  finder.vote(1, 0, 10);
  finder.vote(3, 0, 11);
  const std::vector<DetectedLine> lines = finder.findLines(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].quality(), 11u);
  EXPECT_NEAR(lines[0].distance(), 3.5, 1e-9);
}

// Brute force: the smallest squared distance to a target or an enabled border line.
uint32_t referenceDistance(const BinaryImage& image, BWColor target, int borders, int x, int y) {
  // Stays at INF_DISTANCE when the image has no target and no border is enabled.
  uint64_t best = SquaredDistanceMap::INF_DISTANCE;
  const int w = image.width();
  const int h = image.height();
  for (int ty = -1; ty <= h; ++ty) {
    for (int tx = -1; tx <= w; ++tx) {
      bool isTarget;
      // The ring one pixel outside the image stands for the border lines. A corner lies on two of
      // them and counts if either is enabled.
      if (tx < 0 || ty < 0 || tx >= w || ty >= h) {
        isTarget = ((borders & SquaredDistanceMap::BorderTop) && ty == -1) ||
                   ((borders & SquaredDistanceMap::BorderBottom) && ty == h) ||
                   ((borders & SquaredDistanceMap::BorderLeft) && tx == -1) ||
                   ((borders & SquaredDistanceMap::BorderRight) && tx == w);
      } else {
        isTarget = image.getPixel(tx, ty) == target;
      }
      if (isTarget) {
        best = std::min<uint64_t>(best, uint64_t((tx - x) * (tx - x) + (ty - y) * (ty - y)));
      }
    }
  }
  return uint32_t(best);
}

TEST(SquaredDistanceMap, MatchesBruteForce) {
  // Sparse dots; and black bands whose middles lie 15, 16 and 17 rows from white, so that rows
  // of short distances (below 256) and rows of longer ones meet, with specks in the bands.
  BinaryImage bands(70, 100, WHITE);
  // Rows 2 to 30 leave row 16 at 15 from the white rows 1 and 31, a squared distance of 225. The
  // next two bands reach 256 and 289 in the same way.
  bands.fill(QRect(0, 2, 70, 29), BLACK);
  bands.fill(QRect(5, 34, 60, 31), BLACK);
  bands.fill(QRect(0, 66, 66, 33), BLACK);
  bands.fill(QRect(33, 80, 1, 1), WHITE);
  // Widths of part words, one whole word and two whole words.
  for (const BinaryImage& image :
       {sparseRandomImage(37, 23, 3, 64), bands, sparseRandomImage(1, 9, 5, 3),
        sparseRandomImage(32, 7, 6, 16), sparseRandomImage(64, 5, 7, 16)}) {
    for (auto target : {SquaredDistanceMap::TargetBlack, SquaredDistanceMap::TargetWhite}) {
      for (int borders :
           {0, 15, SquaredDistanceMap::BorderLeft | SquaredDistanceMap::BorderBottom}) {
        const SquaredDistanceMap map(image, target, borders);
        const BWColor colour = target == SquaredDistanceMap::TargetBlack ? BLACK : WHITE;
        // The frame too: the peaks are sought over it.
        for (int y = -1; y <= image.height(); ++y) {
          for (int x = -1; x <= image.width(); ++x) {
            // data() points at pixel (0, 0) with the frame around it, so a row or column of -1 is
            // valid, and row -1 lies in front of the pointer.
            ASSERT_EQ(map.data()[y * map.stride() + x],
                      referenceDistance(image, colour, borders, x, y))
                << target << " borders " << borders << " at " << x << "," << y;
          }
        }
      }
    }
  }
}

TEST(SquaredDistanceMap, KnownDistances) {
  const BinaryImage white(10, 10, WHITE);
  const SquaredDistanceMap none(white, SquaredDistanceMap::TargetBlack, 0);
  EXPECT_EQ(none.data()[5 * none.stride() + 5], SquaredDistanceMap::INF_DISTANCE);
  const SquaredDistanceMap left(white, SquaredDistanceMap::TargetBlack,
                                SquaredDistanceMap::BorderLeft);
  EXPECT_EQ(left.data()[3 * left.stride() + 4], 25u);

  BinaryImage dot(12, 12, WHITE);
  dot.fill(QRect(5, 5, 1, 1), BLACK);
  const SquaredDistanceMap fromDot(dot, SquaredDistanceMap::TargetBlack, 0);
  // The dot is 3 columns and 4 rows away: 9 + 16 = 25.
  EXPECT_EQ(fromDot.data()[9 * fromDot.stride() + 8], 25u);
  EXPECT_EQ(fromDot.data()[6 * fromDot.stride() + 6], 2u);

  const SquaredDistanceMap inside(BinaryImage(3, 3, BLACK), SquaredDistanceMap::TargetWhite, 15);
  // No white pixel exists, so the borders alone count: two steps from the centre, one from the
  // corner.
  EXPECT_EQ(inside.data()[1 * inside.stride() + 1], 4u);
  EXPECT_EQ(inside.data()[0], 1u);

  const SquaredDistanceMap null(BinaryImage(), SquaredDistanceMap::TargetBlack, 15);
  EXPECT_TRUE(null.size().isEmpty());
  SquaredDistanceMap nullCopy = null;
  EXPECT_TRUE(nullCopy.extractPeaks().isNull());
}

TEST(SquaredDistanceMap, PeaksAreStrictPlateaus) {
  BinaryImage frame(7, 7, BLACK);
  frame.fill(QRect(1, 1, 5, 5), WHITE);
  SquaredDistanceMap map(frame, SquaredDistanceMap::TargetBlack, 0);
  EXPECT_EQ(map.data()[3 * map.stride() + 3], 9u);
  EXPECT_EQ(map.data()[2 * map.stride() + 3], 4u);
  // Taken before extractPeaks(), which writes into its own map: the 4 at (3, 2) becomes 5 there
  // but must stay 4 in the copy.
  const SquaredDistanceMap copy = map;
  const BinaryImage peaks = map.extractPeaks();
  EXPECT_EQ(peaks.countBlackPixels(), 1);
  EXPECT_EQ(peaks.getPixel(3, 3), BLACK);
  EXPECT_EQ(map.data()[2 * map.stride() + 3], 5u);
  EXPECT_EQ(copy.data()[2 * copy.stride() + 3], 4u);

  // A level plateau with lower cells all round survives whole.
  BinaryImage stripe = imageFromRows({"XXXXX", "X...X", "XXXXX"});
  SquaredDistanceMap flat(stripe, SquaredDistanceMap::TargetBlack, 15);
  EXPECT_EQ(flat.extractPeaks().countBlackPixels(), 3);
}

TEST(WhitespaceFinder, LargestRectanglesFirst) {
  BinaryImage dot(100, 100, WHITE);
  dot.fill(QRect(49, 49, 1, 1), BLACK);
  WhitespaceFinder finder(dot, QSize(1, 1));
  // The bands below and to the right of the dot both have 5000 pixels, and this one comes first.
  // The right band then shrinks to 50 by 50, behind the 4900 pixels above the dot.
  EXPECT_EQ(finder.next(), QRect(QPoint(0, 50), QPoint(99, 99)));
  // The band to the right ties but now holds the first result as an obstacle: the band above
  // comes next.
  EXPECT_EQ(finder.next(), QRect(0, 0, 100, 49));

  WhitespaceFinder white(BinaryImage(30, 20, WHITE), QSize(4, 4));
  EXPECT_EQ(white.next(), QRect(0, 0, 30, 20));
  EXPECT_TRUE(white.next().isNull());

  WhitespaceFinder black(BinaryImage(30, 20, BLACK), QSize(1, 1));
  EXPECT_TRUE(black.next().isNull());

  WhitespaceFinder limited(dot, QSize(1, 1));
  // A limit of 0 ends the search without a result, although the same page gave rectangles above.
  EXPECT_TRUE(limited.next(WhitespaceFinder::FoundBecomesObstacle, 0).isNull());
}

TEST(WhitespaceFinder, ResultsHoldNoInkAndDoNotOverlap) {
  const BinaryImage page = sparseRandomImage(120, 90, 5, 256);
  WhitespaceFinder finder(page, QSize(4, 4));
  std::vector<QRect> found;
  // One more than the page's area, so the first result passes the comparison. Equal areas may
  // follow one another, larger ones may not.
  int previousArea = 120 * 90 + 1;
  for (int i = 0; i < 12; ++i) {
    const QRect r = finder.next();
    if (r.isNull()) {
      break;
    }
    EXPECT_EQ(page.countBlackPixels(r), 0);
    EXPECT_LE(r.width() * r.height(), previousArea);
    previousArea = r.width() * r.height();
    for (const QRect& earlier : found) {
      EXPECT_FALSE(earlier.intersects(r));
    }
    found.push_back(r);
  }
  // Keeps the test from passing when the loop stops at once.
  EXPECT_GE(found.size(), 5u);
}

TEST(WhitespaceFinder, Obstacles) {
  const BinaryImage white(50, 40, WHITE);
  // While one region is queued, an obstacle goes straight into it.
  WhitespaceFinder direct(white, QSize(1, 1));
  direct.addObstacle(QRect(0, 10, 50, 1));
  // Rows 11 to 39 give 1450 pixels, against 500 above the obstacle.
  EXPECT_EQ(direct.next(WhitespaceFinder::CallerAddsObstacles), QRect(0, 11, 50, 29));
  // The caller's policy adds nothing: next is the band above the obstacle.
  EXPECT_EQ(direct.next(WhitespaceFinder::CallerAddsObstacles), QRect(0, 0, 50, 10));

  // Added while several regions wait, it reaches each when that region is taken.
  BinaryImage dot(50, 40, WHITE);
  dot.fill(QRect(25, 20, 1, 1), BLACK);
  WhitespaceFinder later(dot, QSize(1, 1));
  const QRect first = later.next(WhitespaceFinder::CallerAddsObstacles);
  // Above the dot 50 by 20 and left of it 25 by 40 tie at 1000 pixels. As this result is not made
  // an obstacle, the second one may overlap it, but not the strip added next.
  EXPECT_EQ(first, QRect(0, 0, 50, 20));
  later.addObstacle(QRect(0, 0, 50, 5));
  const QRect second = later.next(WhitespaceFinder::CallerAddsObstacles);
  EXPECT_FALSE(second.intersects(QRect(0, 0, 50, 5)));
  EXPECT_EQ(dot.countBlackPixels(second), 0);
}

}  // namespace
}  // namespace imageproc
