#pragma once

// Independent jobs of a test run two at a time.

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace quendal::bookscan::testing {

// Runs the jobs on two threads.
inline void runTwoAtATime(const std::vector<std::function<void()>>& jobs) {
  std::atomic<size_t> next{0};
  const auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
  };
  std::thread other(worker);
  worker();
  other.join();
}

}  // namespace quendal::bookscan::testing
