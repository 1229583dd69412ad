// Environments made and dropped on several threads at once, as the book road's models are
// loaded and released on its workers: the runtime keeps one environment a process, and making
// one while the last is being torn down must not fail.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/onnx/Environment.h"

namespace {

using tavisk::onnx::Environment;

TEST(Environment, MakingAndDroppingOnManyThreadsAtOnceNeverFails) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 1000;
  std::atomic<int> failures{0};
  std::string firstFailure;
  std::atomic_flag recorded = ATOMIC_FLAG_INIT;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int round = 0; round < kRounds; ++round) {
        try {
          Environment environment(ORT_LOGGING_LEVEL_ERROR, "environment-test");
        } catch (const std::exception& error) {
          if (!recorded.test_and_set()) firstFailure = error.what();
          ++failures;
        }
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0) << firstFailure;
}

}  // namespace
