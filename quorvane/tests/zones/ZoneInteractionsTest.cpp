#include <gtest/gtest.h>

#include "ZoneTestSupport.h"

namespace {

const QPolygonF kZoneTriangle({{100, 100}, {300, 100}, {200, 300}});
const QPolygonF kZoneSquare({{100, 100}, {300, 100}, {300, 300}, {100, 300}});

QPolygonF zoneInteractionsFirst(HostedEditor& hosted) {
  return ZoneSpline(*(*hosted.editor->zones().begin()).spline()).toPolygon();
}

QString zoneInteractionsTip(HostedEditor& hosted) { return hosted.editor->viewport()->statusTip(); }

TEST(ZoneInteractionsTest, AVertexMergesIntoANeighbourOnlyWhenATriangleRemains) {
  const struct {
    QPolygonF polygon;
    QString tipOnNeighbour;
    int verticesAfter;
  } cases[] = {
      {kZoneTriangle, "Move the vertex to one of its neighbors to merge them.", 3},
      {kZoneSquare, "Merge these two vertices.", 3},
  };
  for (const auto& c : cases) {
    HostedEditor hosted(zoneEditorZones({c.polygon}));
    const QPoint grab = hosted.widgetPixel(c.polygon[1]);
    view_input::move(*hosted.editor, grab);
    view_input::press(*hosted.editor, grab);
    view_input::move(*hosted.editor, hosted.widgetPixel(c.polygon[2]) + QPoint(3, 2),
                     Qt::LeftButton);
    EXPECT_EQ(zoneInteractionsTip(hosted), c.tipOnNeighbour) << c.polygon.size();
    view_input::release(*hosted.editor, hosted.widgetPixel(c.polygon[2]) + QPoint(3, 2));
    EXPECT_EQ(zoneInteractionsFirst(hosted).size(), c.verticesAfter) << c.polygon.size();
    EXPECT_EQ(hosted.editor->committed.count(), 1);
  }
}

TEST(ZoneInteractionsTest, CtrlSquaresTheDraggedCornerOnScreen) {
  const QPolygonF slanted({{100, 100}, {300, 130}, {320, 320}, {90, 280}});
  HostedEditor hosted(zoneEditorZones({slanted}));
  const QPoint grab = hosted.widgetPixel(slanted[2]);
  view_input::move(*hosted.editor, grab);
  view_input::press(*hosted.editor, grab);
  view_input::move(*hosted.editor, grab + QPoint(5, 5), Qt::LeftButton, Qt::ControlModifier);
  view_input::release(*hosted.editor, grab + QPoint(5, 5), Qt::ControlModifier);
  const QPolygonF widget = hosted.editor->imageToWidget().map(zoneInteractionsFirst(hosted));
  // The edge to the previous vertex was nearer vertical: it becomes vertical, the other
  // horizontal.
  EXPECT_NEAR(widget[1].x(), widget[2].x(), 1e-6);
  EXPECT_NEAR(widget[3].y(), widget[2].y(), 1e-6);
}

TEST(ZoneInteractionsTest, APressOnAnEdgeInsertsOneVertexWhereTheEdgeIsNearest) {
  HostedEditor hosted(zoneEditorZones({kZoneSquare}));
  const QPoint onEdge = hosted.widgetPixel(QPointF(200, 102));
  view_input::move(*hosted.editor, onEdge);
  view_input::press(*hosted.editor, onEdge);
  view_input::release(*hosted.editor, onEdge);
  const QPolygonF after = zoneInteractionsFirst(hosted);
  ASSERT_EQ(after.size(), 5);
  EXPECT_NEAR(after[1].y(), 100, 1e-6);
  EXPECT_NEAR(after[1].x(),
              hosted.editor->widgetToImage().map(QPointF(onEdge) + QPointF(0.5, 0.5)).x(), 1e-6);
  EXPECT_EQ(hosted.editor->committed.count(), 1);
}

TEST(ZoneInteractionsTest, CtrlAltClickCopiesTheLatestZoneCentredOnTheClick) {
  for (const bool withZone : {false, true}) {
    HostedEditor hosted(withZone ? zoneEditorZones({kZoneSquare}) : ZoneSet());
    const QPoint at = hosted.widgetPixel(QPointF(600, 400));
    QTest::keyPress(hosted.editor->viewport(), Qt::Key_Alt, Qt::ControlModifier);
    view_input::click(*hosted.editor, at, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(hosted.editor->zones().size(), withZone ? 2u : 0u);
    EXPECT_EQ(hosted.editor->committed.count(), withZone ? 1 : 0);
    if (withZone) {
      const QPointF centre = hosted.editor->widgetToImage().map(QPointF(at) + QPointF(0.5, 0.5));
      EXPECT_EQ(hosted.savedPolygon(1).boundingRect().center(), centre);
      EXPECT_EQ(hosted.savedPolygon(1).size(), 4);
    }
  }
}

TEST(ZoneInteractionsTest, ShiftOverAZoneOffersTheDragUnlessAVertexIsNear) {
  HostedEditor hosted(zoneEditorZones({kZoneSquare}));
  view_input::move(*hosted.editor, hosted.widgetPixel(QPointF(200, 200)));
  EXPECT_EQ(zoneInteractionsTip(hosted),
            "Right click to edit zone properties. Hold Shift to drag the zone or Shift+Ctrl to "
            "copy. Press Del to delete this zone.");
  QTest::keyPress(hosted.editor->viewport(), Qt::Key_Shift);
  view_input::move(*hosted.editor, hosted.widgetPixel(QPointF(201, 200)), Qt::NoButton,
                   Qt::ShiftModifier);
  EXPECT_EQ(zoneInteractionsTip(hosted), "Hold left mouse button to drag the zone.");
  view_input::move(*hosted.editor, hosted.widgetPixel(kZoneSquare[2]), Qt::NoButton,
                   Qt::ShiftModifier);
  EXPECT_EQ(zoneInteractionsTip(hosted),
            "Drag the vertex. Hold Ctrl to make the vertex angle right. Press D to delete the "
            "vertex.");
  QTest::keyPress(hosted.editor->viewport(), Qt::Key_Control, Qt::ShiftModifier);
  view_input::move(*hosted.editor, hosted.widgetPixel(QPointF(200, 200)), Qt::NoButton,
                   Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(zoneInteractionsTip(hosted), "Hold left mouse button to copy and drag the zone.");
}

TEST(ZoneInteractionsTest, DeleteRemovesTheLaterOfOverlappingZones) {
  const QPolygonF other({{150, 150}, {400, 150}, {400, 400}, {150, 400}});
  HostedEditor hosted(zoneEditorZones({kZoneSquare, other}));
  view_input::move(*hosted.editor, hosted.widgetPixel(QPointF(200, 200)));
  hosted.key(Qt::Key_Delete);
  ASSERT_EQ(hosted.editor->zones().size(), 1u);
  EXPECT_EQ(zoneInteractionsFirst(hosted), kZoneSquare);
  EXPECT_EQ(hosted.editor->committed.count(), 1);
}

TEST(ZoneInteractionsTest, PolygonClicksCloseOnlyWithThreeVerticesAndTakeTheLastBack) {
  HostedEditor hosted;
  view_input::click(*hosted.editor, hosted.widgetPixel(QPointF(100, 100)));
  view_input::click(*hosted.editor, hosted.widgetPixel(QPointF(300, 100)));
  // Near the first with two vertices: a third vertex, not a closed zone.
  view_input::click(*hosted.editor, hosted.widgetPixel(QPointF(100, 100)) + QPoint(0, 12));
  EXPECT_TRUE(hosted.editor->zones().empty());
  // On the last vertex: taken back; then the first click closes nothing yet.
  view_input::click(*hosted.editor, hosted.widgetPixel(QPointF(100, 100)) + QPoint(0, 12));
  view_input::click(*hosted.editor, hosted.widgetPixel(QPointF(300, 300)));
  view_input::click(*hosted.editor, hosted.widgetPixel(QPointF(100, 100)));
  ASSERT_EQ(hosted.editor->zones().size(), 1u);
  EXPECT_EQ(hosted.savedPolygon(0).size(), 3);
  EXPECT_EQ(hosted.editor->committed.count(), 1);
  // A creation whose only vertex is clicked again ends without a zone.
  view_input::click(*hosted.editor, hosted.widgetPixel(QPointF(600, 500)));
  view_input::click(*hosted.editor, hosted.widgetPixel(QPointF(600, 500)));
  EXPECT_EQ(hosted.editor->zones().size(), 1u);
  EXPECT_EQ(hosted.editor->committed.count(), 1);
}

TEST(ZoneInteractionsTest, RectanglesKeepOneTurningDirectionWhicheverWayTheyAreDrawn) {
  const struct {
    QPointF from;
    QPointF to;
  } cases[] = {{{100, 100}, {300, 250}}, {{300, 250}, {100, 100}}, {{100, 250}, {300, 100}}};
  for (const auto& c : cases) {
    HostedEditor hosted;
    hosted.key(Qt::Key_C);
    view_input::click(*hosted.editor, hosted.widgetPixel(c.from));
    view_input::move(*hosted.editor, hosted.widgetPixel(c.to));
    view_input::click(*hosted.editor, hosted.widgetPixel(c.to));
    ASSERT_EQ(hosted.editor->zones().size(), 1u);
    const QPolygonF rect = hosted.editor->imageToWidget().map(hosted.savedPolygon(0));
    ASSERT_EQ(rect.size(), 4);
    const QPointF a = rect[1] - rect[0];
    const QPointF b = rect[2] - rect[1];
    EXPECT_LT(a.x() * b.y() - a.y() * b.x(), 0) << c.from.x() << "," << c.from.y();
  }
  // A second click on the first corner ends without a zone.
  HostedEditor hosted;
  hosted.key(Qt::Key_C);
  view_input::click(*hosted.editor, hosted.widgetPixel(QPointF(100, 100)));
  view_input::move(*hosted.editor, hosted.widgetPixel(QPointF(102, 101)));
  view_input::click(*hosted.editor, hosted.widgetPixel(QPointF(102, 101)));
  EXPECT_TRUE(hosted.editor->zones().empty());
  EXPECT_EQ(hosted.editor->committed.count(), 0);
}

TEST(ZoneInteractionsTest, ARightClickOutsideEveryZoneLeavesTheEditorAtRest) {
  HostedEditor hosted(zoneEditorZones({kZoneSquare}));
  const QPoint outside = hosted.widgetPixel(QPointF(600, 500));
  view_input::move(*hosted.editor, outside);
  QContextMenuEvent event(QContextMenuEvent::Mouse, outside,
                          hosted.editor->viewport()->mapToGlobal(outside));
  QCoreApplication::sendEvent(hosted.editor->viewport(), &event);
  EXPECT_FALSE(hosted.editor->findChild<QMenu*>());
  view_input::move(*hosted.editor, hosted.widgetPixel(kZoneSquare[0]));
  hosted.key(Qt::Key_D);
  EXPECT_EQ(zoneInteractionsFirst(hosted).size(), 3);
}

}  // namespace
