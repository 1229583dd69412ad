/*
 * These tests send synthetic mouse, wheel and key events to a drawing view laid over a preview,
 * then inspect the scene items, the history, the signals and the rendered images. Drawing runs
 * from a press through moves to a release, which leaves one history record. Undo and redo switch
 * the visibility of items, while clearing removes them along with the history. The view takes its
 * scene size and its matrix from the preview, so strokes are kept in frame pixels whatever the
 * zoom.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <cmath>

#include "views/modules/whiteboard/WhiteboardView.h"
#include "views/shared/SharedPreviewWidget.h"

namespace {

class WhiteboardViewTest : public ::testing::Test {
 protected:
  // The view lies over a preview showing a 200 x 100 frame at its own size, as the main
  // window lays it.
  void SetUp() override {
    // Widget and frame have the same size, so the preview's matrix is the identity and one set of
    // numbers serves as both widget and frame coordinates.
    preview.resize(200, 100);
    preview.show();  // a hidden widget gets its size only when shown
    QImage frame(200, 100, QImage::Format_RGB32);
    frame.fill(Qt::white);
    preview.onFrameReceived(frame);
    view.setGeometry(preview.rect());
    view.setPreviewWidget(&preview);
    view.setPenColor(Qt::blue);
  }

  // `button` is the one that caused the event and `buttons` are those held afterwards. A move
  // therefore passes NoButton with the held button, and a release passes its button with NoButton
  // held. Events go to the viewport, which is where a graphics view receives its mouse input.
  void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, view.viewport()->mapToGlobal(at.toPoint()), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
  }
  // A whole left-button gesture with one stop halfway. Equal end points make it a click whose
  // moves cover no distance.
  void drag(AnnotationTool tool, QPointF from, QPointF to) {
    view.setTool(tool);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  }
  // Undone and erased items stay in the scene, so counting the items alone would not show the
  // effect of the history.
  int visibleItems() {
    int count = 0;
    for (QGraphicsItem* item : view.annotationScene()->items()) count += item->isVisible();
    return count;
  }
  // Returns the first polygon in the scene, or nullptr when there is none. It identifies one arrow
  // only if the scene was cleared beforehand.
  QGraphicsPolygonItem* arrowHead() {
    for (QGraphicsItem* item : view.annotationScene()->items()) {
      if (auto* head = qgraphicsitem_cast<QGraphicsPolygonItem*>(item)) return head;
    }
    return nullptr;
  }

  SharedPreviewWidget preview;
  // The view is a child of the preview but also a member. Being declared last, it is destroyed
  // first and leaves its parent, so the preview does not delete it a second time.
  WhiteboardView view{&preview};
};

TEST_F(WhiteboardViewTest, ArrowHeadsGrowWithThePenAndShortArrowsHaveNone) {
  struct Case {
    int penWidth;
    QPointF to;
    // Pen width 10 gives a head side of 30, three times the pen, while width 1 gives 12 instead of
    // 3, so thin pens have a larger minimum. The third arrow is only half a pixel long.
    double headSize;  // 0: no head
  } cases[] = {{1, {150, 50}, 12}, {10, {150, 50}, 30}, {10, {20.5, 50}, 0}};
  for (const Case& c : cases) {
    view.clearAnnotations();
    view.setPenWidth(c.penWidth);
    // Created anew for each case, so it counts just this arrow. Shaft and head together must be
    // announced once.
    QSignalSpy added(&view, &WhiteboardView::annotationAdded);
    drag(AnnotationTool::Arrow, {20, 50}, c.to);
    EXPECT_EQ(added.size(), 1) << c.penWidth;
    EXPECT_TRUE(view.canUndo());
    QGraphicsPolygonItem* head = arrowHead();
    if (c.headSize == 0) {
      EXPECT_EQ(head, nullptr);
      continue;
    }
    ASSERT_NE(head, nullptr);
    const QPolygonF triangle = head->polygon();
    EXPECT_EQ(triangle[0], c.to);
    EXPECT_NEAR(QLineF(triangle[0], triangle[1]).length(), c.headSize, 1e-9);
    // The shaft ends at the head's base.
    QGraphicsLineItem* shaft = nullptr;
    for (QGraphicsItem* item : view.annotationScene()->items()) {
      if (auto* line = qgraphicsitem_cast<QGraphicsLineItem*>(item)) shaft = line;
    }
    ASSERT_NE(shaft, nullptr);
    // The arrow is 150 - 20 = 130 long. A head with side 30 and 60 degree corners is 30 * 0.866 =
    // 25.98 high, which leaves a shaft of 104.02. The tolerance is for floating-point error.
    EXPECT_NEAR(shaft->line().length(), 130 - c.headSize * std::sin(M_PI / 3), 1e-6);
  }
}

TEST_F(WhiteboardViewTest, HistoryOfStrokesUndoRedoAndANewRecordDropsRedo) {
  drag(AnnotationTool::Pencil, {10, 10}, {10, 10});  // a click is a stroke too
  EXPECT_EQ(visibleItems(), 1);
  drag(AnnotationTool::Rect, {30, 30}, {80, 60});
  EXPECT_EQ(visibleItems(), 2);
  QSignalSpy history(&view, &WhiteboardView::historyChanged);
  view.undo();
  EXPECT_EQ(visibleItems(), 1);
  view.undo();
  EXPECT_EQ(visibleItems(), 0);
  EXPECT_FALSE(view.canUndo());
  EXPECT_TRUE(view.hasAnnotations());  // hidden items stay in the scene
  view.redo();
  view.redo();
  EXPECT_EQ(visibleItems(), 2);
  EXPECT_FALSE(view.canRedo());
  // Two undos and two redos, one signal for each.
  EXPECT_EQ(history.size(), 4);
  // This hides the rectangle and makes it available to redo. The ellipse then takes its place in
  // the history, so the pencil stroke and the ellipse are the two visible items.
  view.undo();
  drag(AnnotationTool::Ellipse, {100, 20}, {140, 80});
  EXPECT_FALSE(view.canRedo());
  EXPECT_EQ(visibleItems(), 2);
}

TEST_F(WhiteboardViewTest, ErasingIsAStateThatUndoTakesBack) {
  drag(AnnotationTool::Line, {10, 50}, {190, 50});
  QSignalSpy added(&view, &WhiteboardView::annotationAdded);
  // A click in the middle of the line is enough to erase the whole item.
  drag(AnnotationTool::Eraser, {100, 50}, {100, 50});
  EXPECT_EQ(visibleItems(), 0);
  // An erasure is announced like a drawn item, and once, although the gesture has several events
  // at the same point.
  EXPECT_EQ(added.size(), 1);
  view.undo();
  EXPECT_EQ(visibleItems(), 1);
  view.redo();
  EXPECT_EQ(visibleItems(), 0);
  // Unlike undo, this takes the hidden line out of the scene as well.
  view.clearAnnotations();
  EXPECT_FALSE(view.hasAnnotations());
  EXPECT_FALSE(view.canUndo());
}

TEST_F(WhiteboardViewTest, EmptyTextIsRemovedAndTextWithContentIsRecorded) {
  // Keys are typed into the view below, so the window has to be on screen first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
  struct Case {
    const char* typed;
    bool kept;
  } cases[] = {{"   ", false}, {"Note", true}};
  for (const Case& c : cases) {
    view.clearAnnotations();
    QSignalSpy added(&view, &WhiteboardView::annotationAdded);
    view.setTool(AnnotationTool::Text);
    // The click starts a text item at this point, and the keys that follow go into it.
    send(QEvent::MouseButtonPress, {40, 40}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {40, 40}, Qt::LeftButton, Qt::NoButton);
    QTest::keyClicks(view.viewport(), c.typed);
    view.setTool(AnnotationTool::Pencil);  // ends the editing
    // Three spaces count as empty: the item leaves the scene, no signal is sent and there is
    // nothing to undo.
    EXPECT_EQ(view.hasAnnotations(), c.kept) << c.typed;
    EXPECT_EQ(added.size(), c.kept ? 1 : 0) << c.typed;
    EXPECT_EQ(view.canUndo(), c.kept) << c.typed;
  }
}

TEST_F(WhiteboardViewTest, ToolChangesAndClearingDuringAGesture) {
  QSignalSpy tools(&view, &WhiteboardView::toolChanged);
  view.setTool(AnnotationTool::Pencil);  // already the tool
  EXPECT_EQ(tools.size(), 0);
  view.setTool(AnnotationTool::None);
  // With no tool the view lets mouse events through to the widget beneath it.
  EXPECT_TRUE(view.testAttribute(Qt::WA_TransparentForMouseEvents));
  view.setTool(AnnotationTool::Pencil);
  // One change to None and one back; the repeated Pencil above added nothing.
  EXPECT_EQ(tools.size(), 2);

  send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
  // Clearing in the middle of a stroke also ends the gesture. The move and release that follow
  // must neither touch the removed item nor record it.
  view.clearAnnotations();
  send(QEvent::MouseMove, {50, 50}, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, {50, 50}, Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(view.hasAnnotations());
  EXPECT_FALSE(view.canUndo());
}

TEST_F(WhiteboardViewTest, SnapshotsAndComposites) {
  // Null means that nothing has been drawn. After an undo the snapshot is a transparent image of
  // full size instead, because the hidden item is still in the scene.
  EXPECT_TRUE(view.annotationSnapshot().isNull());
  view.setPenWidth(20);
  drag(AnnotationTool::Line, {10, 50}, {100, 50});
  const QImage snapshot = view.annotationSnapshot();
  ASSERT_EQ(snapshot.size(), QSize(200, 100));
  // A pen 20 wide around y = 50 covers about 40 to 60. The line ends at x = 100, so x = 150 lies
  // well beyond it.
  EXPECT_EQ(snapshot.pixelColor(50, 50), QColor(Qt::blue));
  EXPECT_EQ(snapshot.pixelColor(150, 50).alpha(), 0);
  EXPECT_FALSE(view.snapshotDirty());

  // Larger than the scene on purpose. Strokes are drawn at their own pixel positions: stretched by
  // 1.5, the line would lie around y = 75 and cover about 60 to 90, and pixel (50, 50) would stay
  // white.
  QImage frame(300, 150, QImage::Format_RGB32);
  frame.fill(Qt::white);
  const QImage composite = view.composeWithFrame(frame);
  EXPECT_EQ(composite.pixelColor(50, 50), QColor(Qt::blue));
  EXPECT_EQ(composite.pixelColor(250, 120), QColor(Qt::white));
  // The caller's frame is not painted on; the composite is a separate image.
  EXPECT_EQ(frame.pixelColor(50, 50), QColor(Qt::white));
  EXPECT_TRUE(view.composeWithFrame(QImage()).isNull());

  view.undo();
  const QImage hidden = view.annotationSnapshot();
  ASSERT_EQ(hidden.size(), QSize(200, 100));
  EXPECT_EQ(hidden.pixelColor(50, 50).alpha(), 0);
  // The earlier snapshot, shared with a recording, did not change.
  EXPECT_EQ(snapshot.pixelColor(50, 50), QColor(Qt::blue));
}

TEST_F(WhiteboardViewTest, WheelZoomsThePreviewByATenth) {
  // An angle delta of 120 is one notch of an ordinary wheel.
  QWheelEvent up({50, 50}, view.mapToGlobal(QPoint(50, 50)), {}, {0, 120}, Qt::NoButton,
                 Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.viewport(), &up);
  EXPECT_TRUE(up.isAccepted());
  EXPECT_NEAR(preview.zoom(), 1.1, 1e-6);
  // The view must follow the new zoom at once, or strokes would be off the picture.
  EXPECT_EQ(view.transform(), preview.viewTransform());
}

TEST_F(WhiteboardViewTest, StrokesStayOnTheFramePixelsWhileThePreviewZoomsAndPans) {
  QImage large(400, 200, QImage::Format_RGB32);
  large.fill(Qt::white);
  preview.onFrameReceived(large);  // fits at one half
  EXPECT_EQ(view.sceneRect(), QRectF(0, 0, 400, 200));
  EXPECT_EQ(view.transform(), preview.viewTransform());

  view.setPenWidth(4);
  // At one half, widget x from 20 to 180 at y = 50 becomes frame x from 40 to 360 at y = 100.
  drag(AnnotationTool::Line, {20, 50}, {180, 50});
  const QImage snapshot = view.annotationSnapshot();
  ASSERT_EQ(snapshot.size(), QSize(400, 200));
  EXPECT_EQ(snapshot.pixelColor(200, 100), QColor(Qt::blue));  // widget (100, 50)

  // Zoomed in and panned by the middle button, the view maps where the preview draws.
  preview.setZoom(1.0f);
  ASSERT_TRUE(preview.canPan());
  send(QEvent::MouseButtonPress, {100, 50}, Qt::MiddleButton, Qt::MiddleButton);
  send(QEvent::MouseMove, {130, 60}, Qt::NoButton, Qt::MiddleButton);
  send(QEvent::MouseButtonRelease, {130, 60}, Qt::MiddleButton, Qt::NoButton);
  // The offset is the pointer's path in widget pixels: 130 - 100 = 30 and 60 - 50 = 10.
  EXPECT_EQ(preview.panOffset(), QPointF(30, 10));
  EXPECT_EQ(view.transform(), preview.viewTransform());
  EXPECT_EQ(view.mapFromScene(QPointF(200, 100)),
            preview.viewTransform().map(QPointF(200, 100)).toPoint());
  EXPECT_EQ(visibleItems(), 1);  // panning drew nothing
}

TEST(WhiteboardViewFollowing, AFirstFrameShownAtItsOwnSizeSetsTheScene) {
  // The preview's matrix stays the identity here; the frame's extent is news all the same.
  SharedPreviewWidget preview;
  preview.resize(200, 100);
  preview.show();
  WhiteboardView view(&preview);
  view.setGeometry(preview.rect());
  // The preview is attached before it has a frame, the reverse of the fixture's order, so the
  // scene size can only come from the frame that arrives later.
  view.setPreviewWidget(&preview);
  QImage frame(200, 100, QImage::Format_RGB32);
  frame.fill(Qt::white);
  preview.onFrameReceived(frame);
  EXPECT_TRUE(preview.viewTransform().isIdentity());
  EXPECT_EQ(view.sceneRect(), QRectF(0, 0, 200, 100));
}

TEST_F(WhiteboardViewTest, TheViewLetsGoOfAPreviewThatIsGone) {
  // It has no parent and is not the view's parent, so it can be deleted here while the view lives
  // on.
  auto* other = new SharedPreviewWidget;
  view.setPreviewWidget(other);
  EXPECT_EQ(view.previewWidget(), other);
  delete other;
  EXPECT_EQ(view.previewWidget(), nullptr);
  QWheelEvent up({50, 50}, view.mapToGlobal(QPoint(50, 50)), {}, {0, 120}, Qt::NoButton,
                 Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.viewport(), &up);
  // With no preview to zoom, the event is left unaccepted.
  EXPECT_FALSE(up.isAccepted());
}

// Widths outside 1 to 50 are moved to the nearer limit rather than refused.
TEST(WhiteboardViewPen, WidthIsClamped) {
  WhiteboardView view;
  view.setPenWidth(0);
  EXPECT_EQ(view.penWidth(), 1);
  view.setPenWidth(80);
  EXPECT_EQ(view.penWidth(), 50);
}

}  // namespace
