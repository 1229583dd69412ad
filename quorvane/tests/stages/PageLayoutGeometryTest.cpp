#include <gtest/gtest.h>

#include "page_split/LayoutFitting.h"
#include "page_split/PageLayout.h"

namespace {

using page_split::PageLayout;

// Page outlines are rounded to 1/4096 pixel.
void expectNearRect(const QRectF& found, const QRectF& expected) {
  EXPECT_NEAR(found.left(), expected.left(), 1e-3);
  EXPECT_NEAR(found.top(), expected.top(), 1e-3);
  EXPECT_NEAR(found.right(), expected.right(), 1e-3);
  EXPECT_NEAR(found.bottom(), expected.bottom(), 1e-3);
}

TEST(PageLayoutGeometryTest, ASlantedCutterKeepsThePageCornersItPassesBy) {
  // The split line leans right: the left page is wider at the bottom.
  const PageLayout layout(QRectF(0, 0, 100, 100), QLineF(40, 0, 60, 100));
  const QPolygonF left = layout.leftPageOutline();
  const QPolygonF right = layout.rightPageOutline();
  EXPECT_TRUE(left.containsPoint(QPointF(55, 99), Qt::OddEvenFill));
  EXPECT_FALSE(left.containsPoint(QPointF(45, 1), Qt::OddEvenFill));
  EXPECT_TRUE(right.containsPoint(QPointF(45, 1), Qt::OddEvenFill));
  EXPECT_TRUE(right.containsPoint(QPointF(99, 1), Qt::OddEvenFill));
  EXPECT_TRUE(right.containsPoint(QPointF(99, 99), Qt::OddEvenFill));
  expectNearRect(left.boundingRect(), QRectF(0, 0, 60, 100));
  expectNearRect(right.boundingRect(), QRectF(40, 0, 60, 100));

  // Two cutters leaning apart: the page between them keeps its full height at every x.
  const PageLayout cut(QRectF(0, 0, 100, 100), QLineF(20, 0, 10, 100), QLineF(80, 0, 90, 100));
  const QPolygonF page = cut.singlePageOutline();
  expectNearRect(page.boundingRect(), QRectF(10, 0, 80, 100));
  EXPECT_TRUE(page.containsPoint(QPointF(50, 1), Qt::OddEvenFill));
  EXPECT_TRUE(page.containsPoint(QPointF(12, 99), Qt::OddEvenFill));
  EXPECT_FALSE(page.containsPoint(QPointF(12, 1), Qt::OddEvenFill));
}

TEST(PageLayoutGeometryTest, CutsThatCutNothingBecomeOneUncutPage) {
  const QRectF rect(0, 0, 200, 100);
  const struct {
    PageLayout layout;
    PageLayout::Type type;
  } cases[] = {
      // Both cutters on the borders, to within rounding.
      {PageLayout(rect, QLineF(0.2, 0, 0.2, 100), QLineF(199.8, 0, 199.8, 100)),
       PageLayout::SINGLE_UNCUT},
      // Crossing halfway down.
      {PageLayout(rect, QLineF(40, 0, 160, 100), QLineF(160, 0, 40, 100)),
       PageLayout::SINGLE_UNCUT},
      // One line twice.
      {PageLayout(rect, QLineF(50, 0, 50, 100), QLineF(50, 0, 50, 100)),
       PageLayout::SINGLE_UNCUT},
      // A real offcut on the left.
      {PageLayout(rect, QLineF(30, 0, 30, 100), QLineF(200, 0, 200, 100)), PageLayout::SINGLE_CUT},
      // Cutters crossing beyond the page still cut.
      {PageLayout(rect, QLineF(30, 0, 35, 100), QLineF(170, 0, 165, 100)), PageLayout::SINGLE_CUT},
      {PageLayout(rect, QLineF(200, 0, 200, 100)), PageLayout::SINGLE_UNCUT},
      {PageLayout(rect, QLineF(0, 0, 0, 100)), PageLayout::SINGLE_UNCUT},
      {PageLayout(rect, QLineF(100, 0, 100, 100)), PageLayout::TWO_PAGES},
  };
  for (const auto& c : cases) {
    PageLayout layout = c.layout;
    layout.dropDegenerateCuts();
    EXPECT_EQ(layout.type(), c.type) << c.layout.cutterLine(0).x1();
    EXPECT_EQ(layout.cutterLine(0), c.layout.cutterLine(0));
  }
}

TEST(PageLayoutGeometryTest, LinesFitTheNewRectangleAndMeetOnTheNearerEdge) {
  const QRectF rect(0, 0, 300, 300);
  // A slanted line reaches from the top to the bottom edge; past the sides it is clamped.
  EXPECT_EQ(page_split::fitLineToRect(QLineF(100, 50, 110, 150), rect), QLineF(95, 0, 125, 300));
  EXPECT_EQ(page_split::fitLineToRect(QLineF(-10, 0, 320, 300), rect), QLineF(0, 0, 300, 300));
  // Lines it cannot fit come back as they were.
  for (const QLineF& line : {QLineF(0, 10, 100, 10), QLineF()}) {
    EXPECT_EQ(page_split::fitLineToRect(line, rect), line);
  }
  EXPECT_EQ(page_split::fitLineToRect(QLineF(1, 2, 3, 4), QRectF()), QLineF(1, 2, 3, 4));

  // Crossing at two thirds of the height: both end at that x on the bottom edge.
  const QVector<QLineF> low =
      page_split::fitLinesToRect({QLineF(200, 0, 50, 300), QLineF(20, 0, 140, 300)}, rect);
  ASSERT_EQ(low.size(), 2);
  EXPECT_EQ(low[0], QLineF(20, 0, 100, 300));
  EXPECT_EQ(low[1], QLineF(200, 0, 100, 300));
  // At one third: both start at that x on the top edge.
  const QVector<QLineF> high =
      page_split::fitLinesToRect({QLineF(125, 0, 50, 300), QLineF(50, 0, 200, 300)}, rect);
  ASSERT_EQ(high.size(), 2);
  EXPECT_EQ(high[0], QLineF(100, 0, 200, 300));
  EXPECT_EQ(high[1], QLineF(100, 0, 50, 300));
}

TEST(PageLayoutGeometryTest, AStoredLayoutFollowsItsImagesNewRectangle) {
  const QRectF old(0, 0, 200, 100);
  const PageLayout degenerate(old, QLineF(0, 0, 0, 100), QLineF(200, 0, 200, 100));
  // Its own rectangle: unchanged, even when the cuts would go.
  EXPECT_EQ(page_split::fitLayoutToRect(degenerate, old).type(), PageLayout::SINGLE_CUT);

  const QRectF taller(0, 0, 200, 150);
  const PageLayout cut = page_split::fitLayoutToRect(
      PageLayout(old, QLineF(20, 0, 20, 100), QLineF(180, 0, 180, 100)), taller);
  EXPECT_EQ(cut.type(), PageLayout::SINGLE_CUT);
  EXPECT_EQ(cut.outline().boundingRect(), taller);
  EXPECT_EQ(cut.cutterLine(0), QLineF(20, 0, 20, 150));
  EXPECT_EQ(cut.cutterLine(1), QLineF(180, 0, 180, 150));

  const QRectF narrower(0, 0, 150, 100);
  const PageLayout split =
      page_split::fitLayoutToRect(PageLayout(old, QLineF(100, 0, 100, 100)), narrower);
  EXPECT_EQ(split.type(), PageLayout::TWO_PAGES);
  EXPECT_EQ(split.cutterLine(0), QLineF(100, 0, 100, 100));
  // A split line now on the right border no longer splits.
  const PageLayout onEdge =
      page_split::fitLayoutToRect(PageLayout(old, QLineF(170, 0, 170, 100)), narrower);
  EXPECT_EQ(onEdge.type(), PageLayout::SINGLE_UNCUT);
  EXPECT_EQ(page_split::fitLayoutToRect(PageLayout(old), narrower).outline().boundingRect(),
            narrower);
}

}  // namespace
