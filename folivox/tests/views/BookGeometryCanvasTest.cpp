/*
 * Exercises the canvas for correcting page corners, edges and picture regions with mouse, wheel
 * and key events on a synthetic photo. Tests mostly give points in photo pixels, onScreen() maps
 * them to the widget, and the mouse events go out in global coordinates. Results are read from the
 * session's handles, the undo and redo depths and the number of change callbacks. The second
 * fixture adds picture mode, where Ctrl+Z and Ctrl+Y work on a history of their own.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <memory>

#include "BookGeometryFixtures.h"
#include "MouseEvents.h"
#include "views/modules/book/BookGeometryCanvas.h"

namespace {

using folivox::testing::detectedPage;
using folivox::testing::detectedSpread;
using folivox::testing::pictureBox;
using PageSplitResult = BookScanService::PageSplitResult;

class BookGeometryCanvasTest : public ::testing::Test {
 protected:
  // Replaces any canvas from before, so a test can start afresh for each case; the other helpers
  // use the canvas made here. The change counter runs on across calls.
  void open(const PageSplitResult& geometry) {
    canvas = std::make_unique<BookGeometryCanvas>(folivox::testing::bookPhoto(geometry), geometry);
    // 40 px larger than the 400 x 300 photo: at zoom 1 the photo is shown at its own size.
    canvas->resize(440, 340);
    canvas->makeCurrentInitial();
    canvas->setChangedCallback([this] { ++changes; });
    canvas->show();
  }
  QPoint global(const QPointF& widgetPoint) const {
    return canvas->mapToGlobal(widgetPoint.toPoint());
  }
  QPointF handle(int index) const { return canvas->session().handles().at(index); }
  // At zoom 1 this adds the 20 px margin: photo point (5, 5) is at widget pixel (25, 25).
  QPointF onScreen(const QPointF& photoPoint) const {
    return canvas->imageTransform().map(photoPoint);
  }
  // A left-button drag in widget pixels with one move on the way.
  void drag(const QPointF& from, const QPointF& to) {
    // On a handle, the two moves cause two change callbacks, but the whole gesture is one undo
    // step.
    folivox::testing::press(canvas.get(), global(from));
    folivox::testing::moveTo(canvas.get(), global((from + to) / 2));
    folivox::testing::moveTo(canvas.get(), global(to));
    folivox::testing::release(canvas.get(), global(to));
  }
  void dragHandle(int index, const QPointF& toPhoto) {
    drag(onScreen(handle(index)), onScreen(toPhoto));
  }
  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(canvas.get(), k, modifiers);
  }
  void wheel(const QPointF& at, int delta) {
    QWheelEvent event(at, canvas->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas.get(), &event);
  }

  std::unique_ptr<BookGeometryCanvas> canvas;
  int changes = 0;
};

TEST_F(BookGeometryCanvasTest, CornerDraggedOutOfThePhotoStaysOnItsBorder) {
  // The photo is 400 x 300, so its last pixel is (399, 299). Pointer (900, 5) maps to photo point
  // (880, -15) and is held at (399, 0).
  const struct {
    int corner;
    QPointF pointer;  // widget pixels, beyond the photo
    QPointF expected;
  } cases[] = {
      {0, {-300, -300}, {0, 0}},
      {1, {900, 5}, {399, 0}},
      {2, {900, 900}, {399, 299}},
      {3, {2, 700}, {0, 299}},
  };
  for (const auto& c : cases) {
    open(detectedSpread());
    drag(onScreen(handle(c.corner)), c.pointer);
    EXPECT_EQ(handle(c.corner), c.expected) << c.corner;
    EXPECT_EQ(canvas->undoDepth(), 1) << c.corner;
  }
}

TEST_F(BookGeometryCanvasTest, HistoryKeepsTheLast32ChangesAndAClickLeavesNoTrace) {
  open(detectedSpread());
  const QPointF start = onScreen(handle(0));
  folivox::testing::press(canvas.get(), global(start));
  folivox::testing::release(canvas.get(), global(start));
  EXPECT_EQ(canvas->undoDepth(), 0);
  EXPECT_EQ(changes, 0);

  QPolygonF afterFirst;
  // 33 drags overflow the 32 steps, so the state before the first drag is lost. Undoing everything
  // ends after drag 1, with the corner at (21, 21), and one redo gives drag 2's (22, 22).
  for (int step = 1; step <= 33; ++step) {
    dragHandle(0, QPointF(20 + step, 20 + step));
    if (step == 1) afterFirst = canvas->session().handles();
  }
  EXPECT_EQ(canvas->undoDepth(), 32);
  for (int i = 0; i < 32; ++i) key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(canvas->undoDepth(), 0);
  EXPECT_EQ(canvas->redoDepth(), 32);
  EXPECT_EQ(canvas->session().handles(), afterFirst);
  key(Qt::Key_Z, Qt::ControlModifier);  // nothing older is left
  EXPECT_EQ(canvas->session().handles(), afterFirst);
  key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(handle(0), QPointF(22, 22));
  EXPECT_EQ(canvas->undoDepth(), 1);
}

TEST_F(BookGeometryCanvasTest, ResetIsOneUndoableStep) {
  open(detectedSpread());
  const QPolygonF initial = canvas->session().handles();
  dragHandle(1, QPointF(360, 40));
  const QPolygonF edited = canvas->session().handles();
  key(Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(canvas->session().handles(), initial);
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(canvas->session().handles(), edited);
  key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(canvas->session().handles(), initial);
  EXPECT_EQ(changes, 5);  // the drag's two moves, reset, undo, redo
}

TEST_F(BookGeometryCanvasTest, DoubleClickStraightensOnlyEdgeSquares) {
  open(detectedSpread());
  // The edge squares follow the dots in the handle list, so the count of dots is the index of the
  // first square: 4 + 9 = 13.
  const int topSquare = canvas->dotHandleCount();  // page 0's top edge
  ASSERT_EQ(topSquare, 4 + 9);
  dragHandle(topSquare, QPointF(110, 50));
  const QPolygonF bent = canvas->session().handles();
  ASSERT_EQ(handle(topSquare), QPointF(110, 50));

  folivox::testing::doubleClick(canvas.get(), global(onScreen(handle(0))));
  folivox::testing::release(canvas.get(), global(onScreen(handle(0))));
  EXPECT_EQ(canvas->session().handles(), bent);
  EXPECT_EQ(canvas->undoDepth(), 1);

  folivox::testing::doubleClick(canvas.get(), global(onScreen(handle(topSquare))));
  // The straight top edge runs at y = 20; the square was bent down to 50. The position is
  // computed, hence the tolerance.
  EXPECT_NEAR(handle(topSquare).y(), 20, 1e-6);
  EXPECT_EQ(canvas->undoDepth(), 2);
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(canvas->session().handles(), bent);
}

TEST_F(BookGeometryCanvasTest, WheelZoomKeepsThePointUnderThePointerAndPanStopsAtTheEdge) {
  open(detectedSpread());
  drag(QPointF(5, 5), QPointF(100, 100));  // middle-free left drag off the handles: no pan
  EXPECT_EQ(canvas->pan(), QPointF());
  // The middle button stays down until the release further below, so the wheel turns in the middle
  // of a pan. A move names no changed button and gives the held one separately.
  folivox::testing::sendMouse(canvas.get(), QEvent::MouseButtonPress, global({220, 170}),
                              Qt::MiddleButton, Qt::MiddleButton);
  folivox::testing::sendMouse(canvas.get(), QEvent::MouseMove, global({300, 250}), Qt::NoButton,
                              Qt::MiddleButton);
  EXPECT_EQ(canvas->pan(), QPointF());  // zoom 1: the photo stays centred

  const QPointF pointer(120, 100);
  const QPointF under = canvas->imageTransform().inverted().map(pointer);
  wheel(pointer, 240);
  // Each unit of delta multiplies the zoom by 1.0015, so 240 gives about 1.43.
  EXPECT_NEAR(canvas->zoom(), std::pow(1.0015, 240), 1e-9);
  const QPointF after = canvas->imageTransform().map(under);
  EXPECT_NEAR(after.x(), pointer.x(), 1e-6);
  EXPECT_NEAR(after.y(), pointer.y(), 1e-6);

  folivox::testing::sendMouse(canvas.get(), QEvent::MouseMove, global({2000, 2000}), Qt::NoButton,
                              Qt::MiddleButton);
  const QRectF shown = canvas->imageRect();
  EXPECT_NEAR(shown.left(), 20, 1e-6);  // the photo's edge at the inner margin
  EXPECT_NEAR(shown.top(), 20, 1e-6);
  folivox::testing::sendMouse(canvas.get(), QEvent::MouseButtonRelease, global({2000, 2000}),
                              Qt::MiddleButton, Qt::NoButton);

  wheel(pointer, 120 * 40);
  EXPECT_EQ(canvas->zoom(), 8.0);
  const int before = changes;
  key(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(canvas->zoom(), 1.0);
  EXPECT_EQ(canvas->pan(), QPointF());
  EXPECT_EQ(canvas->undoDepth(), 0);
  // Resetting the view is reported once but is no undoable edit.
  EXPECT_EQ(changes, before + 1);
}

TEST_F(BookGeometryCanvasTest, PhotoIsDrawnWholeAndZoomedIn) {
  open(detectedSpread());
  const QPoint desk(25, 25);  // photo point (5, 5), outside the pages
  const auto near = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
  };
  QImage shot = canvas->grab().toImage();
  EXPECT_TRUE(near(shot.pixelColor(desk), QColor(90, 70, 50)));
  EXPECT_TRUE(near(shot.pixelColor(10, 10), QColor(35, 38, 43)));  // the margin
  // The zoom is centred on the desk point, so that pixel keeps its colour. Twenty notches would
  // give about 36 and are held at 8.
  wheel(desk, 120 * 20);
  ASSERT_EQ(canvas->zoom(), 8.0);
  // For the last check below, widget pixel (400, 300) is 375 and 275 px from the desk point; at
  // zoom 8 that is about photo point (52, 39), inside a page.
  shot = canvas->grab().toImage();
  EXPECT_TRUE(near(shot.pixelColor(desk), QColor(90, 70, 50)));
  // The page's light paper fills the rest of the view at this zoom.
  EXPECT_GT(shot.pixelColor(400, 300).lightness(), 180);
}

TEST_F(BookGeometryCanvasTest, WithoutAPhotoOnlyTheBackgroundIsShownAndNothingMoves) {
  BookGeometryCanvas empty(QImage(), detectedSpread());
  empty.resize(300, 200);
  const QImage shot = empty.grab().toImage();
  EXPECT_EQ(shot.pixelColor(150, 100), QColor(35, 38, 43));
  EXPECT_TRUE(empty.imageRect().isEmpty());
  QWheelEvent wheelEvent(QPointF(150, 100), empty.mapToGlobal(QPoint(150, 100)), QPoint(),
                         QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&empty, &wheelEvent);
  EXPECT_EQ(empty.zoom(), 1.0);
  const QPolygonF handles = empty.session().handles();
  ASSERT_FALSE(handles.isEmpty());
  // The handles exist even without a photo, so the press lands on one and still must not drag it.
  const QPoint corner = empty.mapToGlobal(empty.imageTransform().map(handles[0]).toPoint());
  folivox::testing::press(&empty, corner);
  folivox::testing::moveTo(&empty, corner + QPoint(30, 30));
  folivox::testing::release(&empty, corner + QPoint(30, 30));
  EXPECT_EQ(empty.session().handles(), handles);
  EXPECT_EQ(empty.undoDepth(), 0);
}

TEST_F(BookGeometryCanvasTest, NearestHandleWinsAndTiesGoToTheLowerIndex) {
  open(detectedPage());
  // Corner 0 at (100, 60); the top square at (200, 60).
  EXPECT_EQ(canvas->handleAt(onScreen({104, 60})), 0);
  EXPECT_EQ(canvas->handleAt(onScreen({100, 60}) + QPointF(14, 0)), -1);
  // With the handles at x 100 and 110, x = 105 is 5 px from both and goes to index 0; x = 106 is 4
  // px from the square and 6 from the corner.
  dragHandle(4, QPointF(110, 60));  // the top square next to the corner
  ASSERT_EQ(handle(4), QPointF(110, 60));
  EXPECT_EQ(canvas->handleAt(onScreen({105, 60})), 0);
  EXPECT_EQ(canvas->handleAt(onScreen({106, 60})), 4);
}

// Picture regions.

class BookPictureRegionTest : public BookGeometryCanvasTest {
 protected:
  // Both lists are set alike, so the canvas starts from an unedited detection and
  // restoreAutomaticPictures() has regions to return to. Picture mode is set last because open()
  // makes a new canvas.
  void openWithPictures(const QList<QPolygonF>& regions) {
    PageSplitResult geometry = detectedSpread();
    geometry.automaticPictureRegions = regions;
    geometry.pictureRegions = regions;
    open(geometry);
    canvas->setPictureMode(true);
  }
  void dragPhoto(const QPointF& from, const QPointF& to) { drag(onScreen(from), onScreen(to)); }
};

TEST_F(BookPictureRegionTest, DrawnRectangleNeedsEightPixelsEachWay) {
  // Starting at (100, 100), the cases are 7 px wide, 7 px high, exactly 8 by 8, and no movement.
  const struct {
    QPointF to;
    bool added;
  } cases[] = {{{107, 150}, false}, {{108, 107}, false}, {{108, 108}, true}, {{100, 100}, false}};
  for (const auto& c : cases) {
    openWithPictures({});
    dragPhoto(QPointF(100, 100), c.to);
    EXPECT_EQ(canvas->pictureRegions().size(), c.added ? 1 : 0) << c.to.x() << "," << c.to.y();
    EXPECT_EQ(canvas->selectedPicture(), c.added ? 0 : -1);
    EXPECT_EQ(canvas->result().pictureRegionsManual, c.added);
  }
}

TEST_F(BookPictureRegionTest, ClickWithoutMovingLeavesNoTrace) {
  openWithPictures({});
  dragPhoto(QPointF(100, 100), QPointF(108, 108));
  ASSERT_EQ(canvas->pictureRegions(), QList<QPolygonF>({pictureBox(100, 100, 8, 8)}));
  const QPoint empty = global(onScreen({300, 200}));
  folivox::testing::press(canvas.get(), empty);
  folivox::testing::release(canvas.get(), empty);
  EXPECT_EQ(canvas->pictureRegions().size(), 1);
  EXPECT_EQ(canvas->selectedPicture(), -1);
  key(Qt::Key_Z, Qt::ControlModifier);  // the drawing was the only step
  EXPECT_TRUE(canvas->pictureRegions().isEmpty());
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(canvas->pictureRegions().isEmpty());
}

TEST_F(BookPictureRegionTest, AtMost64RegionsAndMoreFromTheDetectionBlockConfirmation) {
  QList<QPolygonF> regions;
  // Boxes of 20 px in rows of 13, spaced 28 and 50 px. The last, i = 64, is in column 12 of row 4
  // at (346, 210) and ends at y = 230, so the strip from y = 270 is free for drawing.
  for (int i = 0; i < 65; ++i)
    regions.append(pictureBox(10 + (i % 13) * 28, 10 + (i / 13) * 50, 20, 20));
  openWithPictures(regions.mid(0, 63));
  dragPhoto(QPointF(5, 270), QPointF(60, 290));
  EXPECT_EQ(canvas->pictureRegions().size(), 64);
  dragPhoto(QPointF(70, 270), QPointF(120, 290));
  EXPECT_EQ(canvas->pictureRegions().size(), 64);
  EXPECT_TRUE(canvas->result().valid);

  openWithPictures(regions);
  // Detected regions over the limit are kept, not cut off; the result stays invalid until one is
  // deleted.
  PageSplitResult result = canvas->result();
  EXPECT_FALSE(result.valid);
  EXPECT_EQ(result.message,
            QStringLiteral("图片区域需要位于照片内，四角不能交叉，最多 64 个区域。"));
  dragPhoto(QPointF(20, 20), QPointF(25, 25));  // selects the first region
  key(Qt::Key_Delete);
  EXPECT_EQ(canvas->pictureRegions().size(), 64);
  EXPECT_TRUE(canvas->result().valid);
}

TEST_F(BookPictureRegionTest, GesturesMoveReshapeAndRevertWhatWouldBeInvalid) {
  openWithPictures({pictureBox(50, 50, 100, 100), pictureBox(100, 100, 100, 100)});
  // Both boxes cover 100 to 150, so (120, 120) is in each. The drag also moves the later one by
  // one pixel, to (101, 101).
  dragPhoto(QPointF(120, 120), QPointF(121, 121));  // the overlap: the later region
  EXPECT_EQ(canvas->selectedPicture(), 1);

  // A move of 450 px would leave the photo. The box stops with its right side at 399, so its left
  // is 399 - 100 = 299, and it keeps its size.
  dragPhoto(QPointF(150, 150), QPointF(600, 150));  // towards the right border
  EXPECT_EQ(canvas->pictureRegions()[1].boundingRect(), QRectF(299, 101, 100, 100));

  // The selected region's bottom-right corner across its top-left one.
  const QPointF corner = canvas->pictureRegions()[1][2];
  // The corner at (399, 201) is taken past the opposite one at (299, 101), which would turn the
  // box inside out, so the old shape comes back.
  dragPhoto(corner, QPointF(250, 60));
  EXPECT_EQ(canvas->pictureRegions()[1].boundingRect(), QRectF(299, 101, 100, 100));
  EXPECT_EQ(canvas->pictureRegions()[0], pictureBox(50, 50, 100, 100));
}

TEST_F(BookPictureRegionTest, RegionHistoryIsApartFromThePageGeometry) {
  openWithPictures({pictureBox(50, 50, 60, 60)});
  canvas->setPictureMode(false);
  dragHandle(0, QPointF(30, 30));
  canvas->setPictureMode(true);
  key(Qt::Key_Z, Qt::ControlModifier);  // no region step yet: the corner stays
  EXPECT_EQ(handle(0), QPointF(30, 30));

  dragPhoto(QPointF(80, 80), QPointF(90, 80));
  const QList<QPolygonF> edited = canvas->pictureRegions();
  ASSERT_EQ(edited[0], pictureBox(60, 50, 60, 60));
  // Restoring is a step of the region history, and the step also carries the manual flag: undo
  // sets it again and redo clears it.
  canvas->restoreAutomaticPictures();
  EXPECT_EQ(canvas->pictureRegions()[0], pictureBox(50, 50, 60, 60));
  EXPECT_FALSE(canvas->pictureRegionsManual());
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(canvas->pictureRegions(), edited);
  EXPECT_TRUE(canvas->pictureRegionsManual());
  EXPECT_EQ(handle(0), QPointF(30, 30));
  key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_FALSE(canvas->pictureRegionsManual());
}

}  // namespace
