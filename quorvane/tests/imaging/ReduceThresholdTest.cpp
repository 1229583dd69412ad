/*
 * Tests the halving of a binary image, where an output pixel is black if its 2x2 block holds at
 * least a threshold of black pixels. Random images are compared with a reference that counts block
 * by block, and small drawn images fix the cases a reader can check by eye. Images one pixel wide
 * or high have no full blocks and get their own expectations.
 */
#include <gtest/gtest.h>

#include "TestImages.h"
#include "imaging/ReduceThreshold.h"

namespace imageproc {
namespace {

using test::expectThrowWithText;
using test::imageFromRows;
using test::randomImage;
using test::rowsOf;

// Each output pixel decided from its 2x2 block, one pixel at a time.
BinaryImage referenceReduction(const BinaryImage& image, int threshold) {
  // Integer division drops an odd last column or row: 5x5 becomes 2x2 and 97x3 becomes 48x1.
  BinaryImage result(image.width() / 2, image.height() / 2, WHITE);
  for (int y = 0; y < result.height(); ++y) {
    for (int x = 0; x < result.width(); ++x) {
      // Black pixels read as 1, so the sum is the number of black pixels in the block.
      const int black = image.getPixel(2 * x, 2 * y) + image.getPixel(2 * x + 1, 2 * y) +
                        image.getPixel(2 * x, 2 * y + 1) + image.getPixel(2 * x + 1, 2 * y + 1);
      if (black >= threshold) {
        result.fill(QRect(x, y, 1, 1), BLACK);
      }
    }
  }
  return result;
}

TEST(ReduceThreshold, MatchesBlockCounts) {
  for (const QSize& size :
       {QSize(100, 40), QSize(5, 5), QSize(64, 2), QSize(33, 7), QSize(97, 3)}) {
    const BinaryImage image = randomImage(size.width(), size.height(), 41);
    for (int threshold = 1; threshold <= 4; ++threshold) {
      const BinaryImage reduced = ReduceThreshold(image).reduce(threshold).image();
      EXPECT_EQ(reduced, referenceReduction(image, threshold))
          << size.width() << "x" << size.height() << " threshold " << threshold;
    }
  }
}

TEST(ReduceThreshold, ThresholdTwoBlocks) {
  struct Case {
    std::vector<std::string> block;
    char verdict;
  } cases[] = {{{"X.", "X."}, 'X'},
               {{"X.", ".X"}, 'X'},
               {{"XX", ".."}, 'X'},
               {{"X.", ".."}, '.'},
               {{"..", ".."}, '.'}};
  for (const Case& c : cases) {
    EXPECT_EQ(rowsOf(ReduceThreshold(imageFromRows(c.block)).reduce(2).image())[0],
              std::string(1, c.verdict));
  }
}

TEST(ReduceThreshold, ThinImages) {
  const BinaryImage one = imageFromRows({"X"});
  EXPECT_EQ(ReduceThreshold(one).reduce(4).image(), one);

  // In a thin image a pair behaves as if its line were doubled: "X." counts as 2 black, enough for
  // thresholds 1 and 2 but not for 3. The third pixel has no partner and is dropped. The column
  // below splits into "X." and "XX", with its fifth pixel left out.
  const BinaryImage row = imageFromRows({"X.X"});
  EXPECT_EQ(rowsOf(ReduceThreshold(row).reduce(1).image()), (std::vector<std::string>{"X"}));
  EXPECT_EQ(rowsOf(ReduceThreshold(row).reduce(3).image()), (std::vector<std::string>{"."}));

  const BinaryImage column = imageFromRows({"X", ".", "X", "X", "X"});
  EXPECT_EQ(rowsOf(ReduceThreshold(column).reduce(2).image()),
            (std::vector<std::string>{"X", "X"}));
  EXPECT_EQ(rowsOf(ReduceThreshold(column).reduce(4).image()),
            (std::vector<std::string>{".", "X"}));

  // A long row works word by word: pairs OR for thresholds 1 and 2, AND for 3 and 4.
  const BinaryImage longRow = randomImage(101, 1, 5);
  for (int threshold = 1; threshold <= 4; ++threshold) {
    const BinaryImage reduced = ReduceThreshold(longRow).reduce(threshold).image();
    // Stops the test on a wrong size, since the loop below reads columns 0 to 49.
    ASSERT_EQ(reduced.size(), QSize(50, 1));
    for (int x = 0; x < 50; ++x) {
      const int a = longRow.getPixel(2 * x, 0), b = longRow.getPixel(2 * x + 1, 0);
      ASSERT_EQ(int(reduced.getPixel(x, 0)), threshold <= 2 ? (a | b) : (a & b)) << x;
    }
  }
}

TEST(ReduceThreshold, ChainsAndLeavesTheSourceAlone) {
  const BinaryImage image = randomImage(64, 64, 9);
  const BinaryImage before = image.inverted().inverted();
  ReduceThreshold reduction(image);
  // Each call works on the result of the one before: 64, 32, 16, then 8 pixels a side.
  reduction.reduce(1).reduce(1).reduce(1);
  EXPECT_EQ(reduction.image().size(), QSize(8, 8));
  EXPECT_EQ(image, before);
}

TEST(ReduceThreshold, InvalidThreshold) {
  for (int threshold : {0, 5}) {
    // The null image is included to show that a bad threshold is reported even when there is
    // nothing to reduce. With a valid threshold, a null image simply stays null.
    for (const BinaryImage& image : {BinaryImage(), BinaryImage(4, 4, BLACK)}) {
      expectThrowWithText<std::invalid_argument>([&] { ReduceThreshold(image).reduce(threshold); },
                                                 "ReduceThreshold: invalid threshold");
    }
  }
  EXPECT_TRUE(ReduceThreshold(BinaryImage()).reduce(2).image().isNull());
}

}  // namespace
}  // namespace imageproc
