/*
 * Runs the output task on one mixed page, lets its result fill a real host window, and visits the
 * five tabs in turn, checking each label and saving a screenshot. The params are stored in the
 * shared settings first, then the task is created and processed, and only its result touches the
 * window. Two of the views finish their content after being shown, so the test keeps the event
 * loop running until they are ready before it grabs the window.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTabWidget>

#include "HostWindow.h"
#include "StageFixture.h"
#include "TextScene.h"
#include "core/ErrorWidget.h"
#include "core/FileNameDisambiguator.h"
#include "core/OutputFileNamer.h"
#include "core/TaskStatus.h"
#include "output/DespeckleView.h"
#include "output/Filter.h"
#include "output/TabbedImageView.h"
#include "output/PictureZoneEditor.h"
#include "output/Task.h"

namespace output_host_window_test {

// The rendering tests' mixed page (text above a photo) after an interactive run, shown by the
// host as a user sees it: one screenshot a tab.
class OutputHostWindowTest : public ::testing::Test, public StageFixture {
 protected:
  // Runs the event loop until `ready` holds, within a generous bound.
  template <typename Ready>
  static bool waitUntil(Ready ready) {
    const QDeadlineTimer deadline(30000);
    while (!ready() && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    // Asks once more, so a condition that came true during the last pass counts even when the
    // deadline has expired.
    return ready();
  }

  // path() and dir come from the StageFixture base, which is constructed before these members, so
  // the initialisers may use them.
  PageId page{ImageId(path("mixed.png"), 0), PageId::Single};
  OutputFileNamer namer{std::make_shared<FileNameDisambiguator>(), dir.path() + "/out", 0};
};

TEST_F(OutputHostWindowTest, TheMixedPageShowsItsFiveViews) {
  const page_scenes::TextScene scene = page_scenes::makeTextScene(1);
  ASSERT_TRUE(scene.image.save(path("mixed.png")));
  output::Params params;
  params.dpi = Dpi(300, 300);
  params.colorParams.colorMode = output::ColorParams::Mixed;
  // The task receives only the page id, so the params have to be in the settings under that id
  // before it runs.
  stages.outputFilter()->settings()->setParams(page, params);
  const auto task = stages.outputFilter()->createTask(page, thumbnails, namer, false, false);
  HostWindow host;
  task->process(SimpleTaskStatus(), pageData(scene.image), QRectF(scene.image.rect()))
      ->updateUI(&host);
  auto* tabs = qobject_cast<QTabWidget*>(host.centralWidget());
  ASSERT_TRUE(tabs);
  host.resize(1200, 1000);
  host.show();
  ASSERT_EQ(tabs->count(), 5);
  const char* names[] = {"output", "picture_zones", "fill_zones", "dewarping", "despeckling"};
  const QStringList labels = {"Output", "Picture Zones", "Fill Zones", "Dewarping", "Despeckling"};
  // Saving an image doesn't create directories, so the folder, relative to the working directory,
  // has to exist first.
  QDir().mkpath("screenshots");
  for (int i = 0; i < tabs->count(); ++i) {
    EXPECT_EQ(tabs->tabText(i), labels[i]);
    EXPECT_FALSE(qobject_cast<ErrorWidget*>(tabs->widget(i))) << labels[i].toStdString();
    tabs->setCurrentIndex(i);
    QCoreApplication::processEvents();
    if (auto* editor = qobject_cast<output::PictureZoneEditor*>(tabs->widget(i))) {
      EXPECT_TRUE(waitUntil([editor] { return editor->screenMaskShown(); }));
    }
    if (auto* despeckle = qobject_cast<output::DespeckleView*>(tabs->widget(i))) {
      EXPECT_TRUE(
          waitUntil([despeckle] { return output::findImageView(despeckle->currentWidget()); }));
    }
    QCoreApplication::processEvents();
    const QImage shot = host.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString("screenshots/output-%1.png").arg(names[i])));
  }
}

}  // namespace output_host_window_test
