/*
 * Calls the view models directly from the test thread and reads their rules back through state and
 * counted signals. A probe subclass makes the protected scan and task calls public, so a test can
 * put them in any order it needs. The shutdown tests run real tasks on the global thread pool, and
 * the cache test works on real files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent>

#include "viewmodels/BaseViewModel.h"
#include "viewmodels/shared/CacheListViewModel.h"

namespace {

// Opens the protected scan rules and task tracking to the tests.
class ProbeViewModel : public BaseViewModel {
 public:
  using BaseViewModel::beginScanProcessing;
  using BaseViewModel::canStartScan;
  using BaseViewModel::endScanProcessing;
  using BaseViewModel::setBusy;
  using BaseViewModel::trackFuture;
};

TEST(BaseViewModel, AStoppedViewModelNeverBecomesActiveAgain) {
  ProbeViewModel model;
  model.setActive(true);
  EXPECT_TRUE(model.isActive());
  // The model is not told about this timer: being its child is the only link, and shutdown must
  // still stop it.
  auto* timer = new QTimer(&model);
  timer->start(1000);
  model.shutdown();
  EXPECT_FALSE(model.isActive());
  EXPECT_FALSE(timer->isActive());
  model.setActive(true);
  EXPECT_FALSE(model.isActive());
  EXPECT_FALSE(model.canStartScan());
}

TEST(BaseViewModel, EveryErrorIsReportedEvenWhenRepeated) {
  ProbeViewModel model;
  QSignalSpy errors(&model, &BaseViewModel::errorOccurred);
  model.setErrorMessage("camera lost");
  model.setErrorMessage("camera lost");
  EXPECT_EQ(errors.size(), 2);
  EXPECT_EQ(model.errorMessage(), "camera lost");
}

TEST(BaseViewModel, BusyStaysTrueWhileAScanIsStillProcessing) {
  ProbeViewModel model;
  QSignalSpy busy(&model, &BaseViewModel::busyChanged);
  QSignalSpy processing(&model, &BaseViewModel::scanProcessingChanged);
  QSignalSpy captured(&model, &BaseViewModel::scanFrameCaptured);

  ASSERT_TRUE(model.canStartScan());
  model.setBusy(true);
  model.beginScanProcessing();
  // Processing alone now holds the busy state. The visible value stays true, so no second signal
  // may go out until endScanProcessing.
  model.setBusy(false);
  EXPECT_TRUE(model.isBusy());
  EXPECT_TRUE(model.isScanProcessing());
  EXPECT_FALSE(model.canStartScan());
  EXPECT_EQ(busy.size(), 1);  // only the change to true so far
  EXPECT_EQ(captured.size(), 1);

  model.endScanProcessing();
  EXPECT_FALSE(model.isBusy());
  EXPECT_FALSE(model.isScanProcessing());
  ASSERT_EQ(busy.size(), 2);
  EXPECT_FALSE(busy.at(1).at(0).toBool());
  EXPECT_EQ(processing.size(), 2);
}

// Its task runs until the view model is told to stop, so shutdownAndWait surely meets it
// still running, however loaded the machine is.
class GatedViewModel : public ProbeViewModel {
 public:
  // The gate opens before the base shutdown runs, so the task can end even if that call waits for
  // it.
  void shutdown() override {
    gate.release();
    ProbeViewModel::shutdown();
  }
  QSemaphore gate;
};

TEST(BaseViewModel, ShutdownAndWaitWaitsForARunningTaskAndItsQueuedCompletion) {
  auto model = std::make_unique<GatedViewModel>();
  QSemaphore started;
  std::atomic<bool> taskFinished{false};
  bool completionRan = false;
  GatedViewModel* raw = model.get();
  model->trackFuture(QtConcurrent::run([&, raw] {
    started.release();
    raw->gate.acquire();
    taskFinished = true;
    // A queued call runs only when the model's thread handles its events. This test never runs an
    // event loop itself, so shutdownAndWait has to deliver the call.
    QMetaObject::invokeMethod(
        raw, [&completionRan] { completionRan = true; }, Qt::QueuedConnection);
  }));
  // From here the task is on a pool thread and stuck at the gate, so the next check cannot race
  // with it.
  started.acquire();
  EXPECT_FALSE(taskFinished);
  model->shutdownAndWait();
  EXPECT_TRUE(taskFinished);
  EXPECT_TRUE(completionRan);
  EXPECT_EQ(model->pendingTaskCount(), 0);
  model.reset();
}

TEST(BaseViewModel, FinishedTasksAreDroppedWhenANewOneIsTracked) {
  ProbeViewModel model;
  model.trackFuture(QtConcurrent::run([] {}));
  // The first task must be over before the second is tracked, or both would rightly count as
  // pending.
  QThreadPool::globalInstance()->waitForDone();
  model.trackFuture(QtConcurrent::run([] {}));
  EXPECT_EQ(model.pendingTaskCount(), 1);
  model.shutdownAndWait();
}

TEST(CacheListViewModel, ALimitedCacheNeverHoldsMoreThanItsLimit) {
  QTemporaryDir folder;
  for (const char* name : {"a.jpg", "b.jpg", "c.png"}) {
    QFile file(folder.path() + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  CacheListViewModel cache;
  cache.setCacheDirectory(folder.path());
  cache.reloadFromDisk();
  EXPECT_EQ(cache.items().size(), 3);
  cache.setMaxCount(2);
  EXPECT_EQ(cache.items().size(), 2);
  cache.reloadFromDisk();
  EXPECT_EQ(cache.items().size(), 2);

  // This second list has no limit of its own, so finding two files shows that trimming removed one
  // from disk and not just from the first list.
  CacheListViewModel async;
  async.setCacheDirectory(folder.path());
  QSignalSpy changed(&async, &CacheListViewModel::imagesReloaded);
  async.reloadFromDiskAsync();
  EXPECT_TRUE(changed.wait(2000));
  EXPECT_EQ(async.items().size(), 2);  // trimming deleted the third file
}

}  // namespace
