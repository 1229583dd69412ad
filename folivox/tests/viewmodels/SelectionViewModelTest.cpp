#include <gtest/gtest.h>

#include <QSignalSpy>

#include "viewmodels/shared/SelectionViewModel.h"

namespace {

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
    model.endCornerDrag();
  }
}

TEST_F(Selection, RectangleEdgesMoveOnlyAcrossThemselvesAndPolygonEdgesFollowThePointer) {
  ASSERT_TRUE(model.beginEdgeDrag({500, 50}, 10));
  model.dragEdge({600, 20});
  EXPECT_EQ(model.currentPolygon()[0], QPointF(100, 20));
  EXPECT_EQ(model.currentPolygon()[1], QPointF(900, 20));
  model.endEdgeDrag();
  SelectionRegion free{SelectionRegion::Polygon, model.currentPolygon()};
  model.setSelection(free);
  ASSERT_TRUE(model.beginEdgeDrag({500, 20}, 10));
  model.dragEdge({510, 30});
  EXPECT_EQ(model.currentPolygon()[0], QPointF(110, 30));
}

TEST_F(Selection, MovingAgainstTheBorderSquashes) {
  ASSERT_TRUE(model.beginMove({500, 250}));
  model.moveSelection({650, 250});
  EXPECT_EQ(model.currentPolygon()[1].x(), 1000);
  EXPECT_EQ(model.currentPolygon()[0].x(), 250);
  QSignalSpy completed(&model, &SelectionViewModel::selectionCompleted);
  model.endMove();
  EXPECT_EQ(completed.size(), 1);
  SelectionRegion triangle{SelectionRegion::Polygon,
                           QPolygonF(QVector<QPointF>{{0, 0}, {100, 0}, {0, 100}})};
  model.setSelection(triangle);
  EXPECT_FALSE(model.beginMove({10, 10}));
  EXPECT_EQ(model.detectCursor({99, 1}, 5), SelectionViewModel::CursorTopLeft);
}

}  // namespace
