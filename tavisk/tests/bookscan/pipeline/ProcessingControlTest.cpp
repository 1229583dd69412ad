/*
 * Checks the control that a thread carries while it processes a book: a cancel byte, a deadline
 * and a progress callback. Controls nest, each set call laying a new one over the last and each
 * clear bringing the last one back. An inner control can shorten the deadline but not extend it,
 * while its flag and callback replace the outer ones even when they are null. Stops are thrown as
 * an exception from the explicit check or from a stage report.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan {
namespace {

// Every test leaves its thread with no control, whatever it nested.
class ProcessingControlTest : public ::testing::Test {
 protected:
  // More clears than a test here sets controls. A control left behind would point to locals of a
  // finished test.
  void TearDown() override {
    for (int i = 0; i < 8; ++i) qd_bookscan_clear_control();
  }
};

// Turns a stop into its text so that tests can compare it. An empty string means that nothing was
// thrown.
std::string stopMessage() {
  try {
    throwIfStopped();
  } catch (const ProcessingStopped& stopped) {
    return stopped.what();
  }
  return "";
}

// Nanoseconds divided by 1,000,000, rounded towards zero, so a fresh limit of 1000 ms may already
// read as 999. It has a meaning only while a deadline is set.
int64_t remainingMs() {
  return (currentProcessingControl().deadline - steadyNowNanoseconds()) / 1000000;
}

TEST_F(ProcessingControlTest, FreshThreadHasNoControlAndNeverStops) {
  // A new thread is used because the control belongs to a thread, and this one cannot have
  // inherited any.
  std::thread([] {
    const ProcessingControl& control = currentProcessingControl();
    EXPECT_EQ(control.cancelFlag, nullptr);
    EXPECT_FALSE(control.hasDeadline);
    EXPECT_NO_THROW(throwIfStopped());
    EXPECT_NO_THROW(reportStage("page-detection"));
  }).join();
}

TEST_F(ProcessingControlTest, CancelByteStopsAndIsOnlyRead) {
  uint8_t cancel = 0;
  qd_bookscan_set_control(&cancel, 0, nullptr, nullptr);
  EXPECT_EQ(stopMessage(), "");
  // A value other than 1 shows that every non-zero byte cancels, and that the check does not write
  // it back to 0 or 1.
  cancel = 7;
  EXPECT_EQ(stopMessage(), kCancelledMessage);
  EXPECT_EQ(cancel, 7);
}

TEST_F(ProcessingControlTest, DeadlineStopsAtOrAfterItsTime) {
  qd_bookscan_set_control(nullptr, 1, nullptr, nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(stopMessage(), kTimeLimitMessage);

  // Now equal to the deadline counts as passed.
  ProcessingControl exact;
  // Filled in by hand, because a limit in milliseconds could not hit the present time exactly.
  exact.hasDeadline = true;
  exact.deadline = steadyNowNanoseconds();
  ScopedProcessingControl scope(exact);
  EXPECT_EQ(stopMessage(), kTimeLimitMessage);
}

TEST_F(ProcessingControlTest, CancelTakesPrecedenceOverDeadline) {
  const uint8_t cancel = 1;
  qd_bookscan_set_control(&cancel, 1, nullptr, nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(stopMessage(), kCancelledMessage);
}

TEST_F(ProcessingControlTest, NestedControlKeepsTheEarlierDeadline) {
  // A limit of 0 means none. For 1000 outside and 5000 inside, the outer one wins and at most 1000
  // ms remain. The 100 ms below each upper bound allow for a slow machine.
  struct Case {
    int outerMs, innerMs;
    int64_t expectLow, expectHigh;
  };
  for (const Case c : {Case{1000, 0, 900, 1000}, Case{1000, 5000, 900, 1000},
                       Case{5000, 1000, 900, 1000}, Case{0, 3000, 2900, 3000}}) {
    qd_bookscan_set_control(nullptr, c.outerMs, nullptr, nullptr);
    qd_bookscan_set_control(nullptr, c.innerMs, nullptr, nullptr);
    EXPECT_TRUE(currentProcessingControl().hasDeadline);
    EXPECT_GE(remainingMs(), c.expectLow) << c.outerMs << "/" << c.innerMs;
    EXPECT_LE(remainingMs(), c.expectHigh) << c.outerMs << "/" << c.innerMs;
    qd_bookscan_clear_control();
    qd_bookscan_clear_control();
  }
}

TEST_F(ProcessingControlTest, NestedNullFlagTurnsCancellationOffForItsScope) {
  const uint8_t cancel = 1;
  qd_bookscan_set_control(&cancel, 0, nullptr, nullptr);
  // Unlike a deadline, the flag is not taken over from the outer control, so the set byte goes
  // unread until the clear.
  qd_bookscan_set_control(nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(stopMessage(), "");
  qd_bookscan_clear_control();
  EXPECT_EQ(stopMessage(), kCancelledMessage);
}

TEST_F(ProcessingControlTest, ClearWithoutSetLeavesNoControl) {
  const uint8_t cancel = 1;
  // The callback fails the test if it is called, so the report at the end also proves that it was
  // dropped.
  qd_bookscan_set_control(
      &cancel, 10, [](const char*, void*) { FAIL(); }, nullptr);
  qd_bookscan_clear_control();
  qd_bookscan_clear_control();  // unbalanced
  const ProcessingControl& control = currentProcessingControl();
  EXPECT_EQ(control.cancelFlag, nullptr);
  EXPECT_EQ(control.progress, nullptr);
  EXPECT_FALSE(control.hasDeadline);
  EXPECT_EQ(control.deadline, 0);
  EXPECT_NO_THROW(reportStage("book-tones"));
}

// What the callback records. With a pointer in cancelOnReport it also raises that cancel byte, as
// a user pressing cancel during a report would.
struct StageLog {
  std::vector<std::string> stages;
  uint8_t* cancelOnReport = nullptr;
};

void logStage(const char* stage, void* user) {
  auto* log = static_cast<StageLog*>(user);
  log->stages.emplace_back(stage);
  if (log->cancelOnReport != nullptr) *log->cancelOnReport = 1;
}

TEST_F(ProcessingControlTest, ReportStageCallsBackAndACancelFromTheCallbackStopsAtOnce) {
  uint8_t cancel = 0;
  StageLog log;
  qd_bookscan_set_control(&cancel, 0, logStage, &log);
  reportStage("page-detection");
  EXPECT_EQ(log.stages, std::vector<std::string>{"page-detection"});

  log.cancelOnReport = &cancel;
  try {
    reportStage("book-tones");
    FAIL() << "no stop";
  } catch (const ProcessingStopped& stopped) {
    EXPECT_STREQ(stopped.what(), kCancelledMessage);
  }
  // The second stage was logged as well: the callback runs first and the flag is checked after it.
  EXPECT_EQ(log.stages.size(), 2u);
}

TEST_F(ProcessingControlTest, NestedNullCallbackSilencesReports) {
  StageLog log;
  qd_bookscan_set_control(nullptr, 0, logStage, &log);
  qd_bookscan_set_control(nullptr, 0, nullptr, nullptr);
  reportStage("silent");
  qd_bookscan_clear_control();
  reportStage("heard");
  EXPECT_EQ(log.stages, std::vector<std::string>{"heard"});
}

TEST_F(ProcessingControlTest, InDetectionFlagIsScopedAndRestoredOnExceptions) {
  EXPECT_FALSE(inDetection());
  try {
    InDetectionScope detecting(true);
    EXPECT_TRUE(inDetection());
    {
      // Leaving a scope restores the earlier value, not false. The inner scope therefore ends with
      // true, and the unwinding exception brings back the outer false.
      InDetectionScope restoring(false);
      EXPECT_FALSE(inDetection());
    }
    EXPECT_TRUE(inDetection());
    throw std::runtime_error("geometry failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(inDetection());
}

TEST_F(ProcessingControlTest, StoppedIsARuntimeErrorAndCopyable) {
  const ProcessingStopped stopped(kTimeLimitMessage);
  // Exceptions may be copied on their way between threads, and the message has to survive that.
  const ProcessingStopped copy = stopped;
  const std::runtime_error& base = copy;
  EXPECT_STREQ(base.what(), kTimeLimitMessage);
}

}  // namespace
}  // namespace quendal::bookscan
