/*
 * Checks how a DespeckleSnapshot shows the specks that despeckling removed. A snapshot is built
 * from a cleaned page, a mask of removed specks, a level and a resolution; visualize() paints the
 * mask and a fading halo in red, and redespeckle() derives a new snapshot for another level. The
 * expected colours are worked out per pixel. The same pages are also run through the 1-bit form, a
 * mask of the wrong size and a cancelled task.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <stdexcept>

#include "StageFixture.h"
#include "core/TaskStatus.h"
#include "imaging/BinaryThreshold.h"
#include "output/DespeckleSnapshot.h"

namespace {

using imageproc::BinaryImage;

QImage whitePage(QSize size) {
  QImage page(size, QImage::Format_RGB32);
  page.fill(Qt::white);
  return page;
}

// Text at 300 dpi with specks scattered between the lines, as despeckling finds them.
QImage speckledPage() {
  QImage page = textPage(QSize(600, 800), 300, 0.0, 8);
  QPainter painter(&page);
  for (int i = 0; i < 40; ++i) {
    // The offsets are fixed arithmetic and not random, so each run sees the same page. They keep
    // the specks between x 40 and 561 and y 60 and 741, inside the 600 x 800 page.
    painter.fillRect(QRect(40 + (i * 97) % 520, 60 + (i * 61) % 680, 2, 2), Qt::black);
  }
  // Painting has to be finished before the image is converted and handed out.
  painter.end();
  return page.convertToFormat(QImage::Format_RGB32);
}

TEST(OutputDespeckleTest, TheHaloFadesWithTheSquaredDistanceToZeroAt45PixelsAt600Dpi) {
  BinaryImage speckles(QSize(200, 100), imageproc::WHITE);
  // Black in the mask marks a removed pixel, so this is a single speck at (50, 50).
  speckles.fill(QRect(50, 50, 1, 1), imageproc::BLACK);
  const output::DespeckleSnapshot snapshot(whitePage(speckles.size()), speckles, 1.0,
                                           Dpi(600, 600));
  const QImage preview = snapshot.visualize().image;
  ASSERT_EQ(preview.size(), speckles.size());
  EXPECT_EQ(preview.pixel(50, 50), 0xFFFF0000u);
  // The speck itself was put back as content before it was painted.
  EXPECT_EQ(snapshot.image().pixel(50, 50), 0xFF000000u);
  // Pixel (80, 50) is 30 px from the speck, 900 squared, against 45 * 45 = 2025. The weight is 0.7
  // - 0.7 * 900 / 2025 = 0.3889, so green and blue fall to int(255 * 0.6111) = 155 while red stays
  // at 255.
  const float w = 0.7f - (0.7f / 2025.0f) * 900.0f;
  EXPECT_NEAR(w, 0.7 - 0.7 * 900 / 2025, 1e-6);
  EXPECT_EQ(qRed(preview.pixel(80, 50)), 255);
  EXPECT_EQ(qGreen(preview.pixel(80, 50)), int(255.0f * (1.0f - w)));
  EXPECT_EQ(qBlue(preview.pixel(80, 50)), int(255.0f * (1.0f - w)));
  // At exactly 45 px the weight has reached zero, and the white page shows through unchanged, both
  // across and down.
  EXPECT_EQ(preview.pixel(95, 50), 0xFFFFFFFFu);
  EXPECT_EQ(preview.pixel(50, 95), 0xFFFFFFFFu);
}

TEST(OutputDespeckleTest, WithNothingRemovedEveryNonBlackPixelIsTintedAFixedThird) {
  QImage page = whitePage(QSize(64, 32));
  page.setPixel(3, 3, 0xFF000000);
  // The mask exists but has no black pixel, so there is no speck to measure a distance from. The
  // tint is then constant: green is int(255 * 0.7) = 178 wherever the page is white.
  const output::DespeckleSnapshot snapshot(page, BinaryImage(page.size(), imageproc::WHITE), 1.0,
                                           Dpi(300, 300));
  const QImage preview = snapshot.visualize().image;
  EXPECT_EQ(preview.pixel(3, 3), 0xFF000000u);
  EXPECT_EQ(qGreen(preview.pixel(40, 20)), int(255.0f * 0.7f));
}

TEST(OutputDespeckleTest, ThePreviewsRedIsExactlyWhatTheLevelRemoves) {
  const QImage page = speckledPage();
  const output::DespeckleSnapshot original(page, BinaryImage(), 0.0, Dpi(300, 300));
  SimpleTaskStatus status;
  const output::DespeckleSnapshot strong = original.redespeckle(3.0, status, nullptr);
  ASSERT_FALSE(strong.speckles().isNull());
  const QImage preview = strong.visualize().image;
  const QImage specks = strong.speckles().toQImage();
  int red = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      const bool speck = specks.pixelIndex(x, y) == 1;
      // The comparison works both ways. A removed pixel must be pure red, and a halo pixel must
      // never reach that exact colour.
      ASSERT_EQ(preview.pixel(x, y) == 0xFFFF0000u, speck) << x << "," << y;
      red += speck;
    }
  }
  // Asks for at least 80 red pixels, as many as 20 of the 40 painted 2 x 2 specks have. Without
  // this the loop would also pass on an empty mask.
  EXPECT_GE(red, 4 * 20);

  // Back to level 0: the page as it was, without red.
  const QImage restored = strong.redespeckle(0.0, status, nullptr).visualize().image;
  EXPECT_EQ(restored, page);
}

// A black-and-white page is kept as its bits; its previews must be those of its 32-bit form.
TEST(OutputDespeckleTest, A1BitPageGivesThePreviewsOfIts32BitForm) {
  const QImage page = speckledPage();
  BinaryImage speckles(page.size(), imageproc::WHITE);
  speckles.fill(QRect(5, 7, 3, 2), imageproc::BLACK);
  // This speck touches the right edge, columns 597 to 599. A row of 600 bits ends inside a 32-bit
  // word, so the last, partly used word is covered.
  speckles.fill(QRect(597, 790, 3, 3), imageproc::BLACK);
  const BinaryImage bits(page, imageproc::BinaryThreshold(128));
  QImage whiteOnIndexOne = bits.inverted().toQImage();
  // Inverted bits with a swapped colour table show the same picture as the plain ones. Code that
  // took index 1 for black without looking at the table would fail here.
  whiteOnIndexOne.setColorTable({0xFF000000, 0xFFFFFFFF});
  SimpleTaskStatus status;
  for (const QImage& mono : {bits.toQImage(), whiteOnIndexOne}) {
    // The null mask stands for a page without any record of removed specks, which is a different
    // case from a mask that is all white.
    for (const BinaryImage& removed : {speckles, BinaryImage()}) {
      const output::DespeckleSnapshot fromBits(mono, removed, 1.0, Dpi(300, 300));
      const output::DespeckleSnapshot fromColour(page, removed, 1.0, Dpi(300, 300));
      EXPECT_EQ(fromBits.image().convertToFormat(QImage::Format_RGB32), fromColour.image());
      EXPECT_EQ(fromBits.visualize().image, fromColour.visualize().image);
      EXPECT_EQ(fromBits.redespeckle(3.0, status, nullptr).visualize().image,
                fromColour.redespeckle(3.0, status, nullptr).visualize().image);
    }
  }
}

TEST(OutputDespeckleTest, SpecklesOfAnotherSizeAreRefused) {
  const QImage page = whitePage(QSize(64, 32));
  // One column too many is enough to be refused, and the check must hold for the colour page as
  // well as for its 1-bit form.
  const BinaryImage wider(QSize(65, 32), imageproc::WHITE);
  EXPECT_THROW(output::DespeckleSnapshot(page, wider, 1.0, Dpi(300, 300)), std::invalid_argument);
  EXPECT_THROW(
      output::DespeckleSnapshot(BinaryImage(page, imageproc::BinaryThreshold(128)).toQImage(),
                                wider, 1.0, Dpi(300, 300)),
      std::invalid_argument);
}

// A task that is cancelled from the start. It throws a runtime_error, which the test can tell
// apart from the invalid_argument used for bad sizes.
class CancelledStatus : public TaskStatus {
 public:
  void cancel() override {}
  bool isCancelled() const override { return true; }
  void throwIfCancelled() const override { throw std::runtime_error("cancelled"); }
};

TEST(OutputDespeckleTest, AnotherLevelStopsWhenCancelledAndTheOwnLevelCostsNothing) {
  const output::DespeckleSnapshot snapshot(speckledPage(), BinaryImage(), 1.0, Dpi(300, 300));
  EXPECT_THROW(snapshot.redespeckle(2.0, CancelledStatus(), nullptr), std::runtime_error);
  // Asking for the level the snapshot already has must return before the status is looked at,
  // otherwise this status would throw.
  EXPECT_EQ(snapshot.redespeckle(1.0, CancelledStatus(), nullptr).level(), 1.0);
}

}  // namespace
