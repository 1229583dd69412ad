/*
 * Tests finding the box of black pixels in an area, the 150-dpi black-and-white page image and the
 * decision whether a page is dark on light. page() draws a synthetic page with text-like bars, and
 * the tests hand over its resolution separately, in an ImageTransformation. Swapping the two grey
 * levels turns the same page into its inverse, which must flip the estimator's answer.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "TestImages.h"
#include "core/DebugImages.h"
#include "core/ImageTransformation.h"
#include "core/TaskStatus.h"
#include "imaging/BinaryContentImage.h"
#include "imaging/BlackOnWhiteEstimator.h"
#include "imaging/Grayscale.h"

namespace imageproc {
namespace {

using test::expectThrowWithText;

// A grey 300-dpi page: `paper` with horizontal bars of `ink` (text lines).
QImage page(int paper, int ink) {
  QImage image(600, 400, QImage::Format_Indexed8);
  image.setColorTable(grayPalette());
  image.fill(paper);
  for (int line = 0; line < 10; ++line) {
    for (int y = 40 + 30 * line; y < 48 + 30 * line; ++y) {
      for (int x = 60; x < 540; ++x) {
        // Each bar is broken into word-like pieces: of every 24 columns 6 keep the paper level and
        // 18 get ink, so x = 72 to 77 stays paper.
        if ((x / 6) % 4 != 0) image.scanLine(y)[x] = uchar(ink);
      }
    }
  }
  return image;
}

TEST(LocateContentTest, BoxOfTheBlackPixelsGrownByOne) {
  BinaryImage image(100, 60, WHITE);
  image.fill(QRect(40, 25, 1, 1), BLACK);
  EXPECT_EQ(locateContentInArea(image, QRect(30, 15, 30, 30)), QRect(39, 24, 3, 3));
  EXPECT_TRUE(locateContentInArea(image, QRect(200, 0, 10, 10)).isNull());
  EXPECT_TRUE(locateContentInArea(image, QRect(0, 0, 10, 10)).isNull());
  EXPECT_TRUE(locateContentInArea(BinaryImage(), QRect(0, 0, 10, 10)).isNull());
  image.fill(QRect(0, 0, 1, 1), BLACK);
  // The grown box is clipped neither to the area nor to the image: a pixel at (0, 0) gives a box
  // that starts at (-1, -1).
  EXPECT_EQ(locateContentInArea(image, QRect(0, 0, 5, 5)), QRect(-1, -1, 3, 3));
}

TEST(BinaryContentImageTest, PageAt150DpiWithTextKept) {
  const QImage gray = page(230, 30);
  const ImageTransformation xform(QRectF(gray.rect()), Dpi(300, 300));
  const BinaryContentImage content(gray, xform, SimpleTaskStatus());
  ASSERT_EQ(content.image().size(), QSize(300, 200));
  // Going from 300 to 150 dpi halves the coordinates; the transform maps page points into the
  // reduced image.
  EXPECT_TRUE(content.transform().map(QPointF(100, 100)) == QPointF(50, 50));
  // The text lines are content at half the page's coordinates; the margins are clean.
  EXPECT_GT(content.image().countBlackPixels(QRect(30, 20, 240, 4)), 500);
  // The first bar starts at row 40, which is row 20 after halving, so the top 15 rows must hold no
  // ink.
  EXPECT_EQ(content.image().countBlackPixels(QRect(0, 0, 300, 15)), 0);
}

TEST(BinaryContentImageTest, EmptyPageGivesNullImageAndIdentity) {
  ImageTransformation xform(QRectF(0, 0, 100, 100), Dpi(300, 300));
  xform.setPageArea(QPolygonF());
  xform.setContentArea(QPolygonF(QRectF(10, 10, 0, 0)));
  const BinaryContentImage content(page(230, 30), xform, SimpleTaskStatus());
  EXPECT_TRUE(content.image().isNull());
  EXPECT_TRUE(content.transform().isIdentity());
  // An empty page area is no error here: detailedTest returns true, while quickTest throws for a
  // cropping area outside the image.
  EXPECT_TRUE(BlackOnWhiteEstimator::detailedTest(page(230, 30), xform, SimpleTaskStatus()));
}

TEST(BlackOnWhiteTest, DarkInkOnLightPaperAndTheReverse) {
  const QImage normal = page(230, 30);
  const QImage inverted = page(30, 230);
  const ImageTransformation xform(QRectF(normal.rect()), Dpi(300, 300));
  const QPolygonF all(QRectF(normal.rect()));
  EXPECT_TRUE(BlackOnWhiteEstimator::quickTest(normal, all));
  EXPECT_FALSE(BlackOnWhiteEstimator::quickTest(inverted, all));
  EXPECT_TRUE(BlackOnWhiteEstimator::isBlackOnWhite(normal, xform, SimpleTaskStatus()));
  DebugImagesImpl dbg;
  EXPECT_FALSE(BlackOnWhiteEstimator::isBlackOnWhite(inverted, xform, SimpleTaskStatus(), &dbg));
  QString label;
  // The labels are expected in this order, which pins the sequence of steps that isBlackOnWhite
  // records for the inverted page.
  dbg.takeNext(&label);
  EXPECT_EQ(label, "bw150");
  dbg.takeNext(&label);
  EXPECT_EQ(label, "content_mask");
}

TEST(BlackOnWhiteTest, BadInputs) {
  expectThrowWithText<std::invalid_argument>(
      [] { BlackOnWhiteEstimator::quickTest(QImage(), QPolygonF(QRectF(0, 0, 5, 5))); },
      "BlackOnWhiteEstimator: image is null.");
  expectThrowWithText<std::invalid_argument>(
      [] { BlackOnWhiteEstimator::quickTest(page(200, 0), QPolygonF(QRectF(-50, -50, 5, 5))); },
      "BlackOnWhiteEstimator: the cropping area is wrong.");
  // With the status cancelled before the call, detailedTest ends in an exception rather than an
  // answer.
  SimpleTaskStatus cancelled;
  cancelled.cancel();
  const QImage gray = page(230, 30);
  expectThrowWithText<std::runtime_error>(
      [&] {
        BlackOnWhiteEstimator::detailedTest(
            gray, ImageTransformation(QRectF(gray.rect()), Dpi(300, 300)), cancelled);
      },
      "Task was cancelled");
}

}  // namespace
}  // namespace imageproc
