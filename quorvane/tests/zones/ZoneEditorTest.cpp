#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

#include "HostWindow.h"
#include "TestApplication.h"
#include "ViewInput.h"
#include "ZoneTestSupport.h"
#include "zones/ZoneContextMenuInteraction.h"

namespace {

TEST(ZoneEditorTest, ModeKeysSwitchTheCreationModeAndTellTheListener) {
  HostedEditor hosted;
  EXPECT_EQ(hosted.host.status->log.filter("mode"), QStringList({"mode 0"}));
  const struct {
    Qt::Key key;
    int mode;
  } cases[] = {{Qt::Key_X, 2}, {Qt::Key_C, 1}, {Qt::Key_Z, 0}};
  for (const auto& c : cases) {
    hosted.key(c.key);
    EXPECT_EQ(int(hosted.editor->context().zoneCreationMode()), c.mode);
    EXPECT_EQ(hosted.host.status->zoneMode, c.mode);
  }
  EXPECT_EQ(hosted.host.status->log.filter("mode"),
            QStringList({"mode 0", "mode 2", "mode 1", "mode 0"}));
  hosted.editor->hide();
  EXPECT_EQ(hosted.host.status->log.filter("stopped").size(), 1);
}

TEST(ZoneEditorTest, DeletingAVertexLeavesAtLeastATriangle) {
  const struct {
    QPolygonF polygon;
    int verticesAfter;
    int commits;
  } cases[] = {
      {QPolygonF({{100, 100}, {300, 100}, {200, 300}}), 3, 0},
      {QPolygonF({{100, 100}, {300, 100}, {300, 300}, {100, 300}}), 3, 1},
  };
  for (const auto& c : cases) {
    HostedEditor hosted(zoneEditorZones({c.polygon}));
    view_input::move(*hosted.editor, hosted.widgetPixel(c.polygon[1]));
    hosted.key(Qt::Key_D);
    EXPECT_EQ(hosted.editor->committed.count(), c.commits) << c.polygon.size();
    const auto zone = *hosted.editor->zones().begin();
    EXPECT_EQ(ZoneSpline(*zone.spline()).toPolygon().size(), c.verticesAfter);
  }
}

TEST(ZoneEditorTest, EscapeDiscardsTheZoneBeingDrawn) {
  HostedEditor hosted;
  for (const QPointF& p : {QPointF(100, 100), QPointF(300, 100), QPointF(300, 300)}) {
    view_input::click(*hosted.editor, hosted.widgetPixel(p));
  }
  hosted.key(Qt::Key_Escape);
  EXPECT_TRUE(hosted.editor->zones().empty());
  EXPECT_EQ(hosted.editor->committed.count(), 0);
  // The editor is back at rest: a new zone can be drawn.
  for (const QPointF& p :
       {QPointF(100, 100), QPointF(300, 100), QPointF(300, 300), QPointF(100, 100)}) {
    view_input::click(*hosted.editor, hosted.widgetPixel(p));
  }
  EXPECT_EQ(hosted.editor->zones().size(), 1u);
  EXPECT_EQ(hosted.editor->committed.count(), 1);
  EXPECT_EQ(
      hosted.editor->zones().begin().operator*().properties()->find<TestNumberProperty>()->value,
      7);
}

QMenu* zoneEditorOpenMenu(HostedEditor& hosted, const QPointF& imagePoint) {
  const QPoint at = hosted.widgetPixel(imagePoint);
  view_input::move(*hosted.editor, at);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, hosted.editor->viewport()->mapToGlobal(at));
  QCoreApplication::sendEvent(hosted.editor->viewport(), &event);
  return hosted.editor->findChild<QMenu*>();
}

