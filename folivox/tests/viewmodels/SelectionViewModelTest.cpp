/*
 * Exercises the selection model behind the crop frame: drawing, corner and edge drags, moving and
 * the cursor shapes. A gesture is a begin call that may refuse, updates with the pointer position,
 * and an end call that announces the completed selection. Points are held inside the image during
 * a drag. The corner order top left, top right, bottom right, bottom left is restored once a
 * corner drag ends, because the dragged corner may have passed its neighbours. Recorded signal
 * names check the order of the announcements as well as the polygons.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "viewmodels/shared/SelectionViewModel.h"

namespace {

QPolygonF polygonOf(const QVector<QPointF>& points) { return QPolygonF(points); }

// Clockwise from the top left, the order in which the model numbers its corners 0 to 3.
QPolygonF rectangle(double left, double top, double right, double bottom) {
  return polygonOf({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

// Records the model's signals by name, in order.
QStringList* recordSignals(SelectionViewModel& model) {
  // The list belongs to the model: it is freed when the model is destroyed, so the returned
  // pointer must not be used after that.
  auto* names = new QStringList;
  QObject::connect(&model, &QObject::destroyed, [names] { delete names; });
  QObject::connect(&model, &SelectionViewModel::selectionTypeChanged,
                   [names] { *names << "type"; });
  QObject::connect(&model, &SelectionViewModel::selectionChanged, [names] { *names << "changed"; });
  QObject::connect(&model, &SelectionViewModel::activeCornerChanged,
                   [names] { *names << "corner"; });
  QObject::connect(&model, &SelectionViewModel::dragModeChanged, [names] { *names << "mode"; });
  QObject::connect(&model, &SelectionViewModel::selectionCompleted,
                   [names](const SelectionRegion&) { *names << "completed"; });
  return names;
}

}  // namespace

class SelectionViewModelTest : public ::testing::Test {
 protected:
  // The 1000 x 500 frame with its centred rectangle (100, 50) - (900, 450).
  void SetUp() override {
    model.setImageSize(QSize(1000, 500));
    model.createCenteredSelection(SelectionRegion::Rectangle, QSize(1000, 500));
    // Recording starts after the set-up, so the log holds only what the test itself causes.
    log = recordSignals(model);
  }
  SelectionViewModel model;
  QStringList* log = nullptr;
};

TEST(SelectionViewModelSetup, CentredSelectionStoresTheTypeWithoutAnnouncingIt) {
  SelectionViewModel model;
  QStringList* log = recordSignals(model);
  model.createCenteredSelection(SelectionRegion::Rectangle, QSize(1000, 500));
  EXPECT_EQ(model.currentPolygon(), rectangle(100, 50, 900, 450));
  EXPECT_EQ(model.selectionType(), SelectionRegion::Rectangle);
  EXPECT_TRUE(model.hasSelection());
  // Only the polygon is announced; a listener that waits for the type signal does not hear of the
  // new type here.
  EXPECT_EQ(*log, QStringList{"changed"});

  log->clear();
  // An empty image size or the type None is ignored without a signal, and the earlier selection is
  // left alone.
  model.createCenteredSelection(SelectionRegion::Polygon, QSize());
  model.createCenteredSelection(SelectionRegion::None, QSize(10, 10));
  EXPECT_TRUE(log->isEmpty());
}

TEST(SelectionViewModelSetup, TypeChangeEmptiesThePolygonOnlyWhenTheTypeDiffers) {
  SelectionViewModel model;
  model.createCenteredSelection(SelectionRegion::Polygon, QSize(100, 100));
  QStringList* log = recordSignals(model);
  // Setting the type it already has keeps the four points; a different type drops them, since they
  // were drawn under the other type's rules.
  model.setSelectionType(SelectionRegion::Polygon);
  EXPECT_TRUE(log->isEmpty());
  EXPECT_EQ(model.currentPolygon().size(), 4);
  model.setSelectionType(SelectionRegion::Rectangle);
  EXPECT_EQ(*log, (QStringList{"type", "changed"}));
  EXPECT_FALSE(model.hasSelection());
}

TEST_F(SelectionViewModelTest, CornerDragIsClampedKeepsTheRectangleAndIsReorderedAtTheEnd) {
  // The press is about 7 pixels from corner 0 at (100, 50), which is near enough for the default
  // radius.
  ASSERT_TRUE(model.beginCornerDrag(QPointF(105, 55)));
  EXPECT_EQ(model.activeCorner(), 0);
  model.dragCorner(QPointF(950, 600));
  // The pointer's y of 600 is held at 500. Corner 1 takes the new y and corner 3 the new x, while
  // the opposite corner 2 stays at (900, 450), so the shape remains a rectangle although its
  // corners are now out of order.
  EXPECT_EQ(model.currentPolygon(), (polygonOf({{950, 500}, {900, 500}, {900, 450}, {950, 450}})));
  model.endCornerDrag();
  EXPECT_EQ(model.currentPolygon(), rectangle(900, 450, 950, 500));
  EXPECT_EQ(model.activeCorner(), -1);
  // The active corner is announced when it is set and again when it is cleared, and the completion
  // comes last, when the polygon is already in order.
  EXPECT_EQ(*log, (QStringList{"corner", "changed", "corner", "completed"}));
}

TEST_F(SelectionViewModelTest, CornerGrabNeedsToBeStrictlyInsideTheRadius) {
  // 120 is exactly 20 from the corner at 100 and misses; 119.9 is 19.9 away and hits.
  EXPECT_FALSE(model.beginCornerDrag(QPointF(120, 50), 20));
  EXPECT_TRUE(model.beginCornerDrag(QPointF(119.9, 50), 20));
}

TEST_F(SelectionViewModelTest, RectangleEdgeFollowsOnlyTheMovementAcrossIt) {
  ASSERT_TRUE(model.beginEdgeDrag(QPointF(500, 52)));  // the top edge
  // The pointer moves by (60, 30). The top edge takes only the 30, going from 50 to 80, and keeps
  // the 2 pixels between it and the place where it was grabbed.
  model.dragEdge(QPointF(560, 82));
  model.endEdgeDrag();
  EXPECT_EQ(model.currentPolygon(), rectangle(100, 80, 900, 450));
  EXPECT_EQ(*log, (QStringList{"changed", "completed"}));
}

TEST_F(SelectionViewModelTest, PolygonEdgeMovesByTheFullPointerDelta) {
  // The same four points under the polygon type follow another rule: the edge moves freely in both
  // directions.
  model.setSelection({SelectionRegion::Polygon, rectangle(100, 50, 900, 450)});
  ASSERT_TRUE(model.beginEdgeDrag(QPointF(500, 50)));
  model.dragEdge(QPointF(530, 70));
  // Only the two ends of the grabbed edge move, by (30, 20); the lower corners stay, so the
  // rectangle becomes a slanted quadrilateral.
  EXPECT_EQ(model.currentPolygon(), (polygonOf({{130, 70}, {930, 70}, {900, 450}, {100, 450}})));
}

TEST_F(SelectionViewModelTest, MovePastTheBorderSquashesThePointsOntoIt) {
  ASSERT_TRUE(model.beginMove(QPointF(500, 250)));
  // The move is 200 to the right. The left side goes from 100 to 300, but the right side would
  // reach 1100 and is held at 1000, so the width shrinks from 800 to 700.
  model.moveSelection(QPointF(700, 250));
  model.endMove();
  EXPECT_EQ(model.currentPolygon(), rectangle(300, 50, 1000, 450));
  // The drag mode is announced on entering and on leaving the move, before the completion.
  EXPECT_EQ(*log, (QStringList{"mode", "changed", "mode", "completed"}));
}

TEST(SelectionViewModelMove, NeedsFourPointsAndAPointInside) {
  SelectionViewModel model;
  model.setSelection({SelectionRegion::Polygon, polygonOf({{0, 0}, {100, 0}, {0, 100}})});
  // The point lies inside the triangle; it is refused because there are only three corners.
  EXPECT_FALSE(model.beginMove(QPointF(10, 10)));
  model.setSelection({SelectionRegion::Polygon, rectangle(0, 0, 100, 100)});
  EXPECT_FALSE(model.beginMove(QPointF(150, 10)));
  EXPECT_TRUE(model.beginMove(QPointF(10, 10)));
}

TEST(SelectionViewModelCursor, ShapesByPlace) {
  using C = SelectionViewModel;
  const QPolygonF triangle = polygonOf({{0, 0}, {100, 0}, {0, 100}});
  const QPolygonF square = rectangle(0, 0, 100, 100);
  // With a radius of 20, corners win over edges and edges over the inside. Two points form no
  // shape yet, so even a hit on one of them leaves the arrow.
  struct Case {
    QPolygonF polygon;
    QPointF at;
    C::CursorType expected;
  } cases[] = {
      {triangle, {100, 2}, C::CursorTopLeft},  // any corner of a non-quad
      {square, {1, 1}, C::CursorTopLeft},
      {square, {99, 1}, C::CursorTopRight},
      {square, {99, 99}, C::CursorBottomRight},
      {square, {1, 99}, C::CursorBottomLeft},
      {square, {50, 2}, C::CursorHorizontalEdge},
      {square, {98, 50}, C::CursorVerticalEdge},
      {square, {50, 50}, C::CursorHandOpen},
      {square, {300, 300}, C::CursorArrow},
      {polygonOf({{0, 0}, {9, 9}}), {0, 0}, C::CursorArrow},
  };
  // A fresh model for each case, so no selection carries over.
  for (const Case& c : cases) {
    SelectionViewModel model;
    model.setSelection({SelectionRegion::Polygon, c.polygon});
    EXPECT_EQ(model.detectCursor(c.at, 20), c.expected) << c.at.x() << "," << c.at.y();
  }
}

TEST(SelectionViewModelRubberBand, ThinBandsAreDiscardedOthersCompleted) {
  // Width and height must both be more than 10: a band of 10 x 200 is dropped, one of 11 x 11 is
  // kept.
  struct Case {
    QPointF from, to;
    bool kept;
  } cases[] = {
      {{10, 10}, {20, 210}, false},  // 10 wide
      {{10, 10}, {210, 20}, false},  // 10 high
      {{30, 30}, {19, 19}, true},    // 11 x 11, drawn backwards
  };
  for (const Case& c : cases) {
    SelectionViewModel model;
    // The type decides what beginSelection means: the start of a band for a rectangle, one more
    // corner for a polygon.
    model.setSelectionType(SelectionRegion::Rectangle);
    QSignalSpy completed(&model, &SelectionViewModel::selectionCompleted);
    model.beginSelection(c.from);
    model.updateSelection((c.from + c.to) / 2);
    model.endSelection(c.to);
    EXPECT_EQ(model.hasSelection(), c.kept);
    EXPECT_EQ(completed.count(), c.kept ? 1 : 0);
    if (c.kept) {
      // Only the backwards band is kept, and its corners come out in the usual order, with (19,
      // 19) first.
      EXPECT_EQ(model.currentPolygon(), rectangle(19, 19, 30, 30));
    }
  }
}

TEST(SelectionViewModelRubberBand, FourthPolygonPointCompletesInOrder) {
  SelectionViewModel model;
  model.setSelectionType(SelectionRegion::Polygon);
  QSignalSpy completed(&model, &SelectionViewModel::selectionCompleted);
  // Each press adds a corner without an end call. The presses are deliberately out of order; the
  // fourth sorts them and completes the selection once.
  for (QPointF p : {QPointF(100, 100), QPointF(0, 0), QPointF(0, 100), QPointF(100, 0)})
    model.beginSelection(p);
  ASSERT_EQ(completed.count(), 1);
  EXPECT_EQ(model.currentPolygon(), rectangle(0, 0, 100, 100));
}

namespace {

// The same 1000 x 500 frame and centred rectangle as in SelectionViewModelTest, without a signal
// log; tests here count completions with a spy.
class Selection : public ::testing::Test {
 protected:
  void SetUp() override {
    model.setImageSize({1000, 500});
    model.createCenteredSelection(SelectionRegion::Rectangle, {1000, 500});
  }
  SelectionViewModel model;
};

TEST_F(Selection, CentredRectangleCoversTheMiddle) {
  EXPECT_EQ(model.currentPolygon(),
            QPolygonF(QVector<QPointF>{{100, 50}, {900, 50}, {900, 450}, {100, 450}}));
}

TEST_F(Selection, CornerDragClampsKeepsTheRectangleAndReorders) {
  QSignalSpy completed(&model, &SelectionViewModel::selectionCompleted);
  ASSERT_TRUE(model.beginCornerDrag({105, 55}, 10));
  model.dragCorner({950, 600});
  EXPECT_EQ(model.currentPolygon()[0], QPointF(950, 500));
  EXPECT_EQ(model.currentPolygon()[1], QPointF(900, 500));
  EXPECT_EQ(model.currentPolygon()[3], QPointF(950, 450));
  model.endCornerDrag();
  // The dragged corner went past the opposite one, which never moved and now becomes the top left,
  // index 0.
  EXPECT_EQ(model.currentPolygon()[0], QPointF(900, 450));
  EXPECT_EQ(completed.size(), 1);
  EXPECT_EQ(model.activeCorner(), -1);
}

TEST_F(Selection, HitsAreStrictlyInsideTheRadius) {
  struct Case {
    QPointF at;
    bool corner;
    SelectionViewModel::CursorType cursor;
  };
  // The rectangle runs from (100, 50) to (900, 450). (895, 455) is about 7 from corner 2 and hits
  // it although it lies below the rectangle, and (98, 250) hits the left edge from outside.
  const Case cases[] = {
      {{110, 50}, false, SelectionViewModel::CursorHorizontalEdge},  // exactly r from corner 0
      {{109, 50}, true, SelectionViewModel::CursorTopLeft},
      {{895, 455}, true, SelectionViewModel::CursorBottomRight},
      {{500, 52}, false, SelectionViewModel::CursorHorizontalEdge},
      {{98, 250}, false, SelectionViewModel::CursorVerticalEdge},
      {{500, 250}, false, SelectionViewModel::CursorHandOpen},
      {{10, 10}, false, SelectionViewModel::CursorArrow},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(model.detectCursor(c.at, 10), c.cursor) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(model.beginCornerDrag(c.at, 10), c.corner) << c.at.x() << "," << c.at.y();
    // Called after refused grabs too. A grab without a drag leaves the polygon as it was, so the
    // next case meets the same rectangle.
    model.endCornerDrag();
  }
}

TEST_F(Selection, RectangleEdgesMoveOnlyAcrossThemselvesAndPolygonEdgesFollowThePointer) {
  ASSERT_TRUE(model.beginEdgeDrag({500, 50}, 10));
  // Of the movement (100, -30) only the -30 counts, taking the top edge from 50 to 20.
  model.dragEdge({600, 20});
  EXPECT_EQ(model.currentPolygon()[0], QPointF(100, 20));
  EXPECT_EQ(model.currentPolygon()[1], QPointF(900, 20));
  model.endEdgeDrag();
  // The points stay and only the type changes, so the next drag of the same edge shows the polygon
  // rule: (100, 20) moves by (10, 10) to (110, 30).
  SelectionRegion free{SelectionRegion::Polygon, model.currentPolygon()};
  model.setSelection(free);
  ASSERT_TRUE(model.beginEdgeDrag({500, 20}, 10));
  model.dragEdge({510, 30});
  EXPECT_EQ(model.currentPolygon()[0], QPointF(110, 30));
}

TEST_F(Selection, MovingAgainstTheBorderSquashes) {
  ASSERT_TRUE(model.beginMove({500, 250}));
  // 150 to the right: the left side reaches 250, the right side would reach 1050 and stops at
  // 1000.
  model.moveSelection({650, 250});
  EXPECT_EQ(model.currentPolygon()[1].x(), 1000);
  EXPECT_EQ(model.currentPolygon()[0].x(), 250);
  // Created after the move, so the one completion it counts comes from endMove.
  QSignalSpy completed(&model, &SelectionViewModel::selectionCompleted);
  model.endMove();
  EXPECT_EQ(completed.size(), 1);
  SelectionRegion triangle{SelectionRegion::Polygon,
                           QPolygonF(QVector<QPointF>{{0, 0}, {100, 0}, {0, 100}})};
  model.setSelection(triangle);
  EXPECT_FALSE(model.beginMove({10, 10}));
  // (99, 1) is next to corner 1, yet a shape without four corners has a single corner cursor.
  EXPECT_EQ(model.detectCursor({99, 1}, 5), SelectionViewModel::CursorTopLeft);
}

}  // namespace
