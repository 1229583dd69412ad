// Built into the test programs of ThreadSanitizer builds only: OpenCV's parallel loops run on a
// small pool of std::threads instead of TBB's workers. TBB is not built with the tool, so it
// cannot see TBB handing a loop's end back to the caller, and a caller that reuses its own
// stack after a loop is reported as racing with the worker that read it. Hand-overs through
// std::mutex are visible to it, so only real races are left to report.

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <opencv2/core/parallel/parallel_backend.hpp>
#include <thread>
#include <vector>

namespace {

thread_local int poolThreadIndex = 0;  // 0 for the caller of a loop

class ThreadPoolParallelBackend : public cv::parallel::ParallelForAPI {
 public:
  explicit ThreadPoolParallelBackend(int threads)
      : poolSize(std::max(threads, 1)), activeThreads(poolSize) {
    for (int index = 1; index < poolSize; ++index) workers.emplace_back([this, index] {
      work(index);
    });
  }

  ~ThreadPoolParallelBackend() override {
    {
      std::lock_guard lock(mutex);
      quit = true;
    }
    wake.notify_all();
    for (std::thread& worker : workers) worker.join();
  }

  void parallel_for(int tasks, FN_parallel_for_body_cb_t body, void* data) override {
    // OpenCV runs nested loops inline itself; a second thread's loop runs on that thread.
    std::unique_lock call(callMutex, std::try_to_lock);
    if (!call.owns_lock() || tasks <= 1) {
      body(0, tasks, data);
      return;
    }
    std::unique_lock lock(mutex);
    job = Job{body, data, tasks};
    nextTask = 0;
    doneTasks = 0;
    ++generation;
    wake.notify_all();
    runTasks(lock);
    finished.wait(lock, [&] { return doneTasks == tasks; });
    job = Job{};
  }

  int getThreadNum() const override { return poolThreadIndex; }

  int getNumThreads() const override {
    std::lock_guard lock(mutex);
    return activeThreads;
  }

  int setNumThreads(int threads) override {
    std::lock_guard lock(mutex);
    activeThreads = threads < 0 ? poolSize : std::clamp(threads, 1, poolSize);
    return activeThreads;
  }

  const char* getName() const override { return "std::thread pool"; }

 private:
  struct Job {
    FN_parallel_for_body_cb_t body = nullptr;
    void* data = nullptr;
    int tasks = 0;
  };

  // Takes tasks of the current loop until none is left; called with the lock held.
  void runTasks(std::unique_lock<std::mutex>& lock) {
    while (nextTask < job.tasks) {
      const int task = nextTask++;
      const Job current = job;
      lock.unlock();
      current.body(task, task + 1, current.data);
      lock.lock();
      if (++doneTasks == job.tasks) finished.notify_all();
    }
  }

  void work(int index) {
    poolThreadIndex = index;
    std::unique_lock lock(mutex);
    uint64_t seen = 0;
    for (;;) {
      wake.wait(lock, [&] { return quit || generation != seen; });
      if (quit) return;
      seen = generation;
      if (index < activeThreads) runTasks(lock);
    }
  }

  const int poolSize;
  std::mutex callMutex;       // one loop at a time on the pool
  mutable std::mutex mutex;   // guards everything below
  std::condition_variable wake;
  std::condition_variable finished;
  int activeThreads;
  Job job;
  int nextTask = 0;
  int doneTasks = 0;
  uint64_t generation = 0;
  bool quit = false;
  std::vector<std::thread> workers;
};

[[maybe_unused]] const bool installed = [] {
  const int threads = static_cast<int>(std::min(std::thread::hardware_concurrency(), 8u));
  cv::parallel::setParallelForBackend(std::make_shared<ThreadPoolParallelBackend>(threads));
  return true;
}();

}  // namespace