TEST(ZoneEditorTest, TheMenuListsNestedZonesSmallestFirstInTheirOwnHues) {
  const QPolygonF outer({{50, 50}, {500, 50}, {500, 500}, {50, 500}});
  const QPolygonF inner({{100, 100}, {200, 100}, {200, 200}, {100, 200}});
  HostedEditor hosted(zoneEditorZones({outer, inner}));
  QMenu* menu = zoneEditorOpenMenu(hosted, QPointF(150, 150));
  ASSERT_TRUE(menu);
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(actions.size(), 6);  // Properties, Delete and a separator per zone.
  EXPECT_EQ(actions[0]->text(), "Properties");
  EXPECT_EQ(actions[1]->text(), "Delete");
  const int hues[] = {actions[0]->icon().pixmap(16).toImage().pixelColor(8, 8).hsvHue(),
                      actions[3]->icon().pixmap(16).toImage().pixelColor(8, 8).hsvHue()};
  EXPECT_NEAR(hues[0], 20, 1);
  EXPECT_NEAR(hues[1], 85, 1);
  actions[1]->trigger();  // Delete the first listed zone.
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(hosted.editor->zones().size(), 1u);
  EXPECT_EQ(hosted.savedPolygon(0), outer);
  EXPECT_EQ(hosted.editor->committed.count(), 1);
}

TEST(ZoneEditorTest, ClosingTheMenuWithoutAChoiceChangesNothing) {
  const QPolygonF zone({{100, 100}, {300, 100}, {300, 300}, {100, 300}});
  HostedEditor hosted(zoneEditorZones({zone}));
  QMenu* menu = zoneEditorOpenMenu(hosted, QPointF(200, 200));
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->actions()[0]->icon().isNull());  // One zone: no colours.
  menu->hide();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(hosted.editor->committed.count(), 0);
  EXPECT_EQ(hosted.editor->zones().size(), 1u);
  EXPECT_TRUE(zoneEditorOpenMenu(hosted, QPointF(200, 200)));
}

TEST(ZoneEditorTest, AMenuItemThatReturnsNothingStillLeavesTheEditorAtRest) {
  const QPolygonF zone({{100, 100}, {300, 100}, {300, 300}, {100, 300}});
  HostedEditor hosted(zoneEditorZones({zone}));
  auto& context = hosted.editor->context();
  context.setContextMenuInteractionCreator([&context](InteractionState& interaction) {
    return ZoneContextMenuInteraction::create(
        context, interaction,
        [](const EditableZoneSet::Zone&, const ZoneContextMenuInteraction::StandardMenuItems&) {
          return std::vector<ZoneContextMenuItem>{
              ZoneContextMenuItem("Nothing", [](InteractionState&) { return nullptr; })};
        });
  });
  QMenu* menu = zoneEditorOpenMenu(hosted, QPointF(200, 200));
  ASSERT_TRUE(menu);
  menu->actions()[0]->trigger();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Still editable: D deletes a vertex.
  view_input::move(*hosted.editor, hosted.widgetPixel(zone[1]));
  hosted.key(Qt::Key_D);
  EXPECT_EQ(hosted.editor->committed.count(), 1);
}

TEST(ZoneEditorTest, AViewClosedRightAfterAMenuChoiceTakesItsMenuAlong) {
  const QPolygonF zone({{100, 100}, {300, 100}, {300, 300}, {100, 300}});
  HostedEditor hosted(zoneEditorZones({zone}));
  QMenu* menu = zoneEditorOpenMenu(hosted, QPointF(200, 200));
  ASSERT_TRUE(menu);
  menu->actions()[1]->trigger();  // The interaction now waits for its deferred delete.
  delete hosted.editor;           // ... and the menu goes with the view first.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(hosted.host.findChild<QMenu*>());
}

TEST(ZoneEditorTest, AMainWindowWithoutAStatusBarIsNotGivenOne) {
  testApplication();
  QMainWindow window;
  window.setCentralWidget(new TestZoneEditor(
      zoneEditorPage(), ImagePresentation(QTransform(), QPolygonF(QRectF(0, 0, 800, 600))),
      ZoneSet()));
  window.show();
  QCoreApplication::processEvents();
  EXPECT_FALSE(window.findChild<QStatusBar*>());
}

}  // namespace
