/*
 * Checks projection on a line, stretching a line to a rectangle, telling the sides of a line
 * apart, converting between x and arc length, and finding where a line meets a polyline. The arc
 * length and crossing lookups take a SearchHint owned by the caller and leave in it the segment
 * they found. Tests pass one hint through several queries, so what the hint holds depends on the
 * order of calls, while the returned values must not.
 */
#include <gtest/gtest.h>

#include <QLineF>
#include <QRectF>

#include "math/ArcLengthTable.h"
#include "math/LineGeometry.h"
#include "math/LineProjector.h"
#include "math/PolylineCrossingFinder.h"

namespace {

TEST(LineProjector, ProjectsOnTheInfiniteLine) {
  const LineProjector projector(QLineF(0, 0, 10, 0));
  // The scalar is a fraction of the line's length, 15 / 10, and is not clamped to 0..1.
  EXPECT_DOUBLE_EQ(projector.projectionScalar(QPointF(15, 3)), 1.5);
  EXPECT_EQ(projector.projectionPoint(QPointF(15, 3)), QPointF(15, 0));
  // The vector runs from the point to its foot: (15, 0) - (15, 3) = (0, -3).
  EXPECT_EQ(projector.projectionVector(QPointF(15, 3)), QPointF(0, -3));
  EXPECT_DOUBLE_EQ(projector.projectionDist(QPointF(-4, -3)), 3.0);

  // A line of zero length has no direction, so the scalar stays 0 and its one point is the foot.
  const LineProjector degenerate(QLineF(2, 3, 2, 3));
  for (const QPointF p : {QPointF(0, 0), QPointF(100, -7)}) {
    EXPECT_DOUBLE_EQ(degenerate.projectionScalar(p), 0.0);
    EXPECT_EQ(degenerate.projectionPoint(p), QPointF(2, 3));
  }
}

TEST(LineGeometry, StretchLineToRect) {
  const QRectF rect(0, 0, 100, 50);
  QLineF inside(60, 10, 40, 10);
  ASSERT_TRUE(stretchLineToRect(inside, rect));
  EXPECT_EQ(inside, QLineF(100, 10, 0, 10));  // direction kept: right to left

  // Ends that lie outside are pulled in, so the call can shorten a line too.
  QLineF longer(-50, 20, 200, 20);
  ASSERT_TRUE(stretchLineToRect(longer, rect));
  EXPECT_EQ(longer, QLineF(0, 20, 100, 20));

  struct Miss {
    const char* what;
    QLineF line;
  };
  // The second line meets the rectangle at (0, 0) alone, which counts as a miss. On a miss the
  // argument must stay unchanged.
  for (const Miss& miss : {Miss{"outside", QLineF(0, 60, 10, 60)},
                           Miss{"through a corner only", QLineF(-10, 10, 10, -10)}}) {
    QLineF line = miss.line;
    EXPECT_FALSE(stretchLineToRect(line, rect)) << miss.what;
    EXPECT_EQ(line, miss.line) << miss.what;
  }
}

TEST(LineGeometry, SideProduct) {
  const QLineF line(0, 0, 10, 0);
  // Positive means the same side, negative means opposite sides, and a point on the line gives
  // zero.
  EXPECT_GT(sideProduct(line, QPointF(1, 1), QPointF(5, 2)), 0.0);
  EXPECT_LT(sideProduct(line, QPointF(1, 1), QPointF(5, -2)), 0.0);
  EXPECT_EQ(sideProduct(line, QPointF(3, 0), QPointF(5, -2)), 0.0);
}

TEST(ArcLengthTable, LookupsBothWays) {
  ArcLengthTable table;
  SearchHint hint;
  EXPECT_EQ(table.xToArc(3, hint), 0.0);
  table.addSample(0, 0);
  EXPECT_EQ(table.totalArcLength(), 0.0);
  EXPECT_EQ(table.arcToX(5, hint), 0.0);
  table.addSample(3, 4);
  table.addSample(6, 8);
  EXPECT_DOUBLE_EQ(table.totalArcLength(), 10.0);
  // Both segments are 5 long (3-4-5 triangles), and x = 4.5 is halfway through the second: 5 + 2.5
  // = 7.5.
  EXPECT_DOUBLE_EQ(table.xToArc(4.5, hint), 7.5);
  EXPECT_EQ(hint.segment, 1);
  // Outside the table the end segments are extended at 3 / 5 of x per unit of arc: -5 gives -3,
  // and 15 gives 6 + 3 = 9.
  EXPECT_DOUBLE_EQ(table.arcToX(-5, hint), -3.0);
  EXPECT_EQ(hint.segment, 0);
  EXPECT_DOUBLE_EQ(table.arcToX(15, hint), 9.0);
  // A stale hint far off still finds its segment.
  SearchHint stale{7, -1};
  EXPECT_DOUBLE_EQ(table.arcToX(2.5, stale), 1.5);
  EXPECT_EQ(stale.segment, 0);

  table.normalizeTo(1);
  EXPECT_DOUBLE_EQ(table.totalArcLength(), 1.0);
  // Normalizing rescales the arc lengths and leaves x alone: 5 of 10 becomes 0.5.
  EXPECT_DOUBLE_EQ(table.xToArc(3, hint), 0.5);
}

TEST(PolylineCrossingFinder, CrossingsAndMisses) {
  const PolylineCrossingFinder finder(
      {QPointF(0, 0), QPointF(10, 0), QPointF(20, 10), QPointF(30, 10)});
  SearchHint hint;
  // Vertical lines swept left to right.
  EXPECT_EQ(finder.crossing(QLineF(5, -100, 5, 100), hint), QPointF(5, 0));
  EXPECT_EQ(finder.crossing(QLineF(15, -100, 15, 100), hint), QPointF(15, 5));
  EXPECT_EQ(hint.segment, 1);
  EXPECT_EQ(finder.crossing(QLineF(25, -100, 25, 100), hint), QPointF(25, 10));
  SearchHint far{0, 1};
  // The line's own ends span y = 0 to 1, yet it meets the polyline at y = 10: it counts as
  // infinite.
  EXPECT_EQ(finder.crossing(QLineF(28, 0, 28, 1), far), QPointF(28, 10));
  EXPECT_EQ(far.segment, 2);
  // Wholly to one side: the foot of the nearer end.
  EXPECT_EQ(finder.crossing(QLineF(40, 0, 40, 1), far), QPointF(40, 10));
  EXPECT_EQ(finder.crossing(QLineF(-5, 0, -5, 1), far), QPointF(-5, 0));
  // Without vertices the answer is the line's first point.
  EXPECT_EQ(PolylineCrossingFinder({}).crossing(QLineF(1, 2, 3, 4), far), QPointF(1, 2));
}

}  // namespace
