/*
 * Checks how an overlay follows a preview widget and how the arrow widget draws its pointer and
 * holds its content. The overlay is bound, rebound and finally left without a preview, with
 * repaints counted after the event loop has run. The arrow is painted into a transparent image and
 * probed at single pixels, so its tests need no visible window.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>

#include "views/shared/ArrowWidget.h"
#include "views/shared/BaseOverlayWidget.h"
#include "views/shared/SharedPreviewWidget.h"

namespace {

// Counts the repaints an overlay receives.
class CountingOverlay : public BaseOverlayWidget {
 public:
  int paints = 0;

 protected:
  void paintOverlay(QPainter&) override { ++paints; }
};

QImage testFrame(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::gray);
  return image;
}

TEST(BaseOverlayWidget, FollowsOneBoundPreviewAndForgetsItWhenDestroyed) {
  // On the heap because the test deletes it while the overlay is still bound to it.
  auto* preview = new SharedPreviewWidget;
  preview->resize(800, 600);
  preview->show();
  preview->onFrameReceived(testFrame(4000, 3000));
  CountingOverlay overlay;
  overlay.resize(800, 600);
  overlay.setPreviewWidget(preview);
  overlay.setPreviewWidget(preview);                                    // no second connection
  const QRectF mapped = overlay.mapImageRect(QRectF(0, 0, 1000, 500));  // fit 0.2, centred
  EXPECT_NEAR(mapped.left(), 0, 1e-3);
  EXPECT_NEAR(mapped.top(), 0, 1e-3);
  EXPECT_NEAR(mapped.width(), 200, 1e-3);
  EXPECT_NEAR(mapped.height(), 100, 1e-3);
  overlay.show();
  // Handles the paints caused by show() first, so that the count taken next contains only what the
  // zoom adds.
  QCoreApplication::processEvents();
  const int before = overlay.paints;
  preview->setZoom(1.0f);
  QCoreApplication::processEvents();
  EXPECT_EQ(overlay.paints, before + 1);

  SharedPreviewWidget other;
  overlay.setPreviewWidget(&other);
  QCoreApplication::processEvents();
  const int afterSwitch = overlay.paints;
  preview->setZoom(2.0f);
  QCoreApplication::processEvents();
  EXPECT_EQ(overlay.paints, afterSwitch);  // the old preview's connection is gone

  overlay.setPreviewWidget(preview);
  delete preview;
  // The overlay must drop its pointer when the preview dies. With none bound, mapImageRect() hands
  // the rectangle back unchanged.
  EXPECT_EQ(overlay.previewWidget(), nullptr);
  EXPECT_EQ(overlay.mapImageRect(QRectF(1, 2, 3, 4)), QRectF(1, 2, 3, 4));
}

// Background drawing is left out, so any alpha comes from the arrow's own painting or its
// children.
QImage rendered(ArrowWidget& arrow) {
  QImage image(arrow.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  arrow.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

TEST(ArrowWidget, PointerSitsOnTheChosenSide) {
  struct Case {
    // 1 is top, 2 right, 3 bottom and 4 left, as the probe points show; 0 and 5 draw no pointer.
    int direction;
    QPoint insidePointer;  // just inside the pointer's tip
  };
  // Pointer base at offset 50, 20 wide, 10 high; widget 360 x 200.
  const Case cases[] = {{1, {60, 17}}, {2, {347, 60}}, {3, {60, 193}}, {4, {13, 60}}};
  // The 60 in each point is the offset 50 plus half the base width of 20, the line on which the
  // tip lies. On the sides, 13 and 347 are mirror images, since 360 - 13 = 347.
  for (const Case& c : cases) {
    ArrowWidget arrow;
    arrow.setDirection(c.direction);
    const QImage image = rendered(arrow);
    EXPECT_GT(qAlpha(image.pixel(c.insidePointer)), 0) << c.direction;
    EXPECT_GT(qAlpha(image.pixel(180, 110)), 0) << c.direction;  // the card
    EXPECT_EQ(qAlpha(image.pixel(180, 199)), 0) << c.direction;  // below the card
  }
  for (const int direction : {0, 5}) {
    ArrowWidget arrow;
    arrow.setDirection(direction);
    const QImage image = rendered(arrow);
    for (const Case& c : cases) EXPECT_EQ(qAlpha(image.pixel(c.insidePointer)), 0) << direction;
  }
  ArrowWidget bottom;
  bottom.setDirection(3);
  const QImage image = rendered(bottom);
  for (int y = 0; y < 10; ++y) EXPECT_EQ(qAlpha(image.pixel(60, y)), 0) << y;  // the top band
  EXPECT_EQ(qAlpha(image.pixel(60, 196)), 0);  // the tip is 5 px above the bottom edge
}

TEST(ArrowWidget, ContentFillsTheCard) {
  ArrowWidget arrow;
  auto* content = new QLabel("guide");
  arrow.setContentWidget(content);
  EXPECT_EQ(arrow.size(), QSize(360, 200));
  EXPECT_EQ(content->minimumSize(), QSize(330, 160));
  // Equal minimum and maximum fix the content at 330 x 160, which leaves 30 px of the width and 40
  // px of the height around it.
  EXPECT_EQ(content->maximumSize(), QSize(330, 160));
  // Taking over as parent also makes the arrow responsible for deleting the label.
  EXPECT_EQ(content->parentWidget(), &arrow);
}

}  // namespace
