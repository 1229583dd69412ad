// Runs a test's steps in a fresh start of the test program: a child process that runs this test
// alone. For a test that needs the application as it starts, or that ends what the later tests
// of the same process still use; the program then runs whole in one process as test by test.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace folivox::testing {

// A child's test reports nothing itself: its failures go to its error stream, which this process
// shows when the test fails.
inline int reportChildFailures() {
  const ::testing::TestResult* result =
      ::testing::UnitTest::GetInstance()->current_test_info()->result();
  for (int i = 0; i < result->total_part_count(); ++i) {
    const ::testing::TestPartResult& part = result->GetTestPartResult(i);
    if (part.failed())
      std::fprintf(stderr, "%s:%d: Failure\n%s\n", part.file_name(), part.line_number(),
                   part.message());
  }
  std::fflush(nullptr);
  return result->Failed() ? 1 : 0;
}

inline void inFreshProcess(const std::function<void()>& steps) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the child starts anew rather than forking
  EXPECT_EXIT(
      {
        steps();
        std::_Exit(reportChildFailures());
      },
      ::testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace folivox::testing
