/*
 * Each change to the shared state is made under the mutex, so a thread testing its wait condition
 * cannot miss the wake-up.
 */
#include "v4l2/ReaderThread.h"

namespace tavisk::platform {

void ReaderThread::stop() {
  {
    std::lock_guard lock(mutex);
    quit = true;
  }
  wake.notify_all();
  // Not joinable when start was never called or an earlier stop already joined, so a second call
  // does nothing.
  if (thread.joinable()) thread.join();
}

void ReaderThread::request() {
  std::lock_guard lock(mutex);
  ++pending;
  wake.notify_all();
}

void ReaderThread::requestFlush() {
  std::lock_guard lock(mutex);
  flushRequested = true;
  wake.notify_all();
}

}  // namespace tavisk::platform
