/*
 * Worker threads, the caller among them, draw stage numbers from one atomic counter and lower
 * firstDecided when a stage reads or throws. Results and exceptions wait in per-stage slots until
 * all threads are joined, and only then is the first one in order returned or rethrown. A
 * thread-local pointer leads each worker to its run's ForkGate, which holds the others at their
 * read points while one forks.
 */
#include "barcode/OrderedStages.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <opencv2/core/utility.hpp>
#include <thread>
#include <vector>

#include "barcode/ZXingAdapter.h"

namespace tavisk {
namespace {

// The workers of one run that are neither waiting at a read point nor done.
class ForkGate {
 public:
  void enter() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !forking_; });
    ++active_;
  }

  void leave() {
    const std::lock_guard lock(mutex_);
    --active_;
    changed_.notify_all();
  }

  void forkAlone(const std::function<void()>& work) {
    {
      std::unique_lock lock(mutex_);
      // The caller must have entered. It stops counting itself first, so two workers that both
      // want to fork do not wait for each other: the second waits for forking_ to clear while the
      // first sees active_ reach 0.
      --active_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return !forking_; });
      forking_ = true;
      changed_.wait(lock, [this] { return active_ == 0; });
    }
    // Runs also when work throws. Reopening and counting this worker again under one lock keeps
    // the next forker from seeing active_ at 0 while this one is running.
    struct Reopen {
      ForkGate& gate;
      ~Reopen() {
        const std::lock_guard lock(gate.mutex_);
        gate.forking_ = false;
        ++gate.active_;
        gate.changed_.notify_all();
      }
    } const reopen{*this};
    work();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int active_ = 0;
  bool forking_ = false;
};

thread_local ForkGate* gateOfThisThread = nullptr;

// Lives on the calling thread's stack; every worker is joined before it goes.
struct OrderedStagesRun {
  ForkGate gate;
  int count = 0;
  const std::function<bool(int)>* stage = nullptr;
  std::atomic<int> nextIndex{0};
  // The first stage in order known to have read or thrown: nothing after it counts.
  std::atomic<int> firstDecided{0};
  std::vector<std::exception_ptr> failures;
  // Bytes, not vector<bool>, whose packed bits could not be written by several threads at once.
  std::vector<char> readable;

  void decide(int index) {
    int known = firstDecided.load();
    // An atomic minimum: a failed exchange reloads known. With 5 known, stage 2 lowers it to 2 and
    // a later 3 changes nothing.
    while (index < known && !firstDecided.compare_exchange_weak(known, index)) {
    }
  }

  void work() {
    gate.enter();
    gateOfThisThread = &gate;
    // Leaves the gate on every way out, or a forking worker would wait for this one forever.
    struct Leave {
      OrderedStagesRun& run;
      ~Leave() {
        gateOfThisThread = nullptr;
        run.gate.leave();
      }
    } const leave{*this};
    for (;;) {
      const int index = nextIndex.fetch_add(1);
      // Numbers are handed out in rising order, so every stage before the decided one has already
      // been started.
      if (index >= count || index > firstDecided.load()) return;
      const ScopedReadStop stop([this, index] { return firstDecided.load() < index; });
      try {
        readable[index] = (*stage)(index) ? 1 : 0;
      } catch (...) {
        // An exception that left a thread would end the process, so it is kept for the caller.
        failures[index] = std::current_exception();
      }
      if (readable[index] != 0 || failures[index]) decide(index);
    }
  }
};

}  // namespace

int runStagesInOrder(int count, int workers, const std::function<bool(int)>& stage) {
  if (count <= 0) return count;
  OrderedStagesRun run;
  run.count = count;
  run.stage = &stage;
  // count stands for "nothing decided yet" and must be set before a worker starts.
  run.firstDecided = count;
  run.failures.resize(static_cast<size_t>(count));
  run.readable.assign(static_cast<size_t>(count), 0);
  std::vector<std::thread> threads;
  const int helpers = std::clamp(workers, 1, count) - 1;
  threads.reserve(static_cast<size_t>(helpers));
  try {
    for (int i = 0; i < helpers; ++i) threads.emplace_back([&run] { run.work(); });
  } catch (const std::system_error&) {
    // No thread to be had: the caller works through the stages alone.
  }
  run.work();
  // Joining makes the slots readable without a lock. Stages 1 and 3 may both have read; the loop
  // below then returns 1.
  for (std::thread& thread : threads) thread.join();
  for (int index = 0; index < count; ++index) {
    if (run.failures[index]) std::rethrow_exception(run.failures[index]);
    if (run.readable[index] != 0) return index;
  }
  return count;
}

void passReadPoint() {
  if (gateOfThisThread == nullptr) return;
  gateOfThisThread->leave();
  gateOfThisThread->enter();
}

void runWithOtherWorkersHeld(const std::function<void()>& work) {
  if (gateOfThisThread == nullptr) {
    work();
    return;
  }
  gateOfThisThread->forkAlone(work);
}

int usableProcessors() { return std::max(1, cv::getNumberOfCPUs()); }

}  // namespace tavisk
