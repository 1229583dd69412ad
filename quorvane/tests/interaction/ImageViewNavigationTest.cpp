/*
 * Checks how an image view zooms, pans, repaints and reports to its surroundings. Synthetic mouse,
 * wheel and key events are sent to a shown view, and the outcome is read back from its zoom level
 * and its image-to-widget transform. Other tests chain extra handlers behind the view's root
 * handler, or place the view in a host window whose status widget records what it is told. Delayed
 * work, such as position reports and the exact rescale, needs both elapsed time and a run of the
 * event loop, so those tests sleep and then process events.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <cmath>

#include "HostWindow.h"
#include "TestApplication.h"
#include "ViewInput.h"
#include "core/FindInObjectTree.h"
#include "interaction/BasicImageView.h"
#include "interaction/DragHandler.h"
#include "interaction/DragWatcher.h"
#include "interaction/ImageViewInfoListener.h"
#include "interaction/ZoneModeListener.h"
#include "interaction/ZoomHandler.h"

namespace {

QImage navigationPage(QSize size = QSize(600, 400)) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::gray);
  image.setDotsPerMeterX(11811);  // 300 dpi
  image.setDotsPerMeterY(11811);
  return image;
}

// A view shown at a fixed size, so that its viewport has the size it reports.
struct ShownView {
  explicit ShownView(QSize viewSize = QSize(300, 300), QImage image = navigationPage())
      : view(image) {
    // Showing a widget queues layout and resize events, and processing them here gives the
    // viewport its final size before a test measures it.
    view.resize(viewSize);
    view.show();
    QCoreApplication::processEvents();
  }
  // Where the top left corner of the image lies in the widget, so that differences between two
  // calls measure how far the picture moved.
  QPointF picturePos() const { return view.imageToWidget().map(QPointF(0, 0)); }
  // Members are initialised in the order they are declared, and a QWidget needs an existing
  // application, so app has to stay ahead of view.
  QApplication& app = testApplication();
  BasicImageView view;
};

TEST(ImageViewNavigationTest, AtZoomOneTheDisplayAreaFitsCentred) {
  ShownView shown;
  // The page is wider than it is high and the window is square, so the width decides the fit and
  // the height leaves equal gaps above and below.
  const QRectF picture = shown.view.imageToWidget().mapRect(QRectF(0, 0, 600, 400));
  const QRectF viewport(shown.view.viewport()->rect());
  EXPECT_NEAR(picture.width(), viewport.width(), 1e-6);
  EXPECT_NEAR(picture.center().x(), viewport.center().x(), 1e-6);
  EXPECT_NEAR(picture.center().y(), viewport.center().y(), 1e-6);
  // A picture that fits cannot be dragged without Shift; with it, it moves freely.
  const QPointF before = shown.picturePos();
  view_input::press(shown.view, QPoint(100, 100));
  view_input::move(shown.view, QPoint(130, 90), Qt::LeftButton);
  EXPECT_EQ(shown.picturePos(), before);
  // The move is counted from the previous cursor position, not from the press: from (130, 90) to
  // (160, 80) is 30 right and 10 up. The earlier move without Shift is not made up for.
  view_input::move(shown.view, QPoint(160, 80), Qt::LeftButton, Qt::ShiftModifier);
  view_input::release(shown.view, QPoint(160, 80));
  EXPECT_NEAR((shown.picturePos() - before).x(), 30, 1e-6);
  EXPECT_NEAR((shown.picturePos() - before).y(), -10, 1e-6);
}

TEST(ImageViewNavigationTest, WheelDownAtTheFitPullsADisplacedPictureBackByWholeNotches) {
  // One notch is a delta of 120 and pulls the picture 30 pixels; half a notch does nothing by
  // itself, and two notches pull 60.
  const struct {
    int delta;
    double expectedMove;
  } cases[] = {{-120, 30}, {-60, 0}, {-240, 60}};
  for (const auto& c : cases) {
    // Each case gets a new view, so that part of a notch left from one case cannot count towards
    // the next.
    ShownView shown;
    // Moving the focal point carries the picture 100 pixels to the right, far enough that even the
    // 60 pixel pull does not reach the centre.
    shown.view.setWidgetFocalPoint(shown.view.widgetFocalPoint() + QPointF(100, 0));
    const QPointF before = shown.picturePos();
    view_input::wheel(shown.view, QPoint(150, 150), c.delta);
    EXPECT_DOUBLE_EQ(shown.view.zoomLevel(), 1.0) << c.delta;
    EXPECT_NEAR((before - shown.picturePos()).x(), c.expectedMove, 1e-6) << c.delta;
  }
}

TEST(ImageViewNavigationTest, ThreeNotchesUpKeepThePointUnderTheCursor) {
  ShownView shown;
  const QPoint cursor(200, 120);
  // Half a pixel is added to aim at the centre of the cursor's pixel and not at its corner.
  const QPointF imagePoint = shown.view.widgetToImage().map(QPointF(cursor) + QPointF(0.5, 0.5));
  for (int i = 0; i < 3; ++i) view_input::wheel(shown.view, cursor, 120);
  // A notch multiplies the zoom by 2^(1/4), about 1.19, so three give 2^(3/4), about 1.68.
  EXPECT_NEAR(shown.view.zoomLevel(), std::pow(2.0, 0.75), 1e-9);
  const QPointF after = shown.view.imageToWidget().map(imagePoint);
  EXPECT_NEAR(after.x(), cursor.x() + 0.5, 0.5);
  EXPECT_NEAR(after.y(), cursor.y() + 0.5, 0.5);
}

TEST(ImageViewNavigationTest, ScaledPresentationKeepsAnImagePixelsSizeOnScreen) {
  ShownView shown;
  shown.view.setZoomLevel(3);
  const double before = shown.view.imageToWidget().m11();
  // The image twice as large in virtual space, the display area the same.
  shown.view.updateTransformPreservingScale(ImagePresentation(
      QTransform::fromScale(2, 2), QPolygonF(QRectF(0, 0, 1200, 800)), QRectF(0, 0, 600, 400)));
  // The image covers twice the length in virtual space, so half the zoom, 3 / 2 = 1.5, draws an
  // image pixel at the size it had before.
  EXPECT_NEAR(shown.view.zoomLevel(), 1.5, 1e-9);
  EXPECT_NEAR(shown.view.imageToWidget().m11(), before, 1e-9);
}

TEST(ImageViewNavigationTest, RotatedPresentationKeepsTheCentrePixelCentred) {
  ShownView shown;
  shown.view.setZoomLevel(2);
  const QPointF centre = shown.view.maxViewportRect().center();
  const QPointF imagePoint = shown.view.widgetToImage().map(centre);
  QTransform rotate;
  rotate.rotate(90);
  // The crop area is given in virtual coordinates, so it has to be turned together with the image.
  const QPolygonF crop = rotate.map(QPolygonF(QRectF(0, 0, 600, 400)));
  shown.view.updateTransform(ImagePresentation(rotate, crop));
  const QPointF after = shown.view.imageToWidget().map(imagePoint);
  EXPECT_NEAR(after.x(), centre.x(), 1e-6);
  EXPECT_NEAR(after.y(), centre.y(), 1e-6);
}

TEST(ImageViewNavigationTest, MarginsLargerThanTheViewportLeaveAPointAtItsCentre) {
  testApplication();
  BasicImageView view(navigationPage(), ImageOrPixmap(), Margins(400, 400, 400, 400));
  view.resize(200, 100);
  view.show();
  QCoreApplication::processEvents();
  const QRectF rect = view.maxViewportRect();
  // Margins that leave no room must give a size of exactly zero, not a negative one.
  EXPECT_TRUE(rect.size().isNull());
  EXPECT_EQ(rect.center(), QRectF(QPointF(0, 0), QSizeF(view.maximumViewportSize())).center());
}

TEST(ImageViewNavigationTest, DragsAreSignificantByTimeAndDistance) {
  // Distance alone is enough at 12 pixels, and 8 pixels count after 200 ms. Three pixels are too
  // few at once and still too few after 100 ms.
  const struct {
    int msec;
    int pixels;
    bool significant;
  } cases[] = {{200, 8, true}, {0, 12, true}, {100, 3, false}, {0, 3, false}};
  for (const auto& c : cases) {
    ShownView shown;
    DragHandler drag(shown.view);
    DragWatcher watcher(drag);
    // The watcher follows the drag handler, which follows the view's root, so a single event
    // passes through both. They are declared after the view and therefore destroyed before it.
    shown.view.rootInteractionHandler().makeFirstFollower(drag);
    drag.makeFirstFollower(watcher);
    view_input::press(shown.view, QPoint(50, 50));
    QThread::msleep(c.msec);
    view_input::move(shown.view, QPoint(50 + c.pixels, 50), Qt::LeftButton);
    // Read while the button is still down, since the question is about the drag in progress.
    EXPECT_EQ(watcher.significantDrag(), c.significant) << c.msec << " ms " << c.pixels << " px";
    view_input::release(shown.view, QPoint(50 + c.pixels, 50));
  }
}

TEST(ImageViewNavigationTest, MinusAtTheFitPullsADisplacedPicture20Pixels) {
  ShownView shown;
  ZoomHandler zoom(shown.view);
  shown.view.setWidgetFocalPoint(shown.view.widgetFocalPoint() + QPointF(100, 0));
  const QPointF before = shown.picturePos();
  // The pull grows with the logarithm of the factor: the wheel's quarter of a doubling gives 30
  // pixels, so a sixth gives 20.
  zoom.zoom(std::pow(2.0, -1.0 / 6));
  EXPECT_NEAR((before - shown.picturePos()).x(), 20, 1e-6);
  EXPECT_DOUBLE_EQ(shown.view.zoomLevel(), 1.0);
}

// Holds the capture as another handler's drag would.
class ImageViewCapturingHandler : public InteractionHandler {
 public:
  InteractionCaptor captor;

 protected:
  void onMousePress(QMouseEvent*, InteractionState& interaction) override {
    // Nothing in this class gives the capture back, so it still holds during the moves and wheel
    // turns that follow the press.
    interaction.capture(captor);
  }
};

TEST(ImageViewNavigationTest, WhileAnotherHandlerHoldsTheCaptureNeitherPanNorZoomStarts) {
  ShownView shown(QSize(300, 300));
  shown.view.setZoomLevel(3);
  ImageViewCapturingHandler capturing;
  // As first follower of the root this handler sees the press and takes the capture; the view's
  // own pan and zoom must then leave the later events alone.
  shown.view.rootInteractionHandler().makeFirstFollower(capturing);
  const QPointF before = shown.picturePos();
  view_input::press(shown.view, QPoint(100, 100));
  view_input::move(shown.view, QPoint(150, 120), Qt::LeftButton);
  view_input::wheel(shown.view, QPoint(150, 120), 120);
  EXPECT_EQ(shown.picturePos(), before);
  EXPECT_DOUBLE_EQ(shown.view.zoomLevel(), 3.0);
}

TEST(ImageViewNavigationTest, AZoomedPictureStopsAtItsEdgesWhenDragged) {
  ShownView shown(QSize(300, 300));
  shown.view.setZoomLevel(2);
  view_input::press(shown.view, QPoint(100, 100));
  // At zoom 2 about half a viewport of picture, some 150 pixels, is hidden on the left, so a drag
  // of 900 pixels goes far past the edge.
  view_input::move(shown.view, QPoint(1000, 100), Qt::LeftButton);
  view_input::release(shown.view, QPoint(1000, 100));
  // The left edge of the picture reaches the viewport's left edge and no further.
  EXPECT_NEAR(shown.picturePos().x(), shown.view.maxViewportRect().left(), 1e-6);
}

TEST(ImageViewNavigationTest, UnacceptedKeysReachTheParentWidget) {
  testApplication();
  struct KeyCatcher : QWidget {
    void keyPressEvent(QKeyEvent* event) override {
      keys.push_back(event->key());
      event->accept();
    }
    std::vector<int> keys;
  } parent;
  auto* view = new BasicImageView(navigationPage());
  view->setParent(&parent);
  // The key goes to the viewport and has to travel up through the view; exactly one recorded key
  // shows that it arrived once.
  QTest::keyClick(view->viewport(), Qt::Key_A);
  EXPECT_EQ(parent.keys, std::vector<int>{Qt::Key_A});
}

TEST(ImageViewNavigationTest, LeavingTheViewReportsTheOrigin) {
  testApplication();
  HostWindow host;
  host.resize(400, 400);
  auto* view = new BasicImageView(navigationPage());
  host.showImageView(view, FilterUiInterface::TRANSFER_OWNERSHIP);
  host.show();
  QCoreApplication::processEvents();
  view_input::move(*view, QPoint(120, 150));
  // The position is reported with a delay. Sleeping lets the time pass but runs no timers, so the
  // report arrives in the processEvents call that follows.
  QThread::msleep(200);
  QCoreApplication::processEvents();
  // Without this check the final one could pass on a position that had never been set.
  EXPECT_NE(host.status->mousePos, QPointF(0, 0));
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(view, &leave);
  QThread::msleep(200);
  QCoreApplication::processEvents();
  EXPECT_EQ(host.status->mousePos, QPointF(0, 0));
}

// The exact rescale goes through the shared executor; its result comes back as an event.
bool waitForHqPixmap(ImageViewBase& view, int msec) {
  QElapsedTimer timer;
  timer.start();
  // processEvents returns early when nothing is pending, so the loop keeps polling and ends as
  // soon as the pixmap is valid. False means that msec passed without one.
  while (timer.elapsed() < msec) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (view.validateHqPixmap()) return true;
  }
  return false;
}

TEST(ImageViewNavigationTest, ExactRescaleIsDrawnOnlyForTheTransformItWasMadeFor) {
  {
    ShownView still;
    // Painting is what sets off the exact rescale, so the view is grabbed before waiting for the
    // result.
    still.view.grab();
    EXPECT_TRUE(waitForHqPixmap(still.view, 3000));
  }
  ShownView zoomed;
  zoomed.view.grab();
  // Starts the rescale at once instead of after the usual pause. It has to come before the zoom
  // changes, so that its result belongs to the old transform.
  QMetaObject::invokeMethod(&zoomed.view, "initiateBuildingHqVersion");
  zoomed.view.setZoomLevel(2);
  // The stale result arrives but is never valid; a new one comes 150 ms after the last paint.
  QThread::msleep(100);
  QCoreApplication::processEvents();
  // Only 100 ms have passed, less than the pause before a new rescale, so a valid pixmap here
  // could only be the stale one.
  EXPECT_FALSE(zoomed.view.validateHqPixmap());
  zoomed.view.grab();
  EXPECT_TRUE(waitForHqPixmap(zoomed.view, 3000));
}

TEST(ImageViewNavigationTest, AShownViewTellsItsListenerDpiSizeAndPositionInOrder) {
  testApplication();
  HostWindow host;
  host.resize(400, 400);
  auto* view = new BasicImageView(navigationPage());
  host.showImageView(view, FilterUiInterface::TRANSFER_OWNERSHIP);
  host.show();
  QCoreApplication::processEvents();
  // The log keeps the order of the calls: resolution and size come before the first position.
  EXPECT_EQ(host.status->log, QStringList({"dpi", "size", "pos"}));
  EXPECT_EQ(host.status->dpi, Dpi(300, 300));
  EXPECT_EQ(host.status->physSize, QSizeF(600, 400));
  view->hide();
  view->show();
  // The log is never reset, so the first three entries remain. Hiding adds the clear, and showing
  // again repeats the whole sequence without the event loop having to run.
  EXPECT_EQ(host.status->log, QStringList({"dpi", "size", "pos", "clear", "dpi", "size", "pos"}));
}

TEST(ImageViewNavigationTest, ListenersAreFoundDepthFirst) {
  testApplication();
  QWidget root;
  auto* branch = new QWidget(&root);
  auto* first = new HostStatusWidget(branch);
  new HostStatusWidget(&root);
  QWidget empty;
  // The listener inside branch lies deeper than the one placed directly under root, yet it is
  // expected because branch is searched to its end first. The cast gives the address of the
  // interface part, which can differ from that of the widget.
  EXPECT_EQ(findInObjectTree<ImageViewInfoListener>(&root),
            static_cast<ImageViewInfoListener*>(first));
  EXPECT_EQ(findInObjectTree<ZoneModeListener>(&root), static_cast<ZoneModeListener*>(first));
  // The search includes the object it starts from, and starting from null finds nothing.
  EXPECT_EQ(findInObjectTree<ZoneModeListener>(first), static_cast<ZoneModeListener*>(first));
  EXPECT_EQ(findInObjectTree<ImageViewInfoListener>(&empty), nullptr);
  EXPECT_EQ(findInObjectTree<ZoneModeListener>(nullptr), nullptr);
}

}  // namespace
