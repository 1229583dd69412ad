/*
 * Runs loops and tasks on several threads and checks how they work with the processing control,
 * which belongs to a thread. The control set on the calling thread reaches workers and tasks as a
 * copy that keeps the cancel flag and deadline but drops the progress callback. Stops and body
 * exceptions come back to the caller, from the loop call itself or through the task's future.
 * Counters touched by several threads are atomic, and waits on another worker have a time limit,
 * so a serial run ends too.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan {
namespace {

class ParallelWorkTest : public ::testing::Test {
 protected:
  // Tests leave their control set, with pointers to their own locals. Without these clears the
  // next test on this thread would read a dead flag. Surplus clears do nothing.
  void TearDown() override {
    for (int i = 0; i < 4; ++i) qd_bookscan_clear_control();
  }
};

// Counts in a plain int, so it suits only callbacks that run on one thread.
void countStage(const char*, void* user) { ++*static_cast<int*>(user); }

TEST_F(ParallelWorkTest, RunsEveryIndexOnce) {
  // Atomics cannot be moved, so the vector gets its full size at once.
  std::vector<std::atomic<int>> hits(100);
  parallelFor(
      100, [&](int i) { ++hits[static_cast<size_t>(i)]; }, 4);
  for (const auto& hit : hits) EXPECT_EQ(hit.load(), 1);
}

TEST_F(ParallelWorkTest, CountZeroRunsNothingButStillChecksForAStop) {
  bool ran = false;
  parallelFor(
      0, [&](int) { ran = true; }, 4);
  EXPECT_FALSE(ran);
  const uint8_t cancel = 1;
  qd_bookscan_set_control(&cancel, 0, nullptr, nullptr);
  EXPECT_THROW(parallelFor(
                   0, [&](int) { ran = true; }, 4),
               ProcessingStopped);
  EXPECT_FALSE(ran);
}

TEST_F(ParallelWorkTest, OneWorkerRunsInOrderOnTheCallerWithItsCallback) {
  // A limit of 0 behaves like 1: no thread is started and the caller runs the items itself.
  for (const int maxWorkers : {0, 1}) {
    int reports = 0;
    qd_bookscan_set_control(nullptr, 0, countStage, &reports);
    std::vector<int> order;
    const auto caller = std::this_thread::get_id();
    parallelFor(
        5,
        [&](int i) {
          EXPECT_EQ(std::this_thread::get_id(), caller);
          order.push_back(i);
          reportStage("glyph-search");
        },
        maxWorkers);
    qd_bookscan_clear_control();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    // One report for each of the five items: on the serial path the caller's own control stays in
    // force, callback included.
    EXPECT_EQ(reports, 5);
  }
}

TEST_F(ParallelWorkTest, WorkersCheckStopsButNeverCallTheProgressCallback) {
  std::atomic<int> reports = 0;
  // The counter is atomic because a callback that did reach the workers could run on several
  // threads at once.
  qd_bookscan_set_control(
      nullptr, 0, [](const char*, void* user) { ++*static_cast<std::atomic<int>*>(user); },
      &reports);
  std::mutex mutex;
  std::set<std::thread::id> threads;
  std::atomic<int> othersDone = 0;
  parallelFor(
      64,
      [&](int i) {
        reportStage("glyph-fields");
        // Item 0 holds its thread until another one has run an item, however slowly the
        // workers start on a loaded machine (bounded, so a serial run still ends).
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (i == 0 && othersDone.load() == 0 && std::chrono::steady_clock::now() < until)
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Counted after the item's report, and only for items other than 0, since item 0 must be
        // released by another thread's work.
        if (i != 0) ++othersDone;
        std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
      },
      3);
  if (std::thread::hardware_concurrency() > 1) {
    EXPECT_GT(threads.size(), 1u);
  }
  // The calling thread works under the workers' copy too, so no item reaches the callback.
  EXPECT_EQ(reports.load(), 0);
}

TEST_F(ParallelWorkTest, ACancelReachesEveryWorker) {
  uint8_t cancel = 0;
  qd_bookscan_set_control(&cancel, 0, nullptr, nullptr);
  std::atomic<int> started = 0;
  std::atomic<int> stoppedInside = 0;
  const auto body = [&](int i) {
    ++started;
    // Workers read the byte while it is written, so the store has to be atomic.
    if (i == 3) __atomic_store_n(&cancel, 1, __ATOMIC_RELAXED);
    // A long item polls the control like a pixel loop does.
    for (int k = 0; k < 2000; ++k) {
      // Caught only to be counted. The rethrow is what lets the loop end and the caller see the
      // stop.
      try {
        throwIfStopped();
      } catch (const ProcessingStopped&) {
        ++stoppedInside;
        throw;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  };
  try {
    parallelFor(1000, body, 4);
    FAIL() << "no stop";
  } catch (const ProcessingStopped& stopped) {
    EXPECT_STREQ(stopped.what(), kCancelledMessage);
  }
  EXPECT_LT(started.load(), 1000);
  const int workers =
      std::min(4, std::max(1, static_cast<int>(std::thread::hardware_concurrency())));
  // Every worker that was inside an item saw the stop from its own copy of the control.
  EXPECT_EQ(stoppedInside.load(), started.load());
  // With four workers the bound is 4 + 4 = 8: indices 0 to 3, and one more that each worker may
  // have taken before it saw the flag.
  EXPECT_LE(started.load(), 4 + workers);
}

TEST_F(ParallelWorkTest, DeadlineReachesWorkers) {
  qd_bookscan_set_control(nullptr, 20, nullptr, nullptr);
  try {
    // A million items of 1 ms on four threads would take over four minutes, so it is the 20 ms
    // deadline that ends the loop.
    parallelFor(
        1000000, [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }, 4);
    FAIL() << "no stop";
  } catch (const ProcessingStopped& stopped) {
    EXPECT_STREQ(stopped.what(), kTimeLimitMessage);
  }
}

TEST_F(ParallelWorkTest, OnlyTheFirstBodyExceptionReachesTheCaller) {
  std::atomic<int> started = 0;
  try {
    parallelFor(
        10000,
        [&](int i) {
          ++started;
          // Indices 10 and 11 can fail at nearly the same time on two workers. Either may be
          // first, and the other exception is dropped, so the check below accepts both texts.
          if (i == 10 || i == 11) throw std::runtime_error(i == 10 ? "ten" : "eleven");
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        4);
    FAIL() << "no exception";
  } catch (const std::runtime_error& error) {
    const std::string what = error.what();
    EXPECT_TRUE(what == "ten" || what == "eleven") << what;
  }
  // Items already past their index check may still begin; no worker goes on taking indices.
  EXPECT_LT(started.load(), 100);
}

TEST_F(ParallelWorkTest, CallerSeesAStopThatArrivedDuringTheLastItems) {
  if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "needs two hardware threads";
  uint8_t cancel = 0;
  qd_bookscan_set_control(&cancel, 0, nullptr, nullptr);
  std::atomic<int> done = 0;
  // The last item to finish sets the flag after every index has been handed out.
  EXPECT_THROW(parallelFor(
                   2,
                   [&](int) {
                     // Just one of the two bodies sees the count reach 2. No index is left to take
                     // by then, so the stop shows only if the loop checks once more after its
                     // items.
                     if (++done == 2) __atomic_store_n(&cancel, 1, __ATOMIC_RELAXED);
                   },
                   2),
               ProcessingStopped);
  EXPECT_EQ(done.load(), 2);
}

// The later index fails first; the caller still sees the earlier index's failure, and every
// index ran, as a loop in order over independent items would have left them.
TEST_F(ParallelWorkTest, InOrderRethrowsTheLowestFailingIndexAfterRunningEveryIndex) {
  // Makes the order of failures certain: index 2 holds back its exception until index 6 has
  // thrown, or until the time limit.
  std::atomic<bool> laterFailed = false;
  std::vector<std::atomic<int>> hits(8);
  try {
    parallelForInOrder(
        8,
        [&](int i) {
          ++hits[static_cast<size_t>(i)];
          if (i == 6) {
            laterFailed = true;
            throw std::runtime_error("index 6");
          }
          if (i == 2) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!laterFailed.load() && std::chrono::steady_clock::now() < until)
              std::this_thread::sleep_for(std::chrono::milliseconds(1));
            throw std::runtime_error("index 2");
          }
        },
        4);
    FAIL() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "index 2");
  }
  // Counts of one prove that neither failure kept another index from running, nor made one run
  // twice.
  for (const auto& hit : hits) EXPECT_EQ(hit.load(), 1);
}

TEST_F(ParallelWorkTest, InOrderStopsAtACancel) {
  uint8_t cancel = 0;
  qd_bookscan_set_control(&cancel, 0, nullptr, nullptr);
  std::atomic<int> started = 0;
  // A stop is not treated like a failing item: instead of running the remaining indices, the loop
  // gives up and throws.
  EXPECT_THROW(parallelForInOrder(
                   1000,
                   [&](int i) {
                     ++started;
                     if (i == 3) __atomic_store_n(&cancel, 1, __ATOMIC_RELAXED);
                     std::this_thread::sleep_for(std::chrono::microseconds(200));
                     throwIfStopped();
                   },
                   4),
               ProcessingStopped);
  EXPECT_LT(started.load(), 1000);
}

TEST_F(ParallelWorkTest, LaunchAsyncCarriesTheControlButNotTheCallback) {
  int reports = 0;
  uint8_t cancel = 0;
  qd_bookscan_set_control(&cancel, 0, countStage, &reports);
  // This and the report count can be plain variables, because get() waits for the task before they
  // are read here.
  std::thread::id taskThread;
  launchAsync([&] {
    taskThread = std::this_thread::get_id();
    reportStage("page-geometry");
    EXPECT_EQ(currentProcessingControl().cancelFlag, &cancel);
  }).get();
  EXPECT_NE(taskThread, std::this_thread::get_id());
  EXPECT_EQ(reports, 0);

  std::atomic<bool> release = false;
  // Launched while the flag is still 0, so the launch goes through and the stop must be noticed
  // inside the task.
  auto running = launchAsync([&] {
    while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    throwIfStopped();
  });
  __atomic_store_n(&cancel, 1, __ATOMIC_RELAXED);  // the task reads it atomically meanwhile
  // Released only after the flag is set. The other way round, the task could pass its check before
  // the cancel and end normally.
  release = true;
  EXPECT_THROW(running.get(), ProcessingStopped);
}

TEST_F(ParallelWorkTest, LaunchAsyncWhenStoppedStartsNothing) {
  const uint8_t cancel = 1;
  qd_bookscan_set_control(&cancel, 0, nullptr, nullptr);
  bool ran = false;
  // The stop is thrown by the launch itself, so there is no future to ask.
  EXPECT_THROW(launchAsync([&] { ran = true; }), ProcessingStopped);
  EXPECT_FALSE(ran);
}

TEST_F(ParallelWorkTest, LaunchAsyncDeliversTheTaskExceptionThroughTheFuture) {
  // The launch returns normally. The exception is kept in the future and thrown by get().
  auto future = launchAsync([] { throw std::logic_error("task failed"); });
  EXPECT_THROW(future.get(), std::logic_error);
}

}  // namespace
}  // namespace quendal::bookscan
