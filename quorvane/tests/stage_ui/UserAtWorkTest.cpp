/*
 * Drives the split, deskew, content and margins stages through their own views and panels in a
 * host window, using synthetic mouse, wheel and key input. A test builds a generated scene, runs
 * the stage so that its view becomes the host's central widget, sends the input, and then reads
 * the filter's settings or the result of a second run. The settings carry the user's change from
 * one run to the next. Mouse positions go through the view's image-to-widget transform, which
 * changes with the zoom.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QTest>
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
#include "core/UnitsProvider.h"
#include "deskew/Filter.h"
#include "deskew/ImageView.h"
#include "deskew/Settings.h"
#include "deskew/Task.h"
#include "page_layout/Filter.h"
#include "page_layout/ImageView.h"
#include "page_layout/OptionsWidget.h"
#include "page_layout/Task.h"
#include "page_split/Filter.h"
#include "page_split/ImageView.h"
#include "page_split/Settings.h"
#include "page_split/Task.h"
#include "select_content/Filter.h"
#include "select_content/ImageView.h"
#include "select_content/OptionsWidget.h"
#include "select_content/Settings.h"
#include "select_content/Task.h"

namespace {

// The provider lists no pages. That is enough where the test hands the page id to the filter
// itself; the page box test builds its own provider because its panel needs the page's resolution.
PageSelectionAccessor userAtWorkSelection() {
  return PageSelectionAccessor(std::make_shared<SimplePageSelectionProvider>(PageSequence()));
}

// Shows the host window the way a user works in it.
void userAtWorkShow(HostWindow& host) {
  host.resize(900, 700);
  host.show();
  // Events posted by the show are handled now, so the window has its size before a stage puts a
  // view into it.
  QApplication::processEvents();
}

// Kept for a look (under Xvfb the run saves them beside the others).
void userAtWorkScreenshot(QWidget& host, const char* name) {
  // The path is relative to the working directory, and an existing directory is fine. The result
  // of the save is ignored, so an unwritable directory does not fail a test.
  QDir().mkpath("screenshots");
  host.grab().save(QString("screenshots/stage-ui-%1.png").arg(name));
}

// Runs the stage on the page and shows its result in the host, as the application does after a
// page is selected; the stage's view, or null when the host shows another one.
template <typename View, typename StageFilter>
View* userAtWorkRun(StageFilter& filter, HostWindow& host, const PageId& page,
                    const QImage& image) {
  SimpleTaskStatus status;
  // The panel is prepared for the page before the result updates it. The null second argument of
  // createTask means no following stage, so the result that comes back is this stage's own. Each
  // temporary in the chain lives until the end of the statement, and the result is dropped once
  // the host is updated.
  filter.prepareUi(&host, page);
  filter.createTask(page, nullptr, false, false)
      ->process(status, FilterData(image))
      ->updateUI(&host);
  QApplication::processEvents();
  // The cast gives null both for a view of another type and for an empty host, so callers assert
  // on it before use.
  return dynamic_cast<View*>(host.centralWidget());
}

// A manual cut 150 px off is dragged with the mouse, and a second run must report it within one
// image pixel of the gutter.
TEST(SplitUserAtWorkTest, TheSplitLineDraggedOntoTheGutterSplitsThere) {
  testApplication();
  const page_scenes::SplitScene scene = page_scenes::makeSplitScene(0);
  // The arithmetic below takes cutX as a horizontal position in the unturned image, so the scene
  // must be a spread without quarter turns.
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
  // The dependencies name the size of the very image the task will get and the layout type set
  // above, so the stored line and the input agree. Manual mode marks the line as the user's.
  misplaced.setParams(page_split::Params(
      page_split::PageLayout(QRectF(QPointF(), size), QLineF(start, 0, start, size.height())),
      page_split::Dependencies(scene.image.size(), OrthogonalRotation(), page_split::TWO_PAGES),
      AutoManualMode::MODE_MANUAL));
  filter->settings()->updatePage(id, misplaced);

  HostWindow host;
  userAtWorkShow(host);
  // Unlike userAtWorkRun, this keeps the result itself, because the final check reads the layout
  // from it and not from the view.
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
  // The gutter becomes the fixed point of the zoom that follows; otherwise enlarging could push
  // the line and its target out of the viewport.
  view->setWidgetFocalPointWithoutMoving(gutter);
  view->setZoomLevel(4.0);
  QApplication::processEvents();
  // The tolerance at the end depends on this: m11 is the number of widget pixels per image pixel,
  // so at 1.0 or more an error of one mouse pixel is at most one image pixel.
  ASSERT_GE(view->virtualToWidget().m11(), 1.0);
  // Mapped again, since the zoom has made the earlier widget position stale.
  const QPointF target = view->virtualToWidget().map(QPointF(scene.cutX, 0.5 * size.height()));
  const QPointF grip = view->widgetCutterLine(0).pointAt(0.5);
  // A press outside the viewport could not take hold of the line.
  ASSERT_TRUE(view->viewport()->rect().contains(grip.toPoint()));
  // The upright line has the same x at any height, so it is gripped at the target's height and the
  // drag is purely horizontal. At a scale of 1.2 the 150 image pixels become a drag of 180 widget
  // pixels.
  const QPoint from = view_input::pixelAt(QPointF(grip.x(), target.y()));
  const QPoint to = from + QPoint(int(std::lround(target.x() - grip.x())), 0);
  view_input::move(*view, from);
  view_input::press(*view, from);
  // The halfway stop makes this a drag with intermediate positions instead of a single jump. Its
  // rounding does not matter, as the next move ends exactly on the target.
  view_input::move(*view, from + (to - from) / 2, Qt::LeftButton);
  view_input::move(*view, to, Qt::LeftButton);
  view_input::release(*view, to);

  // The next run keeps the user's line, now on the gutter.
  const FilterResult::Ptr again = run();
  // A cast to a reference throws when the result has another type, so no null check is needed
  // here.
  const QLineF cut = dynamic_cast<page_split::Task::UiUpdater&>(*again).layout().cutterLine(0);
  // Finds where the cut crosses half height, whatever its end points are. For a line from y = 0 to
  // y = 1000 and a half height of 500 the parameter is 0.5. The line must not be horizontal, as dy
  // is the divisor.
  const double x = cut.pointAt((0.5 * size.height() - cut.p1().y()) / cut.dy()).x();
  EXPECT_NEAR(x, scene.cutX, 1.0);
  userAtWorkScreenshot(host, "split-after");
}

TEST(DeskewUserAtWorkTest, CtrlWheelLevelsAPageDrawnAtTwoAndAHalfDegrees) {
  testApplication();
  const page_scenes::PageScene scene = page_scenes::makePageScene(3, 150, 2.5);
  // The correction is opposite to the drawn skew: a page drawn at 2.5 degrees is level at -2.5.
  const double levelling = -scene.skewDegrees;
  const PageId page(ImageId("/scans/skewed.png", 0), PageId::Single);
  auto filter = std::make_shared<deskew::Filter>(userAtWorkSelection());
  // The user set the page to manual at 0 degrees before.
  filter->settings()->setPageParams(
      page, deskew::Params(0.0, deskew::Dependencies(), AutoManualMode::MODE_MANUAL));

  HostWindow host;
  userAtWorkShow(host);
  auto* view = userAtWorkRun<deskew::ImageView>(*filter, host, page, scene.image);
  ASSERT_NE(view, nullptr);

  // One notch at a time, watching the page against the grid.
  const QPointF centre = view->rotationCircleRect().center();
  // The cap ends the loop when the wheel has no effect, so the checks below fail instead of the
  // test hanging.
  for (int notch = 0; notch < 100; ++notch) {
    const double angle = view->xform().postRotation();
    // The same 0.05 degrees as in the final check, so leaving the loop here means the shown angle
    // is already good enough.
    if (std::abs(angle - levelling) < 0.05) break;
    // A delta of 120 is one wheel notch in Qt. From 0 towards -2.5 the angle is above the goal, so
    // the delta is positive, and the view has to answer it by lowering the angle.
    QWheelEvent event(centre, QPointF(view->viewport()->mapToGlobal(centre.toPoint())), QPoint(),
                      QPoint(0, angle > levelling ? 120 : -120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &event);
  }
  // Read without another run, so the wheel handling itself must have stored the angle.
  const auto stored = filter->settings()->getPageParams(page);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->mode, AutoManualMode::MODE_MANUAL);
  EXPECT_NEAR(stored->angleDegrees, levelling, 0.05);
  userAtWorkScreenshot(host, "deskew-levelled");
}

// Drags a point handle from where it is drawn onto a widget point, in small steps.
void userAtWorkDragPoint(ImageViewBase& view, const QPointF& from, const QPointF& to) {
  // The start must be where the handle is drawn at this moment, or the press misses it.
  const QPoint a = view_input::pixelAt(from);
  const QPoint b = view_input::pixelAt(to);
  view_input::move(view, a);
  view_input::press(view, a);
  // Multiplying before dividing makes the fourth step land exactly on the end. A 40 px drag passes
  // 10, 20, 30 and 40.
  for (int step = 1; step <= 4; ++step)
    view_input::move(view, a + (b - a) * step / 4, Qt::LeftButton);
  view_input::release(view, b);
}

TEST(ContentUserAtWorkTest, ContentCornersDraggedOntoTheTrueBoxAreStoredThere) {
  testApplication();
  const page_scenes::PageScene scene = page_scenes::makePageScene(4, 150, 0.0);
  const QRectF truth = scene.contentRect;
  const PageId page(ImageId("/scans/content.png", 0), PageId::Single);
  auto filter = std::make_shared<select_content::Filter>(userAtWorkSelection());
  // The user's earlier box sits well off the content.
  select_content::Params misplaced{select_content::Dependencies()};
  // The offsets add to left, top, right and bottom, so the box is too large on every side: a true
  // left of 100 starts at 40.
  misplaced.contentRect = truth.adjusted(-60, -45, 50, 70);
  misplaced.contentDetectionMode = AutoManualMode::MODE_MANUAL;
  filter->settings()->setPageParams(page, misplaced);

  HostWindow host;
  userAtWorkShow(host);
  const auto run = [&] {
    return userAtWorkRun<select_content::ImageView>(*filter, host, page, scene.image);
  };
  select_content::ImageView* view = run();
  ASSERT_NE(view, nullptr);
  userAtWorkScreenshot(host, "content-before");

  // Taken once and used for both drags and the final comparison, which holds as long as nothing
  // zooms or scrolls the view in between.
  const QTransform toWidget = view->virtualToWidget();
  const QRectF shown = toWidget.mapRect(view->contentRect());
  userAtWorkDragPoint(*view, shown.topLeft(), toWidget.map(truth.topLeft()));
  // The corner is read from the view again after the first drag, so the press follows the box as
  // it is now shown.
  userAtWorkDragPoint(*view, toWidget.mapRect(view->contentRect()).bottomRight(),
                      toWidget.map(truth.bottomRight()));

  const auto stored = filter->settings()->getPageParams(page);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->contentDetectionMode, AutoManualMode::MODE_MANUAL);
  // Compared in widget pixels because the mouse moves in whole ones. In a reduced view one of them
  // can span several image pixels, and a one-pixel limit in the image would be too strict.
  const QRectF storedOnScreen = toWidget.mapRect(stored->contentRect);
  const QRectF truthOnScreen = toWidget.mapRect(truth);
  EXPECT_NEAR(storedOnScreen.left(), truthOnScreen.left(), 1.0);
  EXPECT_NEAR(storedOnScreen.top(), truthOnScreen.top(), 1.0);
  EXPECT_NEAR(storedOnScreen.right(), truthOnScreen.right(), 1.0);
  EXPECT_NEAR(storedOnScreen.bottom(), truthOnScreen.bottom(), 1.0);
  // The next run keeps it.
  view = run();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->contentRect(), stored->contentRect);
  userAtWorkScreenshot(host, "content-after");
  select_content::OptionsWidget* panel = filter->optionsWidget();
  panel->resize(216, 364);
  userAtWorkScreenshot(*panel, "content-panel");
}

TEST(MarginsUserAtWorkTest, ATypedTenMillimetreMarginGrowsThePageByTenMillimetres) {
  testApplication();
  // The units belong to a shared instance, so they are set explicitly; the typed numbers below
  // must mean millimetres whatever ran before.
  UnitsProvider::getInstance().setUnits(MILLIMETRES);
  const page_scenes::PageScene scene = page_scenes::makePageScene(5, 150, 0.0);
  const PageId page(ImageId("/scans/margins.png", 0), PageId::Single);
  auto filter = std::make_shared<page_layout::Filter>(nullptr, userAtWorkSelection());

  HostWindow host;
  userAtWorkShow(host);
  // This stage's process also takes the sheet and content boxes, which a preceding stage would
  // supply, so userAtWorkRun does not fit.
  const auto run = [&] {
    SimpleTaskStatus status;
    filter->prepareUi(&host, page);
    const FilterResult::Ptr result =
        filter->createTask(page, nullptr, false, false)
            ->process(status, FilterData(scene.image), scene.sheetRect, scene.contentRect);
    result->updateUI(&host);
    QApplication::processEvents();
    return result;
  };
  run();
  ASSERT_NE(dynamic_cast<page_layout::ImageView*>(host.centralWidget()), nullptr);

  page_layout::OptionsWidget* panel = filter->optionsWidget();
  // Just top and left are typed, yet the last check wants 10 on all four sides, so bottom and
  // right must follow their opposites.
  for (const char* name : {"topMarginSpinBox", "leftMarginSpinBox"}) {
    auto* box = panel->findChild<QDoubleSpinBox*>(name);
    ASSERT_NE(box, nullptr) << name;
    box->setFocus();
    // With the old text selected the digits replace it instead of being inserted. No Return
    // follows, so the value has to take effect while it is typed.
    box->selectAll();
    QTest::keyClicks(box, "10");
  }
  userAtWorkScreenshot(host, "margins-typed");
  panel->resize(240, 760);
  userAtWorkScreenshot(*panel, "margins-panel");

  const FilterResult::Ptr again = run();
  const QRectF outer = dynamic_cast<page_layout::Task::UiUpdater&>(*again).outerRect();
  const double mmPerPixel = 25.4 / scene.dpi;
  // The 20 is two margins of 10 mm, one per side: content 100 mm wide gives a page 120 mm wide.
  EXPECT_NEAR(outer.width() * mmPerPixel, scene.contentRect.width() * mmPerPixel + 20, 0.1);
  EXPECT_NEAR(outer.height() * mmPerPixel, scene.contentRect.height() * mmPerPixel + 20, 0.1);
  EXPECT_EQ(filter->settings()->getHardMarginsMM(page), Margins(10, 10, 10, 10));
}

TEST(ContentUserAtWorkTest, AWidthTypedForAManualPageBoxIsStored) {
  testApplication();
  UnitsProvider::getInstance().setUnits(MILLIMETRES);
  const page_scenes::PageScene scene = page_scenes::makePageScene(6, 150, 0.0);
  const PageId page(ImageId("/scans/sheet.png", 0), PageId::Single);
  // The host lists the page with its resolution, by which the panel converts lengths.
  auto filter = std::make_shared<select_content::Filter>(
      PageSelectionAccessor(std::make_shared<SimplePageSelectionProvider>(PageSequence{PageInfo(
          page, ImageMetadata(scene.image.size(), Dpi(scene.dpi, scene.dpi)), 1, false, false)})));
  select_content::Params manual{select_content::Dependencies()};
  manual.pageRect = scene.sheetRect;
  manual.contentRect = scene.contentRect;
  manual.contentDetectionMode = AutoManualMode::MODE_MANUAL;
  // A manual page box is what the panel's width field edits; the view must show it as enabled
  // before anything is typed.
  manual.pageDetectionMode = AutoManualMode::MODE_MANUAL;
  filter->settings()->setPageParams(page, manual);

  HostWindow host;
  userAtWorkShow(host);
  auto* view = userAtWorkRun<select_content::ImageView>(*filter, host, page, scene.image);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->isPageRectEnabled());

  auto* width = filter->optionsWidget()->findChild<QDoubleSpinBox*>("widthSpinBox");
  ASSERT_NE(width, nullptr);
  width->setFocus();
  width->selectAll();
  QTest::keyClicks(width, "200");
  QTest::keyClick(width, Qt::Key_Return);
  // At 150 dpi, 200 mm are 200 / 25.4 * 150, about 1181.1 pixels.
  const double pixels = 200 / 25.4 * scene.dpi;
  EXPECT_NEAR(view->pageRect().width(), pixels, 0.5);
  const auto stored = filter->settings()->getPageParams(page);
  ASSERT_TRUE(stored);
  EXPECT_NEAR(stored->pageRect.width(), pixels, 0.5);
  // The new width moves the right side; the top-left corner stays exactly where it was.
  EXPECT_EQ(stored->pageRect.topLeft(), scene.sheetRect.topLeft());
  EXPECT_EQ(stored->pageDetectionMode, AutoManualMode::MODE_MANUAL);
}

}  // namespace
