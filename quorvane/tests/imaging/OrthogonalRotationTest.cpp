/*
 * Checks rotation of binary images by multiples of 90 degrees. Random images are turned and turned
 * back, small drawings fix the direction and the pixel mapping, and further tests cover source
 * rectangles, row padding and refused arguments.
 */
#include <gtest/gtest.h>

#include "TestImages.h"
#include "imaging/OrthogonalRotation.h"

namespace imageproc {
namespace {

using test::expectThrowWithText;
using test::imageFromRows;
using test::randomImage;
using test::rowsOf;

TEST(OrthogonalRotation, QuarterTurnsComposeToIdentity) {
  // The sizes include widths below, above and exactly at multiples of 32, plus single rows and
  // columns. Each quarter turn swaps width and height, so both passes of a size use differently
  // packed rows.
  for (const QSize& size : {QSize(37, 70), QSize(64, 5), QSize(1, 33), QSize(100, 1)}) {
    const BinaryImage image = randomImage(size.width(), size.height(), 31);
    BinaryImage turned = image;
    for (int i = 0; i < 4; ++i) {
      turned = orthogonalRotation(turned, 90);
    }
    EXPECT_EQ(turned, image) << size.width() << "x" << size.height();
    EXPECT_EQ(orthogonalRotation(orthogonalRotation(image, 90), 270), image);
    EXPECT_EQ(orthogonalRotation(orthogonalRotation(image, 90), -90), image);
    EXPECT_EQ(orthogonalRotation(orthogonalRotation(image, 180), -180), image);
  }
}

// Positive angles turn clockwise: at 90 degrees (x, y) moves to (height - 1 - y, x), so (0, 0) in
// this 3x2 image lands at (1, 0). Angles are reduced modulo 360, so 450 acts as 90 and -450 as
// 270.
TEST(OrthogonalRotation, PixelMapping) {
  const BinaryImage image = imageFromRows({"XX.", "..."});
  struct Case {
    int degrees;
    std::vector<std::string> rows;
  } cases[] = {
      {0, {"XX.", "..."}},       {360, {"XX.", "..."}},      {-360, {"XX.", "..."}},
      {90, {".X", ".X", ".."}},  {-270, {".X", ".X", ".."}}, {450, {".X", ".X", ".."}},
      {180, {"...", ".XX"}},     {-180, {"...", ".XX"}},     {270, {"..", "X.", "X."}},
      {-90, {"..", "X.", "X."}}, {-450, {"..", "X.", "X."}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rowsOf(orthogonalRotation(image, c.degrees)), c.rows) << c.degrees;
  }
  // The whole image at 0 degrees is the same data.
  const BinaryImage same = orthogonalRotation(image, 0);
  EXPECT_EQ(same.data(), image.data());
}

TEST(OrthogonalRotation, SourceRectangles) {
  const BinaryImage image = imageFromRows({"....", ".X.X", "...."});
  // One row at 90 degrees: one pixel wide, the row's leftmost pixel on top.
  EXPECT_EQ(rowsOf(orthogonalRotation(image, QRect(1, 1, 3, 1), 90)),
            (std::vector<std::string>{"X", ".", "X"}));
  EXPECT_EQ(rowsOf(orthogonalRotation(image, QRect(1, 1, 2, 2), 0)),
            (std::vector<std::string>{"X.", ".."}));
  // An empty rectangle gives a null image before the angle is looked at, which is why 45 is not
  // refused here.
  EXPECT_TRUE(orthogonalRotation(image, QRect(), 45).isNull());
  EXPECT_TRUE(orthogonalRotation(BinaryImage(), 90).isNull());
}

TEST(OrthogonalRotation, ResultPaddingStaysWhite) {
  const BinaryImage black(3, 40, BLACK);
  const BinaryImage turned = orthogonalRotation(black, 90);
  ASSERT_EQ(turned.size(), QSize(40, 3));
  // A row of 40 pixels takes two 32-bit words. The second holds eight pixels in its top bits, and
  // the other 24 must stay zero even for a black source.
  EXPECT_EQ(turned.data()[1], 0xFF000000u);
}

TEST(OrthogonalRotation, Errors) {
  const BinaryImage image(10, 10, WHITE);
  expectThrowWithText<std::invalid_argument>(
      [&] { orthogonalRotation(image, QRect(0, 0, 11, 10), 90); },
      "orthogonalRotation: invalid srcRect");
  expectThrowWithText<std::invalid_argument>([&] { orthogonalRotation(image, 45); },
                                             "orthogonalRotation: invalid angle");
}

}  // namespace
}  // namespace imageproc
