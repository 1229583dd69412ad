/*
 * Paints the two overlays into transparent images and judges them by the alpha of single pixels.
 * Each test sizes an overlay, switches guide lines or a countdown on or off, calls render() and
 * then counts or probes painted pixels. The expected coordinates follow from the size given to
 * resize(), so changing a size means recomputing them.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "views/modules/document/DocumentOverlay.h"
#include "views/modules/photo/PhotoOverlay.h"

namespace {

// DrawChildren alone leaves out DrawWindowBackground, which render() would otherwise use; a
// palette background would give every pixel alpha and spoil the checks.
QImage render(QWidget& overlay) {
  QImage image(overlay.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  overlay.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

bool painted(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)) > 0; }

// Rows of column x (or columns of row y) that carry paint.
int paintedAlongColumn(const QImage& image, int x) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) count += painted(image, x, y) ? 1 : 0;
  return count;
}

int paintedAlongRow(const QImage& image, int y, int from, int to) {
  int count = 0;
  for (int x = from; x < to; ++x) count += painted(image, x, y) ? 1 : 0;
  return count;
}

TEST(PhotoOverlayTest, GuideLinesAreDashedThirdsWithASolidCentreCross) {
  PhotoOverlay overlay;
  overlay.resize(1280, 720);
  EXPECT_EQ(paintedAlongColumn(render(overlay), 426), 0);  // off at first
  overlay.setGuideLinesVisible(true);
  const QImage image = render(overlay);

  for (int x : {426, 853}) {
    SCOPED_TRACE(x);
    // 1280 / 3 is 426.67 and 2560 / 3 is 853.33, so the paint may fall on either of two
    // neighbouring columns; both are summed.
    const int along = paintedAlongColumn(image, x) + paintedAlongColumn(image, x - 1);
    EXPECT_GT(along, 200);
    EXPECT_LT(paintedAlongColumn(image, x), 700);  // dashed, with gaps
    // Beside the line only the two horizontal thirds cross the column.
    EXPECT_LE(paintedAlongColumn(image, x + 3), 4);
    EXPECT_LE(paintedAlongColumn(image, x - 4), 4);
  }
  for (int y : {240, 480}) {
    SCOPED_TRACE(y);
    const int along = paintedAlongRow(image, y, 0, 1280) + paintedAlongRow(image, y - 1, 0, 1280);
    EXPECT_GT(along, 300);
    EXPECT_LT(paintedAlongRow(image, y, 0, 1280), 1250);
  }
  // The cross: 620 to 660 at y 360, nothing beyond it on that row away from the thirds.
  EXPECT_EQ(paintedAlongRow(image, 360, 622, 659) + paintedAlongRow(image, 359, 622, 659), 74);
  // 615 and 665 lie 5 px outside the ends at 620 and 660. The upright arm is checked the same way:
  // row 345 is on it, row 335 is past its end.
  EXPECT_FALSE(painted(image, 615, 360) || painted(image, 615, 359));
  EXPECT_FALSE(painted(image, 665, 360) || painted(image, 665, 359));
  EXPECT_TRUE(painted(image, 640, 345) || painted(image, 639, 345));
  EXPECT_FALSE(painted(image, 640, 335) || painted(image, 639, 335));
}

TEST(PhotoOverlayTest, TheCountdownDimsTheViewAndCoversTheLines) {
  PhotoOverlay overlay;
  overlay.resize(640, 360);
  overlay.setGuideLinesVisible(true);
  overlay.showCountdown(3);
  const QImage image = render(overlay);
  // (5, 5) is far from the thirds at about 213 and 120, so its alpha comes from the dimming alone.
  EXPECT_EQ(qAlpha(image.pixel(5, 5)), 100);
  // qRgb() has alpha 255, so only fully opaque white counts and the dimmed area adds nothing.
  int white = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) white += image.pixel(x, y) == qRgb(255, 255, 255);
  }
  EXPECT_GT(white, 500);  // the number itself
  overlay.clearCountdown();
  EXPECT_EQ(qAlpha(render(overlay).pixel(5, 5)), 0);
}

TEST(DocumentOverlayTest, ACountdownOfZeroPaintsNothingAndLetsClicksThrough) {
  DocumentOverlay overlay;
  overlay.resize(400, 300);
  EXPECT_TRUE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(qAlpha(render(overlay).pixel(10, 10)), 0);
  overlay.showCountdown(2);
  const QImage image = render(overlay);
  EXPECT_EQ(qAlpha(image.pixel(10, 10)), 100);
  EXPECT_TRUE(painted(image, 200, 150) || painted(image, 190, 140));
  // Zero acts like clearing: the dimming of the countdown from 2 has to go.
  overlay.showCountdown(0);
  EXPECT_EQ(qAlpha(render(overlay).pixel(10, 10)), 0);
}

}  // namespace
