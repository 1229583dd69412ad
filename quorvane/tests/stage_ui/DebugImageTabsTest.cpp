/*
 * Checks that the tabs of debug images hold on to the images of the last few shown, and that
 * background loading copes with tabs left or closed in the meantime. Loads run on the executor
 * shared by the image views and deliver through the event loop, so the tests turn that loop with
 * waitFor() before they look for a widget. To show that a load added nothing, drainViewExecutor()
 * first sends a marker job down the same queue.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QTemporaryFile>

#include "WithTestApplication.h"
#include "core/BackgroundExecutor.h"
#include "core/DebugImageView.h"
#include "core/DebugImages.h"
#include "core/ProcessingIndicationWidget.h"
#include "core/TabbedDebugImages.h"
#include "interaction/ImageViewBase.h"

namespace {

// One colour per image, so any pixel tells which image is shown. RGB32 pixels read back with alpha
// 0xFF, so the colours in the tests carry it too.
QImage filled(QRgb colour) {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// Runs the event loop until the condition holds, within a generous bound.
template <typename Condition>
bool waitFor(Condition condition) {
  const QDeadlineTimer deadline(20000);
  while (!condition() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  // Asked once more, so a condition met in the last round counts even if the time ran out.
  return condition();
}

// Returns once every job enqueued on the views' executor before it has given its result.
bool drainViewExecutor() {
  class Done : public AbstractCommand<void> {
   public:
    explicit Done(std::shared_ptr<bool> flag) : m_flag(std::move(flag)) {}
    void operator()() override { *m_flag = true; }

   private:
    std::shared_ptr<bool> m_flag;
  };
  // The job itself leaves the flag alone and returns a command that sets it, so the flag tells
  // that the result was delivered, not merely that the job ran.
  class Probe : public AbstractCommand<BackgroundExecutor::TaskResultPtr> {
   public:
    explicit Probe(std::shared_ptr<bool> flag) : m_flag(std::move(flag)) {}
    BackgroundExecutor::TaskResultPtr operator()() override {
      return std::make_shared<Done>(m_flag);
    }

   private:
    std::shared_ptr<bool> m_flag;
  };
  // Shared, because after a timeout the job may still be queued and would otherwise write to a
  // variable that is gone.
  auto flag = std::make_shared<bool>(false);
  ImageViewBase::backgroundExecutor().enqueueTask(std::make_shared<Probe>(flag));
  return waitFor([&] { return *flag; });
}

// Null while the placeholder or any other kind of widget is current.
ImageViewBase* shownImageView(DebugImageView* view) {
  return qobject_cast<ImageViewBase*>(view->currentWidget());
}

bool showsPlaceholder(DebugImageView* view) {
  return qobject_cast<ProcessingIndicationWidget*>(view->currentWidget()) != nullptr;
}

class DebugImageTabsTest : public WithTestApplication, public ::testing::Test {
 protected:
  // The main view, then one tab per colour, as a stage hands them over.
  void addTabs(const std::vector<QRgb>& colours) {
    DebugImagesImpl images;
    for (size_t i = 0; i < colours.size(); ++i) {
      images.add(filled(colours[i]), QString("step %1").arg(i + 1));
    }
    tabs.addTab(new QWidget, "Main");
    QString label;
    DebugImages::ViewFactory factory;
    // An empty path marks the end. Each call also refills the label and the factory, which belong
    // to the file just taken.
    for (OwnedTempFile file = images.takeNext(&label, &factory); !file.path().isEmpty();
         file = images.takeNext(&label, &factory)) {
      tabs.addTab(new DebugImageView(std::move(file), factory), label);
    }
  }
  // Tab 0 is a plain widget and gives null; tab i shows colours[i - 1].
  DebugImageView* viewAt(int index) { return qobject_cast<DebugImageView*>(tabs.widget(index)); }

  TabbedDebugImages tabs;
};

TEST_F(DebugImageTabsTest, OnlyTheThreeTabsShownLastKeepTheirImages) {
  const std::vector<QRgb> colours = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080, 0xFF123456};
  addTabs(colours);
  ASSERT_EQ(tabs.count(), 6);
  EXPECT_EQ(tabs.tabText(2), "step 2");
  for (int i = 1; i <= 5; ++i) tabs.setCurrentIndex(i);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(viewAt(i)->isLive(), i >= 3) << i;
  ASSERT_TRUE(waitFor([&] { return shownImageView(viewAt(5)); }));
  EXPECT_EQ(shownImageView(viewAt(5))->image().pixel(3, 3), colours[4]);
  // Loads begun for tabs 1 and 2 may still be under way; only after their results have come in
  // does a placeholder prove that they were dropped.
  ASSERT_TRUE(drainViewExecutor());
  EXPECT_TRUE(showsPlaceholder(viewAt(1)));
  EXPECT_TRUE(showsPlaceholder(viewAt(2)));

  // Back to the first: it loads again, and the least recently shown of the three lets go.
  tabs.setCurrentIndex(1);
  ASSERT_TRUE(waitFor([&] { return shownImageView(viewAt(1)); }));
  EXPECT_EQ(shownImageView(viewAt(1))->image().pixel(3, 3), colours[0]);
  // Shown in the order 3, 4, 5, then 1: tab 3 is the oldest and goes, which leaves 4, 5 and 1.
  EXPECT_FALSE(viewAt(3)->isLive());
  EXPECT_TRUE(showsPlaceholder(viewAt(3)));
  EXPECT_TRUE(viewAt(4)->isLive());
  EXPECT_TRUE(shownImageView(viewAt(4)) || showsPlaceholder(viewAt(4)));

  // A view closed on its own leaves the others in order.
  delete viewAt(4);
  tabs.setCurrentIndex(2);
  EXPECT_TRUE(viewAt(1)->isLive());
  EXPECT_TRUE(viewAt(4)->isLive());  // the fifth, one tab further up now
}

TEST_F(DebugImageTabsTest, ALoadThatEndsAfterTheTabWasLeftOrClosedAddsNothing) {
  addTabs({0xFFFF0000, 0xFF00FF00});
  DebugImageView* left = viewAt(1);
  // Starts a load and gives it up at once, before the event loop had a chance to deliver the
  // image.
  left->setLive(true);
  left->setLive(false);
  viewAt(2)->setLive(true);
  delete viewAt(2);
  ASSERT_TRUE(drainViewExecutor());
  EXPECT_TRUE(showsPlaceholder(left));
  // The main tab and the one that was left; the closed one does not come back.
  EXPECT_EQ(tabs.count(), 2);
}

TEST_F(DebugImageTabsTest, AFactoryMakesTheViewAndAnUnreadableFileGivesAnEmptyOne) {
  DebugImagesImpl images;
  images.add(filled(0xFF00FF00), "made", [](const QImage&) { return new QLabel("made"); });
  QString label;
  DebugImages::ViewFactory factory;
  DebugImageView fromFactory(images.takeNext(&label, &factory), factory);
  fromFactory.setLive(true);
  ASSERT_TRUE(waitFor([&] { return qobject_cast<QLabel*>(fromFactory.currentWidget()); }));
  EXPECT_EQ(qobject_cast<QLabel*>(fromFactory.currentWidget())->text(), "made");

  QTemporaryFile garbage(QDir::tempPath() + "/velmora-dbg-XXXXXX.png");
  ASSERT_TRUE(garbage.open());
  garbage.write("not an image");
  // Closing writes the buffered text to disk, where the loader will look for it.
  garbage.close();
  // The file passes to the OwnedTempFile below, so it must not also be deleted by this object.
  garbage.setAutoRemove(false);
  QString path = garbage.fileName();
  DebugImageView unreadable{OwnedTempFile(path), DebugImages::ViewFactory()};
  unreadable.setLive(true);
  ASSERT_TRUE(waitFor([&] { return shownImageView(&unreadable); }));
  // A failed load still replaces the placeholder, with a view on a null image, so the tab does not
  // seem to be loading for good.
  EXPECT_TRUE(shownImageView(&unreadable)->image().isNull());
}

}  // namespace
