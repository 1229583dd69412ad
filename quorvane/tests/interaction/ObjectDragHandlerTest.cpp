/*
 * Simulates grabbing and dragging points, segments and polygons without a widget. A press makes
 * the handlers offer their distances to the state, the leading one captures it, and later moves
 * turn into move requests that write the new position into a variable owned by the test. The tests
 * then compare that variable with exact coordinates or ask the handler whether a drag is in
 * progress.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <boost/function.hpp>
#include <vector>

#include "TestApplication.h"
#include "interaction/DraggableLineSegment.h"
#include "interaction/DraggablePoint.h"
#include "interaction/DraggablePolygon.h"
#include "interaction/InteractionState.h"
#include "interaction/ObjectDragHandler.h"

namespace {

// Runs a view's cycle for each event: proximity first while nothing is captured, then the
// dispatch through the root.
class DragScene {
 public:
  DragScene() { testApplication(); }

  // The root deletes whatever is still linked to it when it is destroyed. Handlers on the stack
  // must therefore be declared after the scene or be unlinked before it goes.
  void add(ObjectDragHandler& handler) { root.makeLastFollower(handler); }

  void press(QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
    mouse(QEvent::MouseButtonPress, pos, button, button);
  }
  void move(QPoint pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A move carries no button of its own but reports the left one as held, as during a drag.
    mouse(QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton, modifiers);
  }
  void release(QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
    mouse(QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
  }
  void key(QEvent::Type type, Qt::KeyboardModifiers modifiers) {
    // Not a modifier key: Qt flips the modifier of its own key in the event's modifiers().
    QKeyEvent event(type, Qt::Key_A, modifiers);
    event.ignore();
    type == QEvent::KeyPress ? root.keyPressEvent(&event, state)
                             : root.keyReleaseEvent(&event, state);
  }

  InteractionHandler root;
  InteractionState state;

 private:
  void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Old offers are dropped for each event; otherwise a handler that was near at the previous
    // position could still lead at this one.
    state.resetProximity();
    // A pixel stands for its centre: position (50, 50) is tested as (50.5, 50.5), which is why the
    // objects in these tests sit on half coordinates.
    if (!state.captured()) root.proximityUpdate(QPointF(pos) + QPointF(0.5, 0.5), state);
    QMouseEvent event(type, QPointF(pos), button, buttons, modifiers);
    event.ignore();
    if (type == QEvent::MouseButtonPress) root.mousePressEvent(&event, state);
    if (type == QEvent::MouseMove) root.mouseMoveEvent(&event, state);
    if (type == QEvent::MouseButtonRelease) root.mouseReleaseEvent(&event, state);
  }
};

// A point handle over a position the test owns, as a view would bind it.
struct BoundPoint {
  // The callbacks capture this, so a bound point must not be copied or moved once it has been
  // built.
  explicit BoundPoint(QPointF at) : position(at) {
    point.setPositionCallback([this] { return position; });
    point.setMoveRequestCallback([this](const QPointF& p, Qt::KeyboardModifiers mask) {
      position = p;
      masks.push_back(mask);
    });
    // The handler refers to the point by address. The point is declared before it and so is
    // destroyed after it.
    handler.setObject(&point);
  }
  QPointF position;
  std::vector<Qt::KeyboardModifiers> masks;
  DraggablePoint point;
  ObjectDragHandler handler;
};

TEST(ObjectDragHandlerTest, PointGrabbedOffCentreKeepsItsOffset) {
  DragScene scene;
  BoundPoint handle(QPointF(100.5, 100.5));
  scene.add(handle.handler);
  // The pixel's centre is (103.5, 100.5), 3 px right of the point, and that offset has to last for
  // the whole drag.
  scene.press(QPoint(103, 100));
  EXPECT_TRUE(handle.handler.interactionInProgress(scene.state));
  EXPECT_EQ(scene.state.cursor().shape(), Qt::ClosedHandCursor);
  // The jumps go in different directions, so an error that added up from move to move would show.
  // At (120, 140) the point must be at (117.5, 140.5).
  for (const QPoint pos : {QPoint(120, 140), QPoint(60, 30), QPoint(203, 250)}) {
    scene.move(pos);
    EXPECT_EQ(handle.position, QPointF(pos) + QPointF(0.5, 0.5) - QPointF(3, 0));
  }
  scene.release(QPoint(203, 250));
  EXPECT_FALSE(scene.state.captured());
}

TEST(ObjectDragHandlerTest, HitAreaRadiusDecidesTheReach) {
  struct Case {
    double radius;
    double distance;
    bool grabbed;
  };
  // A radius replaces the state's own reach instead of extending it: with 5, a distance of 6 fails
  // although it is below the default of 10 px. A radius of 0 selects that default, and a distance
  // equal to the reach still counts.
  const std::vector<Case> cases = {
      {20, 20, true}, {20, 20.5, false}, {0, 10, true}, {0, 11, false}, {5, 6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "radius " << c.radius << ", distance " << c.distance);
    DragScene scene;
    BoundPoint handle(QPointF(50.5 - c.distance, 50.5));
    handle.point.setHitAreaRadius(c.radius);
    scene.add(handle.handler);
    scene.press(QPoint(50, 50));
    EXPECT_EQ(handle.handler.interactionInProgress(scene.state), c.grabbed);
  }
}

TEST(ObjectDragHandlerTest, KeyboardModifiersGateTheGrab) {
  struct Case {
    const char* description;
    std::set<Qt::KeyboardModifiers> allowed;
    bool grabbed;
  };
  const std::vector<Case> cases = {
      {"only without modifiers", {Qt::NoModifier}, false},
      {"with Shift too", {Qt::NoModifier, Qt::ShiftModifier}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    DragScene scene;
    BoundPoint handle(QPointF(10.5, 10.5));
    handle.handler.setKeyboardModifiers(c.allowed);
    scene.add(handle.handler);
    // Shift reaches the handler through this key event alone, since the press that follows is sent
    // without modifiers.
    scene.key(QEvent::KeyPress, Qt::ShiftModifier);
    scene.press(QPoint(10, 10));
    // A handler that has captured the state is no longer its leader, so both conditions are needed
    // to recognise a successful grab.
    EXPECT_EQ(handle.handler.proximityLeader(scene.state) ||
                  handle.handler.interactionInProgress(scene.state),
              c.grabbed);
    scene.move(QPoint(20, 10), Qt::ShiftModifier);
    if (c.grabbed) {
      // One move makes exactly one request, and it carries the Shift modifier; the press itself
      // must not have asked for a move.
      EXPECT_EQ(handle.masks, std::vector<Qt::KeyboardModifiers>{Qt::ShiftModifier});
    } else {
      EXPECT_TRUE(handle.masks.empty());
    }
  }
}

TEST(ObjectDragHandlerTest, OnlyTheLeftButtonReleaseEndsADrag) {
  DragScene scene;
  BoundPoint handle(QPointF(10.5, 10.5));
  scene.add(handle.handler);
  int finished = 0;
  handle.point.setDragFinishedDelegate([&](const QPointF&) { ++finished; });
  scene.press(QPoint(10, 10));
  // Releasing another button must neither end the drag nor call the delegate, which is why the
  // final count is 1 and not 2.
  scene.release(QPoint(12, 10), Qt::RightButton);
  EXPECT_TRUE(handle.handler.interactionInProgress(scene.state));
  scene.release(QPoint(12, 10));
  EXPECT_FALSE(handle.handler.interactionInProgress(scene.state));
  EXPECT_EQ(finished, 1);
}

TEST(ObjectDragHandlerTest, PolygonLeadsOnlyFromInsideAndMovesWhole) {
  DragScene scene;
  QPolygonF square(QRectF(0, 0, 40, 40));
  DraggablePolygon polygon;
  polygon.setPositionCallback([&] { return square; });
  polygon.setMoveRequestCallback([&](const QPolygonF& p) { square = p; });
  ObjectDragHandler polygonHandler(&polygon);
  // A point just outside the polygon, 4 px from the press: nearer than 10 px but not at 0.
  BoundPoint handle(QPointF(24.5, 20.5));
  // At equal priority the nearer object wins, and a press inside the polygon is at distance 0
  // against 4 px for the point. A point with a higher priority would win regardless of distance,
  // as the segment test below shows.
  handle.point.setProximityPriority(0);
  scene.add(handle.handler);
  scene.add(polygonHandler);
  scene.press(QPoint(20, 20));
  EXPECT_TRUE(polygonHandler.interactionInProgress(scene.state));
  // The pointer travels (50, 5), so the square's corner goes from (0, 0) to (50, 5) with its size
  // unchanged.
  scene.move(QPoint(70, 25));
  EXPECT_EQ(square, QPolygonF(QRectF(50, 5, 40, 40)));
  scene.release(QPoint(70, 25));

  DragScene outside;
  outside.add(polygonHandler);
  // A point would be grabbed from this close, but a polygon has no reach beyond its outline.
  outside.press(QPoint(95, 25));  // 5 px right of the moved square.
  EXPECT_FALSE(outside.state.captured());
  // The later scene goes first and would delete what is still linked to its root.
  polygonHandler.unlink();
}

TEST(ObjectDragHandlerTest, PointBeatsASegmentAtTheSameSpot) {
  DragScene scene;
  QLineF line(QPointF(0, 10.5), QPointF(100, 10.5));
  DraggableLineSegment segment;
  segment.setPositionCallback([&] { return line; });
  segment.setMoveRequestCallback([&](const QLineF& l, Qt::KeyboardModifiers) { line = l; });
  ObjectDragHandler segmentHandler(&segment);
  // The press at (50.5, 10.5) lies exactly on the line and 4 px from this point. The point must
  // win even so, which takes a higher priority than the segment's, not a shorter distance.
  BoundPoint handle(QPointF(50.5, 14.5));
  scene.add(segmentHandler);
  scene.add(handle.handler);
  scene.press(QPoint(50, 10));
  EXPECT_TRUE(handle.handler.interactionInProgress(scene.state));
  scene.release(QPoint(50, 10));

  // Away from the point, the segment leads and moves parallel to itself.
  scene.press(QPoint(80, 12));
  ASSERT_TRUE(segmentHandler.interactionInProgress(scene.state));
  // The pointer moves by (5, 20) and both ends move by the same amount: y goes from 10.5 to 30.5,
  // and x from 0 and 100 to 5 and 105.
  scene.move(QPoint(85, 32));
  EXPECT_EQ(line, QLineF(QPointF(5, 30.5), QPointF(105, 30.5)));
}

TEST(ObjectDragHandlerTest, ForcedDragStartsWithoutAPress) {
  DragScene scene;
  BoundPoint handle(QPointF(30.5, 30.5));
  scene.add(handle.handler);
  // The given pixel serves as the grab position. Its centre coincides with the point, so there is
  // no offset and the point ends exactly at the centre of the pixel moved to.
  handle.handler.forceEnterDragState(scene.state, QPoint(30, 30));
  scene.move(QPoint(40, 45));
  EXPECT_EQ(handle.position, QPointF(40.5, 45.5));
}

TEST(ObjectDragHandlerTest, UnsetDelegatesThrow) {
  DraggableObject object;
  InteractionState state;
  // Priority, threshold and the end of a drag have defaults and work without a delegate. The calls
  // below have none, and invoking an empty boost::function throws.
  EXPECT_EQ(object.proximityPriority(), 0);
  EXPECT_EQ(object.proximityThreshold(state), state.proximityThreshold());
  EXPECT_NO_THROW(object.dragFinished(QPointF()));
  EXPECT_THROW(object.proximity(QPointF()), boost::bad_function_call);
  EXPECT_THROW(object.dragInitiated(QPointF()), boost::bad_function_call);
  EXPECT_THROW(object.dragContinuation(QPointF(), Qt::NoModifier), boost::bad_function_call);
  // A point works out its proximity from its position, so it still depends on the position
  // callback being set first.
  DraggablePoint point;
  EXPECT_THROW(point.proximity(QPointF()), boost::bad_function_call);
}

}  // namespace
