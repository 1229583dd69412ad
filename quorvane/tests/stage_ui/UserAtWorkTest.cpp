#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QWheelEvent>
#include <cmath>
#include <memory>
#include <vector>

#include "HostWindow.h"
#include "PageScene.h"
#include "SplitScene.h"
#include "TestApplication.h"
#include "ViewInput.h"
#include "core/FilterData.h"
#include "core/ImageInfo.h"
#include "core/ProjectPages.h"
#include "core/SimplePageSelectionProvider.h"
#include "core/TaskStatus.h"
#include "deskew/Filter.h"
#include "deskew/ImageView.h"
#include "deskew/Settings.h"
#include "deskew/Task.h"
#include "page_split/Filter.h"
#include "page_split/ImageView.h"
#include "page_split/Settings.h"
#include "page_split/Task.h"

namespace {

PageSelectionAccessor userAtWorkSelection() {
  return PageSelectionAccessor(std::make_shared<SimplePageSelectionProvider>(PageSequence()));
}

// Shows the host window the way a user works in it.
void userAtWorkShow(HostWindow& host) {
  host.resize(900, 700);
  host.show();
  QApplication::processEvents();
}

// Kept for a look (under Xvfb the run saves them beside the others).
void userAtWorkScreenshot(QWidget& host, const char* name) {
  QDir().mkpath("screenshots");
  host.grab().save(QString("screenshots/stage-ui-%1.png").arg(name));
}

TEST(SplitUserAtWorkTest, TheSplitLineDraggedOntoTheGutterSplitsThere) {
  testApplication();
  const page_scenes::SplitScene scene = page_scenes::makeSplitScene(0);
  ASSERT_EQ(scene.kind, page_scenes::SplitScene::Spread);
  ASSERT_EQ(scene.quarterTurns, 0);
  const QSizeF size = scene.image.size();
  const ImageId id("/scans/spread.png", 0);
  const PageId page(id, PageId::Single);
  auto pages = std::make_shared<ProjectPages>(
      Qt::LeftToRight, std::vector<ImageInfo>{ImageInfo(id, ImageMetadata(), 2, false, false)});
  auto filter = std::make_shared<page_split::Filter>(pages, userAtWorkSelection());

  // The user had put the line 150 px left of the gutter.
  const double start = scene.cutX - 150;
  page_split::Settings::PageUpdate misplaced;
  misplaced.setLayoutType(page_split::TWO_PAGES);
  misplaced.setParams(page_split::Params(
      page_split::PageLayout(QRectF(QPointF(), size), QLineF(start, 0, start, size.height())),
      page_split::Dependencies(scene.image.size(), OrthogonalRotation(), page_split::TWO_PAGES),
      AutoManualMode::MODE_MANUAL));
  filter->settings()->updatePage(id, misplaced);

  HostWindow host;
  userAtWorkShow(host);
  const auto run = [&] {
    SimpleTaskStatus status;
    filter->prepareUi(&host, page);
    const FilterResult::Ptr result =
        filter->createTask(page, nullptr, false, false)->process(status, FilterData(scene.image));
    result->updateUI(&host);
    QApplication::processEvents();
    return result;
  };
  run();
  auto* view = dynamic_cast<page_split::ImageView*>(host.centralWidget());
  ASSERT_NE(view, nullptr);
  userAtWorkScreenshot(host, "split-before");

  // Zoomed in about the gutter until a screen pixel is no larger than an image pixel.
  const QPointF gutter = view->virtualToWidget().map(QPointF(scene.cutX, 0.5 * size.height()));
  view->setWidgetFocalPointWithoutMoving(gutter);
  view->setZoomLevel(4.0);
  QApplication::processEvents();
  ASSERT_GE(view->virtualToWidget().m11(), 1.0);
  const QPointF target = view->virtualToWidget().map(QPointF(scene.cutX, 0.5 * size.height()));
  const QPointF grip = view->widgetCutterLine(0).pointAt(0.5);
  ASSERT_TRUE(view->viewport()->rect().contains(grip.toPoint()));
  const QPoint from = view_input::pixelAt(QPointF(grip.x(), target.y()));
  const QPoint to = from + QPoint(int(std::lround(target.x() - grip.x())), 0);
  view_input::move(*view, from);
  view_input::press(*view, from);
  view_input::move(*view, from + (to - from) / 2, Qt::LeftButton);
  view_input::move(*view, to, Qt::LeftButton);
  view_input::release(*view, to);

  // The next run keeps the user's line, now on the gutter.
  const FilterResult::Ptr again = run();
  const QLineF cut = dynamic_cast<page_split::Task::UiUpdater&>(*again).layout().cutterLine(0);
  const double x = cut.pointAt((0.5 * size.height() - cut.p1().y()) / cut.dy()).x();
  EXPECT_NEAR(x, scene.cutX, 1.0);
  userAtWorkScreenshot(host, "split-after");
}

TEST(DeskewUserAtWorkTest, CtrlWheelLevelsAPageDrawnAtTwoAndAHalfDegrees) {
  testApplication();
  const page_scenes::PageScene scene = page_scenes::makePageScene(3, 150, 2.5);
  const double levelling = -scene.skewDegrees;
  const PageId page(ImageId("/scans/skewed.png", 0), PageId::Single);
  auto filter = std::make_shared<deskew::Filter>(userAtWorkSelection());
  // The user set the page to manual at 0 degrees before.
  filter->settings()->setPageParams(
      page, deskew::Params(0.0, deskew::Dependencies(), AutoManualMode::MODE_MANUAL));

  HostWindow host;
  userAtWorkShow(host);
  SimpleTaskStatus status;
  filter->prepareUi(&host, page);
  filter->createTask(page, nullptr, false, false)
      ->process(status, FilterData(scene.image))
      ->updateUI(&host);
  QApplication::processEvents();
  auto* view = dynamic_cast<deskew::ImageView*>(host.centralWidget());
  ASSERT_NE(view, nullptr);

  // One notch at a time, watching the page against the grid.
  const QPointF centre = view->rotationCircleRect().center();
  for (int notch = 0; notch < 100; ++notch) {
    const double angle = view->xform().postRotation();
    if (std::abs(angle - levelling) < 0.05) break;
    QWheelEvent event(centre, QPointF(view->viewport()->mapToGlobal(centre.toPoint())), QPoint(),
                      QPoint(0, angle > levelling ? 120 : -120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &event);
  }
  const auto stored = filter->settings()->getPageParams(page);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->mode, AutoManualMode::MODE_MANUAL);
  EXPECT_NEAR(stored->angleDegrees, levelling, 0.05);
  userAtWorkScreenshot(host, "deskew-levelled");
}

}  // namespace
