/*
 * Checks enlargement of black and white images by whole factors and shearing by whole-pixel
 * shifts. Random images are compared one pixel at a time with simple reference loops, at sizes
 * where rows cross 32-bit word boundaries. Small hand-made cases cover the edges: null sources,
 * runs longer than a word, bands shifted out of the image and shears too slight to move anything.
 * The horizontal shear is tested both into a second image and in place, against the same
 * reference.
 */
#include <gtest/gtest.h>

#include "TestImages.h"
#include "imaging/Shear.h"
#include "imaging/UpscaleIntegerTimes.h"

namespace imageproc {
namespace {

using test::expectThrowWithText;
using test::imageFromRows;
using test::randomImage;
using test::rowsOf;

TEST(UpscaleIntegerTimes, ReplicatesAndPads) {
  const BinaryImage image = randomImage(10, 10, 51);
  // The factors are whole and independent: 35 / 10 gives 3 across and 21 / 10 gives 2 down. The
  // copies fill 30 x 20 pixels, and the 5 columns at the right and the last row take the padding
  // colour.
  const BinaryImage large = upscaleIntegerTimes(image, QSize(35, 21), BLACK);
  ASSERT_EQ(large.size(), QSize(35, 21));
  for (int y = 0; y < 21; ++y) {
    for (int x = 0; x < 35; ++x) {
      const BWColor expected = (x >= 30 || y >= 20) ? BLACK : image.getPixel(x / 3, y / 2);
      ASSERT_EQ(large.getPixel(x, y), expected) << x << "," << y;
    }
  }
  // Runs longer than a word.
  const BinaryImage wide = upscaleIntegerTimes(imageFromRows({"X.X"}), QSize(120, 2), WHITE);
  EXPECT_EQ(wide.countBlackPixels(QRect(0, 0, 40, 2)), 80);
  EXPECT_EQ(wide.countBlackPixels(QRect(40, 0, 40, 2)), 0);
  EXPECT_EQ(wide.countBlackPixels(QRect(80, 0, 40, 2)), 80);

  // A null source leaves no factor to compute, so the whole 5 x 4 result is padding.
  const BinaryImage padding = upscaleIntegerTimes(BinaryImage(), QSize(5, 4), BLACK);
  EXPECT_EQ(padding.countBlackPixels(), 20);
  // A width of 9 is less than the source's 10, which would make the factor zero.
  expectThrowWithText<std::invalid_argument>(
      [&] { upscaleIntegerTimes(image, QSize(9, 10), WHITE); }, "upscaleIntegerTimes: bad dstSize");
}

// dst(x, y) = src(x - shift(y), y), one pixel at a time.
BinaryImage referenceHorizontalShear(const BinaryImage& src, double shear, double origin,
                                     BWColor background) {
  BinaryImage dst(src.size(), background);
  for (int y = 0; y < src.height(); ++y) {
    // The shift is taken at the centre of the row and rounded to the nearest pixel. std::floor
    // matters for negative values: with shear 0.1 and origin 20, row 0 gives 0.5 - 1.95 = -1.45,
    // which floors to -2, while a bare cast would give -1.
    const int shift = int(std::floor(0.5 + shear * (y + 0.5 - origin)));
    for (int x = 0; x < src.width(); ++x) {
      const int from = x - shift;
      // Pixels whose source lies outside the row keep the background that dst was created with.
      if (from >= 0 && from < src.width()) {
        dst.fill(QRect(x, y, 1, 1), src.getPixel(from, y));
      }
    }
  }
  return dst;
}

TEST(Shear, HorizontalMatchesReferenceInPlaceToo) {
  const BinaryImage src = randomImage(90, 40, 61);
  for (double shear : {0.1, -0.25, 1.5, -3.0, 0.02}) {
    for (BWColor background : {WHITE, BLACK}) {
      const BinaryImage expected = referenceHorizontalShear(src, shear, 20, background);
      BinaryImage dst(src.size());
      // Here dst has a size but no stated colour, so the shear has to write the background as well
      // as the moved pixels.
      shearHorizontal(src, dst, shear, 20, background);
      EXPECT_EQ(dst, expected) << shear;
      // Inverting twice gives back the same pixels without a plain copy of src, so the in-place
      // shear works on an image of its own while src serves the next round.
      BinaryImage inPlace = src.inverted().inverted();
      shearHorizontalInPlace(inPlace, shear, 20, background);
      EXPECT_EQ(inPlace, expected) << "in place " << shear;
    }
  }
}

TEST(Shear, VerticalMatchesReference) {
  const BinaryImage src = randomImage(40, 90, 62);
  for (double shear : {0.1, -0.4, 2.5}) {
    BinaryImage dst(src.size());
    shearVertical(src, dst, shear, 20, WHITE);
    BinaryImage expected(src.size(), WHITE);
    for (int x = 0; x < src.width(); ++x) {
      // The same rule as in the horizontal reference with the axes swapped: the shift depends on
      // the column centre. With shear -0.4, column 0 gives 0.5 + 7.8 = 8.3 and moves down by 8.
      const int shift = int(std::floor(0.5 + shear * (x + 0.5 - 20)));
      for (int y = 0; y < src.height(); ++y) {
        const int from = y - shift;
        if (from >= 0 && from < src.height()) {
          expected.fill(QRect(x, y, 1, 1), src.getPixel(x, from));
        }
      }
    }
    EXPECT_EQ(dst, expected) << shear;
  }
}

TEST(Shear, UnchangedShiftGivesSharedCopy) {
  const BinaryImage src = randomImage(50, 20, 63);
  BinaryImage dst(src.size(), WHITE);
  shearHorizontal(src, dst, 0.0, 10, WHITE);
  // A shift of zero in each row lets dst take over the words of src without copying. std::as_const
  // selects the read-only data(), so that the comparison itself does not ask for writable words.
  EXPECT_EQ(std::as_const(dst).data(), src.data());
  BinaryImage vertical(src.size(), WHITE);
  // The outermost columns are 24.5 from the origin and shift by 0.0245 at most, which rounds to
  // zero, so this counts as unchanged too.
  shearVertical(src, vertical, 0.001, 25, WHITE);
  EXPECT_EQ(std::as_const(vertical).data(), src.data());
}

TEST(Shear, BandsBeyondTheImageAreBackground) {
  const BinaryImage src(10, 4, BLACK);
  BinaryImage dst(src.size());
  shearHorizontal(src, dst, 10.0, 0, WHITE);  // rows shift by 5, 15, 25, 35
  // Only the shift of 5 leaves part of a 10 pixel row in view; the larger ones push the row out
  // completely, and it must become background rather than wrap round.
  EXPECT_EQ(rowsOf(dst),
            (std::vector<std::string>{".....XXXXX", "..........", "..........", ".........."}));
}

TEST(Shear, Errors) {
  const BinaryImage src(10, 10, WHITE);
  BinaryImage null;
  BinaryImage other(10, 11, WHITE);
  expectThrowWithText<std::invalid_argument>([&] { shearHorizontal(src, null, 1, 0, WHITE); },
                                             "Can't shear a null image");
  expectThrowWithText<std::invalid_argument>([&] { shearHorizontalInPlace(null, 1, 0, WHITE); },
                                             "Can't shear a null image");
  // The sizes differ here as well, so the null check has to come before the size check.
  expectThrowWithText<std::invalid_argument>([&] { shearVertical(null, other, 1, 0, WHITE); },
                                             "Can't shear a null image");
  expectThrowWithText<std::invalid_argument>([&] { shearHorizontal(src, other, 1, 0, WHITE); },
                                             "Can't shear when dst.size() != src.size()");
  expectThrowWithText<std::invalid_argument>([&] { shearVertical(src, other, 1, 0, WHITE); },
                                             "Can't shear when dst.size() != src.size()");
  EXPECT_EQ(other.countBlackPixels(), 0);
}

}  // namespace
}  // namespace imageproc
