#pragma once

// What the readers that answer their own read requests share (the scripted camera's and the
// tests' fake camera's): the requests and flushes asked of them and the stop, under one mutex
// with one wake-up, and the thread that answers them. Their pacing stays their own.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace tavisk::platform {

class ReaderThread {
 public:
  ReaderThread() = default;
  ~ReaderThread() { stop(); }
  ReaderThread(const ReaderThread&) = delete;
  ReaderThread& operator=(const ReaderThread&) = delete;

  void start(std::function<void()> run) { thread = std::thread(std::move(run)); }
  // Asks the thread to quit and joins it; a reader calls it first in its destructor, before
  // anything the thread reads goes.
  void stop();
  // One more read request, or a flush of those pending; each wakes the thread.
  void request();
  void requestFlush();

  std::mutex mutex;  // guards the three fields below and what its reader says it guards
  std::condition_variable wake;
  int pending = 0;
  bool flushRequested = false;
  bool quit = false;

 private:
  std::thread thread;
};

}  // namespace tavisk::platform
