/*
 * Tests seed filling, which spreads a seed through a mask, on binary and on grey images. Both have
 * a simple reference here: a queue-based flood fill for binary images, and repeated passes until
 * nothing changes for grey ones. The two references share a neighbour table and take the
 * connectivity as a parameter. The grey fill overwrites its seed, so expected values are always
 * computed before it is called. Hand-built images then cover word borders, holes, and errors.
 */
#include <gtest/gtest.h>

#include <deque>

#include "TestImages.h"
#include "imaging/Grayscale.h"
#include "imaging/SeedFill.h"

namespace imageproc {
namespace {

using test::expectThrowWithText;
using test::imageFromRows;
using test::levels;
using test::pixels;
using test::randomGrayImage;
using test::randomImage;
using test::sparseRandomImage;

// The order matters: the four edge neighbours come first and the diagonals after them, so
// four-connected loops use just the first 4 entries.
const int kNeighbours[][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

BinaryImage referenceSeedFill(const BinaryImage& seed, const BinaryImage& mask,
                              Connectivity connectivity) {
  BinaryImage result(seed.size(), WHITE);
  std::deque<QPoint> queue;
  for (int y = 0; y < seed.height(); ++y) {
    for (int x = 0; x < seed.width(); ++x) {
      if (seed.getPixel(x, y) == BLACK && mask.getPixel(x, y) == BLACK) {
        // The result also serves as the visited mark. A pixel turns black before it is queued, so
        // it enters the queue once and the loop ends.
        result.fill(QRect(x, y, 1, 1), BLACK);
        queue.push_back(QPoint(x, y));
      }
    }
  }
  while (!queue.empty()) {
    const QPoint p = queue.front();
    queue.pop_front();
    for (int i = 0; i < (connectivity == EightConnected ? 8 : 4); ++i) {
      const QPoint n(p.x() + kNeighbours[i][0], p.y() + kNeighbours[i][1]);
      // The bounds test has to come first, as the neighbours of a border pixel may lie outside the
      // image and must not be read.
      if (seed.rect().contains(n) && mask.getPixel(n.x(), n.y()) == BLACK &&
          result.getPixel(n.x(), n.y()) == WHITE) {
        result.fill(QRect(n, QSize(1, 1)), BLACK);
        queue.push_back(n);
      }
    }
  }
  return result;
}

TEST(SeedFill, MatchesFloodFillReference) {
  for (Connectivity connectivity : {FourConnected, EightConnected}) {
    // The widths cover a last word partly used (97 and 70), a row of exactly one 32-bit word, and
    // images without horizontal or vertical neighbours.
    for (const QSize size : {QSize(97, 43), QSize(32, 20), QSize(1, 30), QSize(70, 1)}) {
      const BinaryImage mask = sparseRandomImage(size.width(), size.height(), 1, 2).inverted();
      const BinaryImage seed = sparseRandomImage(size.width(), size.height(), 2, 256);
      EXPECT_EQ(pixels(seedFill(seed, mask, connectivity)),
                pixels(referenceSeedFill(seed, mask, connectivity)))
          << connectivity << " " << size.width() << "x" << size.height();
    }
  }
}

TEST(SeedFill, EdgeCases) {
  const BinaryImage mask = randomImage(50, 20, 4);
  EXPECT_EQ(seedFill(BinaryImage(50, 20, WHITE), mask, EightConnected).countBlackPixels(), 0);
  EXPECT_EQ(seedFill(mask, mask, FourConnected), mask);
  const BinaryImage blobs = imageFromRows({"XX...XX", "XX...XX"});
  const BinaryImage touch = imageFromRows({".X.....", "......."});
  // The seed touches one pixel of the left blob. All of that blob fills, while the right one,
  // three white columns away, stays out.
  EXPECT_EQ(seedFill(touch, blobs, FourConnected), imageFromRows({"XX.....", "XX....."}));
  // Corners across words, both diagonals.
  for (const auto& [x0, x1] : {std::pair{31, 32}, std::pair{32, 31}}) {
    // The two black pixels meet only at a corner, and 31 and 32 are the last pixel of one word and
    // the first of the next. Four-connected filling keeps the seed pixel alone; eight-connected
    // filling has to carry it across the word border.
    BinaryImage corner(64, 2, WHITE);
    corner.fill(QRect(x0, 0, 1, 1), BLACK);
    corner.fill(QRect(x1, 1, 1, 1), BLACK);
    BinaryImage seed(64, 2, WHITE);
    seed.fill(QRect(x0, 0, 1, 1), BLACK);
    EXPECT_EQ(seedFill(seed, corner, FourConnected).countBlackPixels(), 1) << x0;
    EXPECT_EQ(seedFill(seed, corner, EightConnected).countBlackPixels(), 2) << x0;
  }
  expectThrowWithText<std::invalid_argument>(
      [] { seedFill(BinaryImage(3, 3, WHITE), BinaryImage(3, 4, WHITE), FourConnected); },
      "seedFill: seed and mask have different sizes");
}

// Reconstruction by erosion as a plain fixed point: every pixel at once becomes the larger of
// its mask level and the smallest level of itself and its neighbours, until nothing changes. A
// seed level below the mask counts as the mask's level.
void raiseToMask(QImage& seed, const QImage& mask) {
  for (int y = 0; y < seed.height(); ++y) {
    for (int x = 0; x < seed.width(); ++x) {
      uint8_t& v = seed.scanLine(y)[x];
      v = std::max(v, mask.constScanLine(y)[x]);
    }
  }
}

QImage referenceGrayFill(QImage seed, const QImage& mask, Connectivity connectivity) {
  // The seed is passed by value, and QImage separates shared pixels on the first write, so the
  // caller's image keeps its levels for the call under test.
  raiseToMask(seed, mask);
  for (;;) {
    // New levels go into a copy, so a pass reads only levels of the previous one and the scan
    // order has no influence.
    QImage next = seed.copy();
    for (int y = 0; y < seed.height(); ++y) {
      for (int x = 0; x < seed.width(); ++x) {
        int m = seed.constScanLine(y)[x];
        for (int i = 0; i < (connectivity == EightConnected ? 8 : 4); ++i) {
          const int nx = x + kNeighbours[i][0];
          const int ny = y + kNeighbours[i][1];
          if (seed.rect().contains(nx, ny)) {
            m = std::min<int>(m, seed.constScanLine(ny)[nx]);
          }
        }
        // The mask is the floor: a pixel at 200 with a neighbour at 50 and a mask of 80 becomes
        // 80. Since the seed was raised to the mask first, levels can only fall and are bounded
        // below, so the passes come to an end.
        next.scanLine(y)[x] = uint8_t(std::max<int>(mask.constScanLine(y)[x], m));
      }
    }
    if (levels(next) == levels(seed)) {
      return seed;
    }
    seed = next;
  }
}

// Random seeds over random masks of levels 0..200; the seeds lie partly below the mask, which
// the first row's diagonals once read before the raster pass had raised them. Every other
// round raises the seed to the mask first, as reconstruction by erosion usually asks.
TEST(SeedFillGray, MatchesFixedPointReference) {
  const QSize sizes[] = {QSize(37, 23), QSize(41, 23), QSize(2, 2),  QSize(64, 3),
                         QSize(3, 40),  QSize(1, 17),  QSize(19, 1), QSize(1, 1)};
  for (Connectivity connectivity : {FourConnected, EightConnected}) {
    for (const QSize size : sizes) {
      for (unsigned round = 0; round < 4; ++round) {
        QImage mask = randomGrayImage(size.width(), size.height(), 5 + round);
        for (int y = 0; y < size.height(); ++y) {
          for (int x = 0; x < size.width(); ++x) {
            uint8_t& v = mask.scanLine(y)[x];
            // Scales 255 to 200 and 128 to 100. The product is computed as int, so it doesn't
            // overflow a byte.
            v = uint8_t(v * 200 / 255);
          }
        }
        QImage seed = randomGrayImage(size.width(), size.height(), 100 + round);
        if (round % 2 == 1) {
          raiseToMask(seed, mask);
        }
        // Must be computed before the next call, which replaces the seed with its result.
        const QImage expected = referenceGrayFill(seed, mask, connectivity);
        seedFillGrayInPlace(seed, mask, connectivity);
        EXPECT_EQ(levels(seed), levels(expected))
            << connectivity << " " << size.width() << "x" << size.height() << " round " << round;
      }
    }
  }
}

TEST(SeedFillGray, FramedSeedFillsHolesAwayFromTheBorder) {
  // Only the size and the grey format are kept from this image; the fill replaces its random
  // levels.
  QImage page = randomGrayImage(30, 20, 1);
  page.fill(150);
  for (int y = 8; y < 12; ++y) {
    for (int x = 8; x < 12; ++x) {
      page.scanLine(y)[x] = 30;  // a dark spot inside
    }
  }
  page.scanLine(7)[10] = 180;  // its lowest surrounding level, on a ring of 200
  for (int y = 0; y < 5; ++y) {
    page.scanLine(y)[0] = 40;  // a dark spot on the border
  }
  for (int x = 7; x <= 12; ++x) {
    // Keeps the notch of 180 when the rest of the row becomes 200. Without it the ring would be
    // closed at 200, and the spot would fill to that level.
    page.scanLine(7)[x] = page.scanLine(7)[x] == 180 ? 180 : 200;
    page.scanLine(12)[x] = 200;
  }
  for (int y = 7; y <= 12; ++y) {
    page.scanLine(y)[7] = 200;
    page.scanLine(y)[12] = 200;
  }
  QImage seed = framedImage(page.size(), 255, 0).toQImage().copy();
  seedFillGrayInPlace(seed, page, FourConnected);
  // A pixel ends at the lowest level that a path from the border must climb to. From the spot at
  // 30 the cheapest way out passes the notch, hence 180. The dark pixel on the border needs no
  // climb and keeps 40, and the plain page stays at 150.
  EXPECT_EQ(seed.constScanLine(10)[10], 180);
  EXPECT_EQ(seed.constScanLine(2)[0], 40);
  EXPECT_EQ(seed.constScanLine(0)[15], 150);
}

TEST(SeedFillGray, Errors) {
  QImage seed = randomGrayImage(4, 4, 1);
  const QImage before = seed.copy();
  expectThrowWithText<std::invalid_argument>(
      [&] { seedFillGrayInPlace(seed, randomGrayImage(4, 5, 1), FourConnected); },
      "seedFillGrayInPlace: seed and mask have different sizes");
  expectThrowWithText<std::invalid_argument>(
      [&] { seedFillGrayInPlace(seed, QImage(4, 4, QImage::Format_Mono), FourConnected); },
      "seedFillGrayInPlace: images are not 8-bit grey");
  // Neither failed call may have changed the seed, although the function works in place.
  EXPECT_EQ(levels(seed), levels(before));
  QImage null;
  // Two null images are accepted without an exception, and the seed stays null.
  seedFillGrayInPlace(null, QImage(), EightConnected);
  EXPECT_TRUE(null.isNull());
}

}  // namespace
}  // namespace imageproc
