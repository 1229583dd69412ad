/*
 * Sends synthesized wheel, mouse and key events to an image preview window and checks its zoom,
 * pan offset, minimap and detail tile. Expected positions rest on one mapping: a window point is
 * the pan offset plus the zoom times the point on the displayed pixmap. Events are delivered
 * synchronously, so state is read as soon as a helper returns, while tile counts are read after
 * grab(), which forces a paint. The fixture holds its window in a guarded pointer because the
 * window can delete itself on closing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWheelEvent>
#include <cmath>
#include <cstring>

#include "utils/PageImageKinds.h"
#include "viewmodels/TestImages.h"
#include "views/ThemeManager.h"
#include "views/shared/ImagePreviewWindow.h"

namespace {

using folivox::testing::solidImage;

// The delta goes in as the vertical angle, where 120 is one wheel notch; the pixel delta stays
// empty.
void wheel(QWidget& window, const QPointF& at, int delta) {
  QWheelEvent event(at, window.mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&window, &event);
}

// The left button is named as the cause of each event, while `buttons` is the state after it: held
// for a press or a drag, none for a release or a plain move.
void mouse(QWidget& window, QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, window.mapToGlobal(at.toPoint()), Qt::LeftButton, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(&window, &event);
}

// A black-and-white book page marked as such: its left half black, its right half white.
QImage taggedPage(int width, int height) {
  // One bit per pixel, eight pixels to a byte: bit 0 picks black and bit 1 white from the colour
  // table, so fill(1) makes the page white first.
  QImage page(width, height, QImage::Format_Mono);
  page.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  page.fill(1);
  // width / 16 bytes hold width / 2 pixels: for 2048 that clears 128 bytes, or 1024 black pixels.
  // The halves are exact only when the width is a multiple of 16.
  for (int y = 0; y < height; ++y) std::memset(page.scanLine(y), 0, width / 16);
  // This text entry is what makes the window show a reduced pixmap and keep the full image;
  // solidImage() pages lack it and are shown at full size.
  page.setText(QString::fromLatin1(BinaryImageEncoding::kNativeBilevel8Key), "1");
  return page;
}

QSize workArea() { return QGuiApplication::primaryScreen()->availableGeometry().size(); }

TEST(ImagePreviewWindowTitle, NumberAndNameOrEitherAlone) {
  // The index counts from zero and the title from one, so 2 reads "3"; a negative index drops the
  // number, and the dash needs both parts.
  EXPECT_EQ(ImagePreviewWindow::titleFor(2, "scan.jpg"), "3 - scan.jpg");
  EXPECT_EQ(ImagePreviewWindow::titleFor(2, ""), "3");
  EXPECT_EQ(ImagePreviewWindow::titleFor(-1, "scan.jpg"), "scan.jpg");
  EXPECT_EQ(ImagePreviewWindow::titleFor(-1, ""), "");
}

TEST(ImagePreviewWindowFit, LargeImagesFitTheWorkAreaAndSmallOnesStayAtOne) {
  // The smaller ratio wins: 1920 / 6000 = 0.32 and 1040 / 4000 = 0.26, so 0.26.
  EXPECT_DOUBLE_EQ(ImagePreviewWindow::fitZoom({1920, 1040}, {6000, 4000}), 0.26);
  // Both ratios are above 1 here (4.8 and about 3.47), and the result is capped at 1 so that small
  // images are not enlarged.
  EXPECT_DOUBLE_EQ(ImagePreviewWindow::fitZoom({1920, 1040}, {400, 300}), 1.0);
  // The width alone limits this one: 1920 / 3840 = 0.5 against 1040 / 1000 = 1.04.
  EXPECT_DOUBLE_EQ(ImagePreviewWindow::fitZoom({1920, 1040}, {3840, 1000}), 0.5);
}

class ImagePreviewWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ThemeManager::instance()->setTheme(ThemeManager::Light); }
  // If the window has already deleted itself the pointer reads null, and deleting null does
  // nothing.
  void TearDown() override { delete window.data(); }
  // Meant for one call per test: the pointer is overwritten without deleting a window it held
  // before.
  ImagePreviewWindow& open(const QImage& image, int index = 2,
                           const QString& name = QStringLiteral("scan.jpg")) {
    window = new ImagePreviewWindow;
    window->showImage(image, index, name);
    return *window;
  }
  QPointer<ImagePreviewWindow> window;
};

TEST_F(ImagePreviewWindowTest, OpensOverTheWorkAreaFittedAndCentred) {
  ImagePreviewWindow& w = open(solidImage(400, 300));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.size(), workArea());
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(w.windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(w.title(), "3 - scan.jpg");
  EXPECT_DOUBLE_EQ(w.zoom(), ImagePreviewWindow::fitZoom(workArea(), {400, 300}));
  // Maps the pixmap's middle (200, 150) into the window. At zoom 1 in a window 1920 wide, the pan
  // offset's x would be 760, as 760 + 200 = 960.
  const QPointF centre = w.panOffset() + QPointF(200, 150) * w.zoom();
  EXPECT_DOUBLE_EQ(centre.x(), w.width() / 2.0);
  EXPECT_DOUBLE_EQ(centre.y(), w.height() / 2.0);
  EXPECT_TRUE(w.fullImage().isNull());
  // The map keeps the image's shape: 400 x 300 scaled to 160 wide is 120 high.
  EXPECT_EQ(w.minimapPixmap().size(), QSize(160, 120));
  EXPECT_EQ(w.closeButton()->objectName(), "titleCloseBtn");
  // Starting 46 from the right edge with a width of 44 leaves a gap of 2 pixels.
  EXPECT_EQ(w.closeButton()->geometry(), QRect(w.width() - 46, 4, 44, 28));
}

TEST_F(ImagePreviewWindowTest, ANullImageOpensNothing) {
  window = new ImagePreviewWindow;
  window->showImage(QImage(), 0, "x.jpg");
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(window->displayPixmap().isNull());
}

TEST_F(ImagePreviewWindowTest, WheelNotchesZoomAroundTheCursorWithinLimits) {
  ImagePreviewWindow& w = open(solidImage(100, 80));
  ASSERT_DOUBLE_EQ(w.zoom(), 1.0);
  const QPointF cursor(130, 90);
  // The mapping solved for the image point under the cursor; zooming has to change the pan offset
  // along with the zoom to keep this point in place.
  const QPointF under = (cursor - w.panOffset()) / w.zoom();
  for (int i = 0; i < 10; ++i) wheel(w, cursor, 120);
  EXPECT_NEAR(w.zoom(), std::pow(1.15, 10), 1e-9);
  EXPECT_NEAR(w.zoom(), 4.05, 0.01);
  const QPointF still = (cursor - w.panOffset()) / w.zoom();
  EXPECT_NEAR(still.x(), under.x(), 1e-9);
  EXPECT_NEAR(still.y(), under.y(), 1e-9);
  // From about 4.05, twelve more notches would pass 20, so the remaining ones test that the zoom
  // stays at the limit.
  for (int i = 0; i < 40; ++i) wheel(w, cursor, 120);
  EXPECT_DOUBLE_EQ(w.zoom(), 20.0);
  // The limits 20 and 0.05 are a factor of 400 apart, which 80 events are enough to cross.
  for (int i = 0; i < 80; ++i) wheel(w, cursor, 0);  // no vertical delta zooms out
  EXPECT_DOUBLE_EQ(w.zoom(), 0.05);
}

TEST_F(ImagePreviewWindowTest, DraggingMovesTheImageAndTheMinimapFrameFollows) {
  ImagePreviewWindow& w = open(solidImage(400, 300));
  for (int i = 0; i < 5; ++i) wheel(w, QPointF(w.width() / 2.0, w.height() / 2.0), 120);
  const QPointF start = w.panOffset();
  const QRectF frameBefore = w.minimapFrame();
  mouse(w, QEvent::MouseButtonPress, QPointF(100, 100), Qt::LeftButton);
  mouse(w, QEvent::MouseMove, QPointF(140, 70), Qt::LeftButton);
  // The offset moves by the pointer's own travel, not scaled by the zoom: 140 - 100 = 40 and 70 -
  // 100 = -30.
  EXPECT_EQ(w.panOffset(), start + QPointF(40, -30));
  mouse(w, QEvent::MouseButtonRelease, QPointF(140, 70), Qt::NoButton);
  // A move after the release, with no button held, must leave the image where it was dropped.
  mouse(w, QEvent::MouseMove, QPointF(400, 400), Qt::NoButton);
  EXPECT_EQ(w.panOffset(), start + QPointF(40, -30));
  // Dragged right, the visible part moves left on the minimap; the frame never leaves the map.
  EXPECT_LT(w.minimapFrame().x(), frameBefore.x() + 1e-9);
  EXPECT_TRUE(QRectF(w.minimapRect()).contains(w.minimapFrame()));
  mouse(w, QEvent::MouseButtonPress, QPointF(0, 0), Qt::LeftButton);
  mouse(w, QEvent::MouseMove, QPointF(5000, 5000), Qt::LeftButton);  // far outside: clipped
  // With the image dragged out of view there may be nothing left to frame, so an invalid rectangle
  // is accepted as well as one inside the map.
  EXPECT_TRUE(QRectF(w.minimapRect()).contains(w.minimapFrame()) || !w.minimapFrame().isValid());
}

TEST_F(ImagePreviewWindowTest, EscapeClosesAndDeletesTheWindow) {
  open(solidImage(40, 30));
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(window.data(), &escape);
  // No event loop runs in the test body, so the pending deferred deletion has to be delivered by
  // hand before the pointer can turn null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

TEST_F(ImagePreviewWindowTest, AReducedPageKeepsItsFullImageForDetailFromZoomTwo) {
  const QImage page = taggedPage(1600, 1200);
  ImagePreviewWindow& w = open(page);
  // The pixmap is an eighth of the page each way: 1600 / 8 = 200 and 1200 / 8 = 150.
  EXPECT_EQ(w.displayPixmap().size(), QSize(200, 150));
  EXPECT_EQ(w.fullImage().size(), QSize(1600, 1200));
  // An untagged image of the same size is shown as it is.
  ImagePreviewWindow plain;
  plain.showImage(solidImage(1600, 1200), 0, "p.jpg");
  EXPECT_TRUE(plain.fullImage().isNull());
  EXPECT_EQ(plain.displayPixmap().size(), QSize(1600, 1200));
}

TEST_F(ImagePreviewWindowTest, DetailIsScaledOncePerZoomAndReusedWhileDragging) {
  ImagePreviewWindow& w = open(taggedPage(8192, 4096));  // 1024 x 512 on screen at zoom 1
  const QPointF middle(w.width() / 2.0, w.height() / 2.0);
  while (w.zoom() < 2.0) wheel(w, middle, 120);
  w.grab();
  EXPECT_EQ(w.detailTile().builds(), 1);
  mouse(w, QEvent::MouseButtonPress, middle, Qt::LeftButton);
  // The drag ends 10 pixels right and 5 down (step / 2 is an integer division), well inside the
  // tile's margin, so each repaint must reuse the tile.
  for (int step = 1; step <= 10; ++step) {
    mouse(w, QEvent::MouseMove, middle + QPointF(step, step / 2), Qt::LeftButton);
    w.grab();
  }
  EXPECT_EQ(w.detailTile().builds(), 1);
  // Far enough for the view to leave the tile (half a window beyond the view): one new tile.
  mouse(w, QEvent::MouseMove, middle + QPointF(-1.5 * w.width(), 0), Qt::LeftButton);
  // A drag of one and a half window widths goes past the half-window margin, so this paint has to
  // build a tile for the new place.
  w.grab();
  EXPECT_EQ(w.detailTile().builds(), 2);
  EXPECT_TRUE(w.detailTile().area().intersects(w.visibleRect()));
  mouse(w, QEvent::MouseButtonRelease, middle, Qt::NoButton);
  wheel(w, middle, 120);  // a new zoom: a new tile
  w.grab();
  EXPECT_EQ(w.detailTile().builds(), 3);
}

TEST_F(ImagePreviewWindowTest, DetailShowsTheFullImageAtItsPlace) {
  ImagePreviewWindow& w = open(taggedPage(2048, 1024));  // 256 x 128 on screen at zoom 1
  const QPointF middle(w.width() / 2.0, w.height() / 2.0);
  while (w.zoom() < 2.0) wheel(w, middle, 120);
  const QImage shot = w.grab().toImage();
  // Window points over the page's black left and white right half (away from the edge).
  const QPointF left = w.panOffset() + w.zoom() * QPointF(64, 64);
  // On the 256 wide pixmap the colours meet at x = 128, so 64 and 192 each lie 64 pixels from the
  // edge, clear of any smoothing there.
  const QPointF right = w.panOffset() + w.zoom() * QPointF(192, 100);
  // The pixels can only be read if both points fall inside the grabbed window, which depends on
  // the screen's size.
  ASSERT_TRUE(shot.rect().contains(left.toPoint()));
  ASSERT_TRUE(shot.rect().contains(right.toPoint()));
  EXPECT_EQ(QColor(shot.pixel(left.toPoint())), QColor(Qt::black));
  EXPECT_EQ(QColor(shot.pixel(right.toPoint())), QColor(Qt::white));
  // Below zoom 2 the reduced pixmap is shown and no tile is made.
  ImagePreviewWindow reduced;
  // A fresh window opens at the fit zoom, which is at most 1 and so below the threshold of 2.
  reduced.showImage(taggedPage(2048, 1024), 0, "p.png");
  reduced.grab();
  EXPECT_EQ(reduced.detailTile().builds(), 0);
}

}  // namespace
