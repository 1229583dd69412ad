#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <thread>

#include "RecorderTestSupport.h"

namespace recordertest {
namespace {

struct Observed {
  std::mutex mutex;  // guards everything below
  std::vector<int32_t> kinds;
  std::vector<std::thread::id> threads;
  std::vector<int64_t> durations;
  tavisk_recorder_handle handle = 0;
  int32_t nestedPause = 1;
  bool pauseInStarted = false;
  bool stopInPaused = false;
  bool throwOnStarted = false;
};

void observe(int32_t kind, const tavisk_recorder_stats* stats, void* user) {
  auto* seen = static_cast<Observed*>(user);
  {
    std::lock_guard lock(seen->mutex);
    seen->kinds.push_back(kind);
    seen->threads.push_back(std::this_thread::get_id());
    seen->durations.push_back(stats->duration_ms);
  }
  if (kind == 0 && seen->pauseInStarted) seen->nestedPause = tavisk_recorder_pause(seen->handle);
  if (kind == 2 && seen->stopInPaused) tavisk_recorder_stop(seen->handle);
  if (kind == 0 && seen->throwOnStarted) throw std::runtime_error("callback failure");
}

class RecorderEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    path = folder.file("events.mp4").string();
    const tavisk_recorder_config config = softwareConfig(path);
    seen.handle = tavisk_recorder_create(&config);
    ASSERT_NE(seen.handle, 0u);
    tavisk_recorder_set_callback(seen.handle, &observe, &seen);
  }
  void TearDown() override { tavisk_recorder_destroy(seen.handle); }

  TempFolder folder;
  std::string path;
  Observed seen;
};

TEST_F(RecorderEvents, BeforeAnyStartOrdinaryEventsRunOnTheCallerAndErrorsAreDropped) {
  EXPECT_EQ(tavisk_test_recorder_emit_event(seen.handle, 9), 0);
  EXPECT_EQ(tavisk_test_recorder_emit_event(seen.handle, 4), 0);
  EXPECT_EQ(tavisk_test_recorder_emit_event(0, 1), -200);
  std::lock_guard lock(seen.mutex);
  ASSERT_EQ(seen.kinds, std::vector<int32_t>{9});
  EXPECT_EQ(seen.threads[0], std::this_thread::get_id());
}

TEST_F(RecorderEvents, StartReturnsAfterTheStartedEventRanOnTheEventThread) {
  ASSERT_EQ(tavisk_recorder_start(seen.handle), 0);
  {
    std::lock_guard lock(seen.mutex);
    ASSERT_EQ(seen.kinds, std::vector<int32_t>{0});
    EXPECT_NE(seen.threads[0], std::this_thread::get_id());
  }
  ASSERT_EQ(tavisk_recorder_stop(seen.handle), 0);
  std::lock_guard lock(seen.mutex);
  EXPECT_EQ(seen.kinds, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(seen.durations[1], 0);  // already idle when stopped is raised
}

TEST_F(RecorderEvents, ACallbackMayPauseAndStopFromTheEventThread) {
  seen.pauseInStarted = true;
  seen.stopInPaused = true;
  ASSERT_EQ(tavisk_recorder_start(seen.handle), 0);
  EXPECT_EQ(seen.nestedPause, 0);
  EXPECT_EQ(tavisk_recorder_get_state(seen.handle), 0);
  std::lock_guard lock(seen.mutex);
  // The pause's and the stop's events arrive nested, before the started callback returned.
  EXPECT_EQ(seen.kinds, (std::vector<int32_t>{0, 2, 1}));
}

TEST_F(RecorderEvents, AThrowingCallbackIsLoggedAndRecordingGoesOn) {
  seen.throwOnStarted = true;
  RecorderLog log;
  ASSERT_EQ(tavisk_recorder_start(seen.handle), 0);
  EXPECT_TRUE(log.contains("[callback] user callback threw an exception"));
  EXPECT_EQ(tavisk_recorder_pause(seen.handle), 0);
  EXPECT_EQ(tavisk_recorder_resume(seen.handle), 0);
  EXPECT_EQ(tavisk_recorder_stop(seen.handle), 0);
  std::lock_guard lock(seen.mutex);
  EXPECT_EQ(seen.kinds, (std::vector<int32_t>{0, 2, 3, 1}));
}

TEST_F(RecorderEvents, ErrorsQueueBehindEarlierEventsInOrder) {
  ASSERT_EQ(tavisk_recorder_start(seen.handle), 0);
  EXPECT_EQ(tavisk_test_recorder_emit_event(seen.handle, 4), 0);
  EXPECT_EQ(tavisk_test_recorder_emit_event(seen.handle, 4), 0);
  EXPECT_EQ(tavisk_test_recorder_emit_event(seen.handle, 7), 0);  // waits for the two errors
  std::lock_guard lock(seen.mutex);
  EXPECT_EQ(seen.kinds, (std::vector<int32_t>{0, 4, 4, 7}));
}

TEST_F(RecorderEvents, TwoThreadsStoppingAtOnceShareOneStop) {
  ASSERT_EQ(tavisk_recorder_start(seen.handle), 0);
  int32_t results[2] = {-1, -1};
  std::thread a([&] { results[0] = tavisk_recorder_stop(seen.handle); });
  std::thread b([&] { results[1] = tavisk_recorder_stop(seen.handle); });
  a.join();
  b.join();
  EXPECT_EQ(results[0], 0);
  EXPECT_EQ(results[1], 0);
  std::lock_guard lock(seen.mutex);
  EXPECT_EQ(std::count(seen.kinds.begin(), seen.kinds.end(), 1), 1);
}

}  // namespace
}  // namespace recordertest
