/*
 * Checks how the despeckle view replaces its preview when the level changes: it shows a busy
 * indicator while the new image is made, then the image, or tabs of intermediate steps in debug
 * mode. Results arrive through the event loop, so the tests keep it running until an image view
 * appears or 20 seconds pass, then compare the picture with one computed directly from the same
 * snapshot. The last test follows the indicator's restart flash frame by frame.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPainter>

#include "WithTestApplication.h"
#include "core/DebugImageView.h"
#include "core/ProcessingIndicationWidget.h"
#include "core/TabbedDebugImages.h"
#include "core/TaskStatus.h"
#include "interaction/ImageViewBase.h"
#include "output/DespeckleView.h"
#include "output/TabbedImageView.h"

namespace {

// Text lines with specks between them, at 300 dpi.
QImage speckledPage() {
  QImage page(400, 500, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  for (int y = 40; y < 460; y += 40) painter.fillRect(QRect(30, y, 340, 12), Qt::black);
  for (int i = 0; i < 30; ++i) {
    // Fixed strides scatter the specks without random numbers: the first three are at (30, 62),
    // (83, 99) and (136, 136). The page is the same on each run, so images made from it can be
    // compared exactly.
    painter.fillRect(QRect(30 + (i * 53) % 340, 62 + (i * 37) % 380, 2, 2), Qt::black);
  }
  return page;
}

class OutputDespeckleViewTest : public WithTestApplication, public ::testing::Test {
 protected:
  OutputDespeckleViewTest() {
    // Connected after the view was built with a ready preview, so that first image is not counted.
    QObject::connect(&view, &output::DespeckleView::imageViewCreated,
                     [this](ImageViewBase*) { ++created; });
  }

  // Runs the event loop until the busy indicator gives way, within a generous bound.
  bool waitForPreview() {
    const QDeadlineTimer deadline(20000);
    while (!output::findImageView(view.currentWidget()) && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    // The loop also ends when the time is up, so the view is looked for once more to tell success
    // from timeout.
    return output::findImageView(view.currentWidget()) != nullptr;
  }

  output::DespeckleSnapshot snapshot{speckledPage(), imageproc::BinaryImage(), 0.0, Dpi(300, 300)};
  // Built from the snapshot, which therefore has to be declared first.
  output::DespeckleView view{snapshot, snapshot.visualize()};
  int created = 0;
};

TEST_F(OutputDespeckleViewTest, OfThreeQuickLevelsOnlyTheLastIsShown) {
  view.show();
  ASSERT_TRUE(output::findImageView(view.currentWidget()));
  for (double level : {1.0, 2.0, 3.0}) {
    // Reset for each level, so that a true left over from the previous one cannot pass the check.
    bool handled = false;
    view.despeckleLevelChanged(level, &handled);
    EXPECT_TRUE(handled) << level;
    EXPECT_TRUE(qobject_cast<ProcessingIndicationWidget*>(view.currentWidget()));
  }
  ASSERT_TRUE(waitForPreview());
  // Three requests but one new image view: the results of levels 1 and 2 were dropped.
  EXPECT_EQ(created, 1);
  SimpleTaskStatus status;
  EXPECT_EQ(output::findImageView(view.currentWidget())->image(),
            snapshot.redespeckle(3.0, status, nullptr).visualize().image);
}

TEST_F(OutputDespeckleViewTest, TheLevelAskedForLastAndAHiddenViewAreLeftToThePanel) {
  bool handled = false;
  // The snapshot was made with level 0, so asking for 0 changes nothing and the view leaves
  // handled false.
  view.despeckleLevelChanged(0.0, &handled);
  EXPECT_FALSE(handled);
  // Hidden: the level is only remembered, and comes up when the view is shown.
  view.despeckleLevelChanged(2.0, &handled);
  EXPECT_FALSE(handled);
  view.show();
  // Showing the view has already taken up the remembered level 2, so the same level again is no
  // change.
  view.despeckleLevelChanged(2.0, &handled);
  EXPECT_FALSE(handled);
}

TEST_F(OutputDespeckleViewTest, AViewWithoutAPreviewMakesItWhenShown) {
  // An empty visualization leaves no image to show, so the view starts with the busy indicator and
  // makes its preview on being shown.
  output::DespeckleView waiting(snapshot, output::DespeckleVisualization());
  EXPECT_TRUE(qobject_cast<ProcessingIndicationWidget*>(waiting.currentWidget()));
  waiting.show();
  const QDeadlineTimer deadline(20000);
  while (!output::findImageView(waiting.currentWidget()) && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  ASSERT_TRUE(output::findImageView(waiting.currentWidget()));
  EXPECT_EQ(output::findImageView(waiting.currentWidget())->image(), snapshot.visualize().image);
}

// In debug mode a level that despeckles shows its steps beside the preview; one that removes
// nothing (level 0) shows the plain preview.
TEST_F(OutputDespeckleViewTest, InDebugModeTheStepsOfALevelComeAsTabs) {
  output::DespeckleView debugging(snapshot, snapshot.visualize(), true);
  std::vector<ImageViewBase*> announced;
  QObject::connect(&debugging, &output::DespeckleView::imageViewCreated,
                   [&](ImageViewBase* view) { announced.push_back(view); });
  debugging.show();
  const auto waitForTabs = [&] {
    const QDeadlineTimer deadline(20000);
    while (!output::findImageView(debugging.currentWidget()) && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return output::findImageView(debugging.currentWidget()) != nullptr;
  };
  bool handled = false;
  debugging.despeckleLevelChanged(2.0, &handled);
  ASSERT_TRUE(waitForTabs());
  auto* tabs = qobject_cast<TabbedDebugImages*>(debugging.currentWidget());
  ASSERT_TRUE(tabs);
  // More steps may follow, so just the first three tabs are checked by name.
  ASSERT_GE(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(0), "Main");
  EXPECT_EQ(tabs->tabText(1), "big_components_unified");
  EXPECT_EQ(tabs->tabText(2), "voronoi");
  EXPECT_TRUE(qobject_cast<DebugImageView*>(tabs->widget(1)));
  SimpleTaskStatus status;
  EXPECT_EQ(qobject_cast<ImageViewBase*>(tabs->widget(0))->image(),
            snapshot.redespeckle(2.0, status, nullptr).visualize().image);
  // For tabs the signal carries a null pointer instead of an image view. The plain preview of
  // level 0 is announced below with its own pointer.
  EXPECT_EQ(announced, std::vector<ImageViewBase*>{nullptr});

  debugging.despeckleLevelChanged(0.0, &handled);
  ASSERT_TRUE(waitForTabs());
  EXPECT_TRUE(qobject_cast<ImageViewBase*>(debugging.currentWidget()));
  ASSERT_EQ(announced.size(), 2u);
  EXPECT_EQ(announced[1], debugging.currentWidget());
}

TEST(ProcessingIndicationTest, ARestartFlashesToTheTailColourAndBack) {
  testApplication();
  ProcessingIndicationWidget indicator;
  indicator.resize(120, 120);
  indicator.flashRestart();
  std::vector<double> seen;
  for (int frame = 0; frame < 10; ++frame) {
    seen.push_back(indicator.distinction());
    QPixmap target(indicator.size());
    // Rendering into a pixmap runs the paint code without showing the widget, and each paint
    // advances the animation by one frame. The value is read before painting, so the first entry
    // is the starting state.
    indicator.render(&target);
  }
  // The value falls from 1 to 0 in three steps of a third, stays at 0 for one more frame, then
  // climbs back to 1 in five steps of 0.2.
  const std::vector<double> expected = {1.0, 2.0 / 3, 1.0 / 3, 0.0, 0.0, 0.2, 0.4, 0.6, 0.8, 1.0};
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-9) << i;
}

}  // namespace
