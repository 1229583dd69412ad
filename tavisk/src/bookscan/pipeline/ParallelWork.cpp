/*
 * Spreads index loops over threads and starts background tasks, installing the caller's run
 * control in each thread. Workers draw indices from one shared counter, so the order of bodies is
 * not fixed; the first failure is kept, stops the drawing and is rethrown by the caller after the
 * joins. parallelForInOrder builds on parallelFor but stores ordinary failures by index.
 */
#include "bookscan/pipeline/ParallelWork.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <opencv2/core/utility.hpp>
#include <thread>
#include <vector>

#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan {
namespace {

// Lives on the calling thread's stack; every worker is joined before it goes.
struct ParallelForContext {
  ProcessingControl control;
  std::atomic<int> nextIndex{0};
  std::atomic<bool> stop{false};
  int count = 0;
  const std::function<void(int)>* body = nullptr;
  std::mutex mutex;  // guards firstException
  std::exception_ptr firstException;
};

// Workers report only stops: the progress callback belongs to the thread that installed it.
ProcessingControl withoutProgress(ProcessingControl control) {
  control.progress = nullptr;
  control.user = nullptr;
  return control;
}

void parallelForWorker(ParallelForContext& context) {
  ScopedProcessingControl scope(context.control);
  while (!context.stop.load()) {
    // Each index goes to exactly one worker. The counter runs past the end, once for each worker
    // that finishes: 3 items and 2 workers can leave it at 5, hence the >= test.
    const int index = context.nextIndex.fetch_add(1);
    if (index >= context.count) return;
    try {
      // Inside the try, so a stop is recorded like any other failure; an exception leaving a
      // thread would end the program.
      throwIfStopped();
      (*context.body)(index);
    } catch (...) {
      std::lock_guard lock(context.mutex);
      if (!context.firstException) context.firstException = std::current_exception();
      context.stop.store(true);
      return;
    }
  }
}

void runControlledTask(const ProcessingControl& control, const std::function<void()>& task) {
  ScopedProcessingControl scope(control);
  throwIfStopped();
  task();
  // Reports a stop that came while the task ran and that the task itself did not notice.
  throwIfStopped();
}

}  // namespace

void parallelFor(int count, const std::function<void(int)>& body, int maxWorkers) {
  throwIfStopped();
  if (count <= 0) return;
  // The cores this process may run on (its affinity and quota): more threads than those only
  // queue for them, each with a heap arena of its own.
  const int workers = std::min({count, std::max(1, maxWorkers), usableCores()});
  // With count 5, maxWorkers 8 and 4 cores there are 4 workers: 3 new threads and the caller. With
  // one worker the loop stays on this thread in index order, under the caller's unchanged control.
  if (workers == 1) {
    for (int index = 0; index < count; ++index) {
      throwIfStopped();
      body(index);
    }
    return;
  }

  ParallelForContext context;
  context.control = withoutProgress(currentProcessingControl());
  context.count = count;
  context.body = &body;
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(workers - 1));
  try {
    for (int i = 1; i < workers; ++i)
      threads.emplace_back([&context] { parallelForWorker(context); });
  } catch (...) {
    // Threads already started use the context on this stack, and destroying a joinable thread
    // terminates the program, so they are stopped and joined before the exception leaves.
    context.stop.store(true);
    for (std::thread& thread : threads) thread.join();
    throw;
  }
  parallelForWorker(context);
  for (std::thread& thread : threads) thread.join();
  if (context.firstException) std::rethrow_exception(context.firstException);
  throwIfStopped();
}

void parallelForInOrder(int count, const std::function<void(int)>& body, int maxWorkers) {
  // One slot per index, so workers write without a lock. If 5 fails before 2, the scan below still
  // rethrows the failure of 2.
  std::vector<std::exception_ptr> failures(static_cast<size_t>(std::max(count, 0)));
  parallelFor(
      count,
      [&](int index) {
        try {
          body(index);
        } catch (const ProcessingStopped&) {
          throw;
        } catch (...) {
          failures[static_cast<size_t>(index)] = std::current_exception();
        }
      },
      maxWorkers);
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

int usableCores() { return std::max(1, cv::getNumberOfCPUs()); }

std::future<void> launchAsync(std::function<void()> task) {
  throwIfStopped();
  // The control is captured here, on the caller's thread, because the new thread has no access to
  // it. A future from std::async waits for its task when destroyed, so discarding it makes the
  // call blocking.
  return std::async(std::launch::async,
                    [control = withoutProgress(currentProcessingControl()),
                     task = std::move(task)] { runControlledTask(control, task); });
}

}  // namespace quendal::bookscan
