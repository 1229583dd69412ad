/*
 * Edits a spline through a real, shown view by sending it mouse events and then reads back where
 * the control points ended up. Splines are set in image coordinates, while grabs and expectations
 * are in widget coordinates, so each check passes through the view's current transforms. A test
 * first moves the pointer, which lets the editor find what is under it, and then presses, drags
 * and releases, or deletes the hovered point.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <memory>

#include "TestApplication.h"
#include "ViewInput.h"
#include "interaction/ImageViewBase.h"
#include "interaction/InteractiveXSpline.h"

namespace {

QImage xsplinePage() {
  QImage image(600, 400, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// A view with the spline editable in image coordinates.
struct XSplineView {
  // The page outline goes through the same transform as the page, so the displayed area still fits
  // the image when the presentation is rotated.
  explicit XSplineView(const QTransform& presentation = QTransform())
      : view(xsplinePage(), ImageOrPixmap(),
             ImagePresentation(presentation, presentation.map(QPolygonF(QRectF(0, 0, 600, 400))))),
        editor(view) {
    testApplication();
    view.resize(400, 400);
    view.show();
    // Delivers the pending show and resize events, so that the view has its final geometry before
    // a test asks it for a transform.
    QCoreApplication::processEvents();
    // The two mappings must be inverses of each other. They query the view on each call instead of
    // storing a matrix, and they capture this, so the struct must stay where it was built.
    editor.setStorageTransform([this](const QPointF& p) { return view.imageToWidget().map(p); },
                               [this](const QPointF& p) { return view.widgetToImage().map(p); });
    view.rootInteractionHandler().makeLastFollower(editor);
  }
  void setSpline(std::initializer_list<QPointF> points) {
    XSpline spline;
    for (const QPointF& p : points) spline.appendControlPoint(p, 1.0);
    editor.setSpline(spline);
  }
  QPointF widgetPoint(int i) const {
    return view.imageToWidget().map(editor.spline().controlPointPosition(i));
  }
  void holdModifiers(Qt::KeyboardModifiers modifiers) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, modifiers);
    QCoreApplication::sendEvent(&view, &key);
  }

  // Declared first so that the application exists before the view, as Qt requires for widgets. The
  // editor comes after the view and is thus destroyed, and unlinked from the view's root handler,
  // while that handler still exists.
  QApplication& app = testApplication();
  ImageViewBase view;
  InteractiveXSpline editor;
};

TEST(InteractiveXSplineTest, AClickOnTheCurveInsertsAPointAndDragsIt) {
  XSplineView x;
  x.setSpline({QPointF(100, 300), QPointF(300, 100), QPointF(500, 300)});
  int modified = 0;
  x.editor.setModifiedCallback([&] { ++modified; });
  // 0.52 lies just past the middle of the curve, in the span after the second control point, so
  // the new point is expected at index 2.
  const QPointF onCurve = x.view.imageToWidget().map(x.editor.spline().pointAt(0.52));
  const QPoint at = view_input::pixelAt(onCurve);
  view_input::move(x.view, at);
  view_input::press(x.view, at);
  ASSERT_EQ(x.editor.spline().numControlPoints(), 4);
  // The press lands on a whole pixel while the curve runs between pixels, hence the tolerance of
  // 1.5.
  EXPECT_NEAR(x.widgetPoint(2).x(), onCurve.x(), 1.5);
  view_input::move(x.view, at + QPoint(0, 40), Qt::LeftButton);
  view_input::release(x.view, at + QPoint(0, 40));
  EXPECT_NEAR(x.widgetPoint(2).y(), onCurve.y() + 40, 1.5);
  // The insertion and the drag each change the spline, so at least two notifications are due;
  // further ones are allowed.
  EXPECT_GE(modified, 2);
}

TEST(InteractiveXSplineTest, ShiftOnAnEndPointSlidesTheCurveAlongTheScreensHorizontal) {
  // After a quarter turn the screen's horizontal is the image's vertical. A constraint applied in
  // image coordinates would pass the unrotated case and fail this one.
  QTransform quarterTurn;
  quarterTurn.rotate(90);
  for (const QTransform& presentation : {QTransform(), quarterTurn}) {
    XSplineView x(presentation);
    x.setSpline({QPointF(100, 100), QPointF(300, 200), QPointF(500, 300)});
    const QPointF before[] = {x.widgetPoint(0), x.widgetPoint(1), x.widgetPoint(2)};
    const QPoint grab = view_input::pixelAt(before[0]);
    x.holdModifiers(Qt::ShiftModifier);
    view_input::move(x.view, grab, Qt::NoButton, Qt::ShiftModifier);
    view_input::press(x.view, grab, Qt::ShiftModifier);
    view_input::move(x.view, grab + QPoint(40, 30), Qt::LeftButton, Qt::ShiftModifier);
    view_input::release(x.view, grab + QPoint(40, 30), Qt::ShiftModifier);
    for (int i = 0; i < 3; ++i) {
      // The pointer moves by (40, 30) and each of the three points must move by exactly (40, 0):
      // the vertical part is dropped and the curve keeps its shape.
      const QPointF moved = x.widgetPoint(i) - before[i];
      EXPECT_NEAR(moved.x(), 40, 1e-6) << i << " rotated " << presentation.isRotating();
      EXPECT_NEAR(moved.y(), 0, 1e-6) << i << " rotated " << presentation.isRotating();
    }
  }
}

TEST(InteractiveXSplineTest, DraggingAnEndPointTurnsTheCurveAboutTheOtherEnd) {
  XSplineView x;
  x.setSpline({QPointF(100, 200), QPointF(300, 200), QPointF(500, 200)});
  const QPoint grab = view_input::pixelAt(x.widgetPoint(2));
  const QPointF first = x.widgetPoint(0);
  view_input::move(x.view, grab);
  view_input::press(x.view, grab);
  view_input::move(x.view, grab + QPoint(0, 60), Qt::LeftButton);
  view_input::release(x.view, grab + QPoint(0, 60));
  EXPECT_NEAR(x.widgetPoint(0).x(), first.x(), 1e-6);
  EXPECT_NEAR(x.widgetPoint(0).y(), first.y(), 1e-6);
  // The middle point stays halfway along the turned line.
  const QPointF mid = (x.widgetPoint(0) + x.widgetPoint(2)) / 2;
  EXPECT_NEAR(x.widgetPoint(1).x(), mid.x(), 1e-6);
  EXPECT_NEAR(x.widgetPoint(1).y(), mid.y(), 1e-6);
  // Just a lower bound: the grabbed end must follow the pointer downwards, but how closely it does
  // so is left open.
  EXPECT_GT(x.widgetPoint(2).y(), first.y() + 30);
}

TEST(InteractiveXSplineTest, EndsOnOneSpotSpreadThePointsWithTheGrabbedOneUnderTheCursor) {
  // The first end is offered first, so it is the one grabbed.
  for (const int dragged : {0}) {
    XSplineView x;
    // Both ends coincide, so the line between them has no length or direction from which a turn or
    // a scale could be derived. The points are spread evenly between the ends instead.
    x.setSpline({QPointF(200, 200), QPointF(250, 150), QPointF(260, 260), QPointF(200, 200)});
    const QPoint grab = view_input::pixelAt(x.widgetPoint(dragged));
    view_input::move(x.view, grab);
    view_input::press(x.view, grab);
    view_input::move(x.view, grab + QPoint(90, 0), Qt::LeftButton);
    view_input::release(x.view, grab + QPoint(90, 0));
    const QPointF fixed = x.widgetPoint(3 - dragged);
    const QPointF end = x.widgetPoint(dragged);
    EXPECT_NEAR(end.x() - fixed.x(), 90, 1.0) << dragged;
    for (int i = 0; i < 4; ++i) {
      // Counts thirds from the fixed end. With point 0 dragged by 90 px, points 0 to 3 lie about
      // 90, 60, 30 and 0 px from it.
      const int step = dragged == 0 ? 3 - i : i;
      EXPECT_NEAR(x.widgetPoint(i).x(), fixed.x() + (end.x() - fixed.x()) * step / 3, 1e-6)
          << dragged << " point " << i;
    }
  }
}

TEST(InteractiveXSplineTest, OnlyInnerPointsCanBeDeleted) {
  XSplineView x;
  x.setSpline({QPointF(100, 200), QPointF(500, 200)});
  // Moving is enough, as deletion acts on the hovered point. This one is an end, so the request
  // must change nothing.
  view_input::move(x.view, view_input::pixelAt(x.widgetPoint(0)));
  x.editor.deleteHoveredControlPoint();
  EXPECT_EQ(x.editor.spline().numControlPoints(), 2);
  x.setSpline({QPointF(100, 300), QPointF(300, 100), QPointF(500, 300)});
  view_input::move(x.view, view_input::pixelAt(x.widgetPoint(1)));
  x.editor.deleteHoveredControlPoint();
  EXPECT_EQ(x.editor.spline().numControlPoints(), 2);
}

}  // namespace
