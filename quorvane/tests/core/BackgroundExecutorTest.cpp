/*
 * Runs jobs through the executor and checks the order and thread of their parts. Two adapters turn
 * lambdas into commands: a Job does the work and returns null or a Call, which then applies the
 * result in the thread that built the executor. That is the test's own thread, so the tests
 * process events until their condition holds, then let the executor go out of scope before
 * checking.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

#include "TestApplication.h"
#include "core/BackgroundExecutor.h"
#include "core/OutOfMemoryHandler.h"

namespace {

QCoreApplication& app() { return testApplication(); }

class Call : public AbstractCommand<void> {
 public:
  explicit Call(std::function<void()> f) : m_f(std::move(f)) {}
  void operator()() override { m_f(); }

 private:
  std::function<void()> m_f;
};

class Job : public AbstractCommand<BackgroundExecutor::TaskResultPtr> {
 public:
  explicit Job(std::function<BackgroundExecutor::TaskResultPtr()> f) : m_f(std::move(f)) {}
  BackgroundExecutor::TaskResultPtr operator()() override { return m_f(); }

 private:
  std::function<BackgroundExecutor::TaskResultPtr()> m_f;
};

// Processes events until `done` holds; a generous limit only guards against a hang.
void processExecutorEventsUntil(const std::function<bool()>& done) {
  QDeadlineTimer limit(30000);
  while (!done() && !limit.hasExpired()) {
    // Each round handles events for at most 50 ms before asking again. After 30 seconds the loop
    // ends silently, and the caller's expectations report the failure.
    app().processEvents(QEventLoop::AllEvents, 50);
  }
}

TEST(BackgroundExecutorTest, JobsRunInOrderAndResultsApplyInTheConstructingThread) {
  app();
  std::mutex mutex;
  std::vector<std::string> log;
  // Jobs and results can write from different threads, so the log is guarded by the mutex.
  const auto note = [&](std::string entry) {
    std::lock_guard<std::mutex> lock(mutex);
    log.push_back(std::move(entry));
  };
  QThread* guiThread = QThread::currentThread();
  bool resultsInGuiThread = true;
  int applied = 0;
  {
    BackgroundExecutor executor;
    for (const std::string name : {"first", "second", "null"}) {
      // The name is copied because the loop variable is gone by the time the job runs; the locals
      // taken by reference are declared before the executor and outlive it.
      executor.enqueueTask(std::make_shared<Job>([&, name]() -> BackgroundExecutor::TaskResultPtr {
        note("job " + name);
        if (name == "null") return nullptr;
        return std::make_shared<Call>([&, name] {
          resultsInGuiThread &= QThread::currentThread() == guiThread;
          note("result " + name);
          ++applied;
        });
      }));
    }
    processExecutorEventsUntil([&] {
      std::lock_guard<std::mutex> lock(mutex);
      // Five entries are three jobs plus two results, as the null job has none.
      return applied == 2 && log.size() == 5;
    });
  }
  // A result of the null job would show up as a third application.
  app().processEvents();
  EXPECT_TRUE(resultsInGuiThread);
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[0], "job first");
  // Jobs are compared with jobs and results with results, since "result first" may come before or
  // after "job second".
  EXPECT_LT(std::find(log.begin(), log.end(), "job first") - log.begin(),
            std::find(log.begin(), log.end(), "job second") - log.begin());
  EXPECT_LT(std::find(log.begin(), log.end(), "result first") - log.begin(),
            std::find(log.begin(), log.end(), "result second") - log.begin());
  EXPECT_EQ(applied, 2);
}

TEST(BackgroundExecutorTest, OutOfMemoryInAJobIsAnnouncedOnceAndLaterJobsStillRun) {
  app();
  int announcements = 0;
  const auto connection = QObject::connect(
      &OutOfMemoryHandler::instance(), &OutOfMemoryHandler::outOfMemory, [&] { ++announcements; });
  bool laterJobRan = false;
  {
    BackgroundExecutor executor;
    // Two failing jobs, yet a single announcement is expected.
    for (int i = 0; i < 2; ++i) {
      executor.enqueueTask(std::make_shared<Job>(
          []() -> BackgroundExecutor::TaskResultPtr { throw std::bad_alloc(); }));
    }
    executor.enqueueTask(std::make_shared<Job>([&]() -> BackgroundExecutor::TaskResultPtr {
      return std::make_shared<Call>([&] { laterJobRan = true; });
    }));
    processExecutorEventsUntil([&] { return laterJobRan && announcements > 0; });
  }
  // A further report must not raise the count; processing events lets a queued signal arrive
  // before the check.
  OutOfMemoryHandler::instance().reportOutOfMemory();
  app().processEvents();
  EXPECT_TRUE(laterJobRan);
  EXPECT_TRUE(OutOfMemoryHandler::instance().hadOutOfMemory());
  EXPECT_EQ(announcements, 1);
  // The lambda refers to a local counter, so the connection must not outlast this test.
  QObject::disconnect(connection);
}

}  // namespace
