/*
 * Checks small geometry helpers against cases worked by hand: squared distances, the grid points
 * along a line and intersection parameters. The last test covers the holder that deletes its
 * temporary file, following ownership through moves. Cases in a table share one loop, so another
 * case needs only a row.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "QtPrinters.h"
#include "core/GridLineTraverser.h"
#include "core/LineIntersection.h"
#include "core/OwnedTempFile.h"
#include "core/Proximity.h"

namespace {

// The nearest point is kept within the segment: -3,4 projects before the start of 0,0 to 10,0, so
// 0,0 is nearest and 9 + 16 gives 25. A segment without length counts as its single point.
TEST(ProximityTest, PointAndSegment) {
  const struct {
    QPointF point;
    QLineF segment;
    double sqDist;
    QPointF nearest;
  } cases[] = {
      {{5, 5}, {0, 0, 10, 0}, 25, {5, 0}},    {{-3, 4}, {0, 0, 10, 0}, 25, {0, 0}},
      {{13, -4}, {0, 0, 10, 0}, 25, {10, 0}}, {{0, 0}, {0, 0, 10, 0}, 0, {0, 0}},
      {{3, 3}, {2, 2, 2, 2}, 2, {2, 2}},      {{0, 2}, {0, 0, 2, 2}, 2, {1, 1}},
      {{7, 1}, {0, 0, 0, 10}, 49, {0, 1}},
  };
  for (const auto& c : cases) {
    // Starts at a point that no row expects, so an output left unwritten is noticed.
    QPointF nearest(-100, -100);
    const Proximity proximity = Proximity::pointAndLineSegment(c.point, c.segment, &nearest);
    EXPECT_NEAR(proximity.sqDist(), c.sqDist, 1e-9) << c.point.x() << "," << c.point.y();
    EXPECT_NEAR(nearest.x(), c.nearest.x(), 1e-9);
    EXPECT_NEAR(nearest.y(), c.nearest.y(), 1e-9);
    // The output pointer is optional and must not affect the distance.
    EXPECT_EQ(Proximity::pointAndLineSegment(c.point, c.segment).sqDist(), proximity.sqDist());
  }
  EXPECT_LT(Proximity(QPointF(0, 0), QPointF(1, 1)), Proximity(QPointF(0, 0), QPointF(2, 0)));
  EXPECT_EQ(Proximity(QPointF(1, 2), QPointF(4, 6)).sqDist(), 25);
  EXPECT_EQ(Proximity::fromSqDist(25), Proximity(QPointF(1, 2), QPointF(4, 6)));
  // Unmeasured is farther than anything measured.
  EXPECT_GT(Proximity(), Proximity::fromSqDist(1e300));
}

// In the first row, five evenly spaced points have y values 0.4, 0.6, 0.8, 1.0 and 1.2, which
// round to 0, 1, 1, 1 and 1. In the second, both ends round to 2,2, so one point is left.
TEST(GridLineTraverserTest, VisitsOnePointPerStep) {
  const struct {
    QLineF line;
    std::vector<QPoint> points;
  } cases[] = {
      {{0.4, 0.4, 3.6, 1.2}, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {{2.2, 2.3, 1.8, 1.9}, {{2, 2}}},
      {{1, 0, 1, 3}, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
      {{3, 3, 0, 0}, {{3, 3}, {2, 2}, {1, 1}, {0, 0}}},
  };
  for (const auto& c : cases) {
    GridLineTraverser traverser(c.line);
    std::vector<QPoint> visited;
    while (traverser.hasNext()) visited.push_back(traverser.next());
    EXPECT_EQ(visited, c.points);
    // Asked after the walk, so this is the full count and not what remains.
    EXPECT_EQ(traverser.totalPoints(), int(c.points.size()));
  }
}

TEST(LineIntersectionTest, ParametersAndParallelLines) {
  double s = -1;
  double t = -1;
  // The lines cross at 5,0, which is 5 of 10 along the first and 5 of 20 along the second.
  ASSERT_TRUE(lineIntersectionParams(QLineF(0, 0, 10, 0), QLineF(5, -5, 5, 15), s, t));
  EXPECT_DOUBLE_EQ(s, 0.5);
  EXPECT_DOUBLE_EQ(t, 0.25);
  // The crossing at 4,4 lies beyond the second point 1,4, so the points define an endless line,
  // not a segment.
  ASSERT_TRUE(lineIntersectionParam(QLineF(0, 0, 10, 10), QPointF(0, 4), QPointF(1, 4), s));
  EXPECT_DOUBLE_EQ(s, 0.4);

  // Marker values show that a failed call leaves its outputs alone.
  s = 7;
  t = 8;
  EXPECT_FALSE(lineIntersectionParams(QLineF(0, 0, 1, 1), QLineF(0, 1, 2, 3), s, t));
  EXPECT_FALSE(lineIntersectionParam(QLineF(0, 0, 1, 1), QPointF(0, 1), QPointF(2, 3), s));
  // A line without length has no direction and is refused like a parallel one.
  EXPECT_FALSE(lineIntersectionParams(QLineF(0, 0, 0, 0), QLineF(0, 1, 2, 3), s, t));
  EXPECT_EQ(s, 7);
  EXPECT_EQ(t, 8);
}

TEST(OwnedTempFileTest, DeletesItsFileOnce) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto makeFile = [&](const char* name) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return dir.filePath(name);
  };
  QString path = makeFile("debug.png");
  {
    OwnedTempFile outer;
    {
      OwnedTempFile inner(path);
      // The holder takes over the path and empties the caller's string, hence the names built from
      // dir below.
      EXPECT_TRUE(path.isEmpty());
      outer = std::move(inner);
      EXPECT_TRUE(inner.path().isEmpty());
    }
    EXPECT_TRUE(QFile::exists(dir.filePath("debug.png")));  // the moved-from one deleted nothing
  }
  EXPECT_FALSE(QFile::exists(dir.filePath("debug.png")));

  QString gone = dir.filePath("never-made.png");
  { OwnedTempFile missing(gone); }  // a missing file is no error

  QString first = makeFile("first.png");
  QString second = makeFile("second.png");
  OwnedTempFile holder(first);
  OwnedTempFile other(second);
  holder = std::move(other);  // the file held before goes
  EXPECT_FALSE(QFile::exists(dir.filePath("first.png")));
  // The second file changed holders and still exists; both holders are destroyed before dir, which
  // was declared first.
  EXPECT_TRUE(QFile::exists(dir.filePath("second.png")));
}

}  // namespace
