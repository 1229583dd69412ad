#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

#include "RecorderTestSupport.h"
#include "recorder/FFmpegVideoEncoder.h"

namespace recordertest {
namespace {

tavisk_recorder_handle createAndStart(const tavisk_recorder_config& config) {
  const tavisk_recorder_handle handle = tavisk_recorder_create(&config);
  EXPECT_NE(handle, 0u);
  EXPECT_EQ(tavisk_recorder_start(handle), 0);
  return handle;
}

TEST(RecorderHandles, ComeOutInOrderAndAreNeverReused) {
  TempFolder folder;
  const std::string path = folder.file("a.mp4").string();
  const tavisk_recorder_config config = softwareConfig(path);
  const tavisk_recorder_handle first = tavisk_recorder_create(&config);
  tavisk_recorder_destroy(first);
  const tavisk_recorder_handle second = tavisk_recorder_create(&config);
  // ctest runs each test in a process of its own, where this is the process's first recorder.
  if (::testing::UnitTest::GetInstance()->test_to_run_count() == 1) {
    EXPECT_EQ(first, 1u);
  }
  EXPECT_EQ(second, first + 1);
  tavisk_recorder_destroy(second);
  // Unknown handles touch nothing.
  tavisk_recorder_destroy(0);
  tavisk_recorder_set_callback(0, nullptr, nullptr);
  EXPECT_EQ(tavisk_recorder_start(second), -200);
  EXPECT_EQ(tavisk_recorder_get_state(second), 0);
  tavisk_recorder_stats stats;
  EXPECT_EQ(tavisk_recorder_get_stats(second, &stats), -200);
}

TEST(RecorderCreate, RefusesBadSettingsWithTheirLogLines) {
  TempFolder folder;
  const std::string path = folder.file("bad.mp4").string();
  struct Case {
    const char* name;
    void (*change)(tavisk_recorder_config&);
    const char* line;
  } cases[] = {
      {"24-bit sound",
       [](tavisk_recorder_config& c) {
         c.audio_enabled = 1;
         c.audio = {0, 48000, 2, 192, 24};
       },
       "[init] invalid audio config rate=48000 channels=2 bitrate=192 bits=24"},
      {"3 channels",
       [](tavisk_recorder_config& c) {
         c.audio_enabled = 1;
         c.audio = {0, 48000, 3, 192, 16};
       },
       "[init] invalid audio config rate=48000 channels=3 bitrate=192 bits=16"},
      // PCM would be declared while AAC is written.
      {"codec 3",
       [](tavisk_recorder_config& c) {
         c.audio_enabled = 1;
         c.audio = {3, 48000, 2, 192, 16};
       },
       "[init] invalid audio config rate=48000 channels=2 bitrate=192 bits=16"},
      {"frame rate 0", [](tavisk_recorder_config& c) { c.video.frame_rate = 0; },
       "[init] invalid frame_rate 0"},
      {"no width", [](tavisk_recorder_config& c) { c.video.width = 0; },
       "[init] invalid dimensions 0x240"},
      {"negative width", [](tavisk_recorder_config& c) { c.video.width = -4; },
       "[init] videoEncoder.initialize failed ret=-204"},
  };
  for (const Case& c : cases) {
    RecorderLog log;
    tavisk_recorder_config config = softwareConfig(path);
    c.change(config);
    EXPECT_EQ(tavisk_recorder_create(&config), 0u) << c.name;
    EXPECT_TRUE(log.contains(c.line)) << c.name;
  }
  EXPECT_EQ(tavisk_recorder_create(nullptr), 0u);
  tavisk_recorder_config noPath = softwareConfig(path);
  noPath.output_path = nullptr;
  EXPECT_EQ(tavisk_recorder_create(&noPath), 0u);
}

TEST(RecorderFile, SixtyFramesMakeOneH264StreamWithTheIndexInFront) {
  TempFolder folder;
  const std::string path = folder.file("sixty.mp4").string();
  RecorderLog log;
  const tavisk_recorder_handle handle = createAndStart(softwareConfig(path));
  EXPECT_TRUE(log.contains("[sw] using codec: libx264"));
  EXPECT_TRUE(log.contains("[recorder_start] started"));
  int32_t width = 0;
  int32_t height = 0;
  ASSERT_EQ(tavisk_recorder_get_video_size(handle, &width, &height), 0);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);
  // Red in RGB order: the recorder turns it into BGR, so red stays red.
  auto red = solidFrame(320, 240, 0, 0, 255, 3, 3);
  for (int i = 0; i < 60; ++i) {
    ASSERT_EQ(tavisk_recorder_push_video_frame(handle, red.get(), (i + 1) * 33), 0);
    ASSERT_TRUE(waitForWritten(handle, i + 1));  // paced: the drop rule is tested elsewhere
  }
  EXPECT_EQ(tavisk_recorder_stop(handle), 0);
  EXPECT_EQ(tavisk_recorder_stop(handle), 0);  // the earlier stop's result
  tavisk_recorder_stats stats;
  ASSERT_EQ(tavisk_recorder_get_stats(handle, &stats), 0);
  EXPECT_EQ(stats.frames_written, 60);
  EXPECT_EQ(stats.frames_dropped, 0);
  EXPECT_EQ(stats.duration_ms, 0);
  EXPECT_GT(stats.file_size, 0);
  // The finished file is not reopened for a second header.
  EXPECT_EQ(tavisk_recorder_start(handle), -201);
  tavisk_recorder_destroy(handle);

  const auto streams = probeStreams(path);
  ASSERT_EQ(streams.size(), 1u);
  EXPECT_EQ(streams[0].codecName, "h264");
  EXPECT_EQ(streams[0].width, 320);
  EXPECT_EQ(streams[0].frames, 60);
  const auto boxes = topLevelBoxes(path);
  const auto moov = std::find(boxes.begin(), boxes.end(), "moov");
  const auto mdat = std::find(boxes.begin(), boxes.end(), "mdat");
  ASSERT_NE(moov, boxes.end());
  ASSERT_NE(mdat, boxes.end());
  EXPECT_LT(moov, mdat);
  const auto colour = centreColour(path);
  ASSERT_EQ(colour.size(), 3u);
  EXPECT_GT(colour[0], 200);
  EXPECT_LT(colour[1], 60);
  EXPECT_LT(colour[2], 60);
}

TEST(RecorderFile, ContainersAndFrameLayouts) {
  TempFolder folder;
  struct Case {
    int32_t container;
    const char* name;
  } cases[] = {{3, "clip.avi"}, {4, "clip.flv"}, {2, "clip.mkv"}, {1, "clip.mov"}};
  for (const Case& c : cases) {
    const std::string path = folder.file(c.name).string();
    tavisk_recorder_config config = softwareConfig(path);
    config.container = c.container;
    const tavisk_recorder_handle handle = createAndStart(config);
    // BGR, BGRA and a larger frame (scaled to the output size) in one recording.
    auto bgr = solidFrame(320, 240, 255, 0, 0);
    auto bgra = solidFrame(320, 240, 255, 0, 0, 4);
    auto large = solidFrame(640, 480, 255, 0, 0, 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(tavisk_recorder_push_video_frame(handle, bgr.get(), i * 100 + 1), 0);
      EXPECT_EQ(tavisk_recorder_push_video_frame(handle, bgra.get(), i * 100 + 34), 0);
      EXPECT_EQ(tavisk_recorder_push_video_frame(handle, large.get(), i * 100 + 67), 0);
      ASSERT_TRUE(waitForWritten(handle, 3 * (i + 1)));
    }
    EXPECT_EQ(tavisk_recorder_stop(handle), 0) << c.name;
    tavisk_recorder_destroy(handle);
    const auto streams = probeStreams(path);
    ASSERT_EQ(streams.size(), 1u) << c.name;
    EXPECT_EQ(streams[0].frames, 12) << c.name;
    const auto colour = centreColour(path);
    ASSERT_EQ(colour.size(), 3u) << c.name;
    EXPECT_GT(colour[2], 200) << c.name;  // blue
  }
}

TEST(RecorderPush, RefusalsAndStates) {
  TempFolder folder;
  const std::string path = folder.file("states.mp4").string();
  tavisk_recorder_config config = softwareConfig(path);
  const tavisk_recorder_handle handle = tavisk_recorder_create(&config);
  auto frame = solidFrame(320, 240, 10, 20, 30);
  auto gray = solidFrame(320, 240, 0, 0, 0, 1);
  EXPECT_EQ(tavisk_recorder_push_video_frame(handle, frame.get(), 0), -202);  // not started
  EXPECT_EQ(tavisk_recorder_pause(handle), -202);
  EXPECT_EQ(tavisk_recorder_resume(handle), -202);
  EXPECT_EQ(tavisk_recorder_push_audio_data(handle, nullptr, 0, 0), -1);
  ASSERT_EQ(tavisk_recorder_start(handle), 0);
  EXPECT_EQ(tavisk_recorder_start(handle), -201);
  EXPECT_EQ(tavisk_recorder_push_video_frame(handle, nullptr, 0), -1);
  EXPECT_EQ(tavisk_recorder_push_video_frame(handle, gray.get(), 0), -1);
  const uint8_t pcm[64] = {};
  EXPECT_EQ(tavisk_recorder_push_audio_data(handle, pcm, 64, 0), -1);  // no sound track
  EXPECT_EQ(tavisk_recorder_push_video_frame(handle, frame.get(), 0), 0);
  ASSERT_TRUE(waitForWritten(handle, 1));
  ASSERT_EQ(tavisk_recorder_pause(handle), 0);
  EXPECT_EQ(tavisk_recorder_get_state(handle), 2);
  const int64_t pausedAt = tavisk_recorder_get_duration(handle);
  EXPECT_EQ(tavisk_recorder_push_video_frame(handle, frame.get(), 0), 0);  // ignored
  EXPECT_EQ(tavisk_recorder_get_duration(handle), pausedAt);
  EXPECT_EQ(tavisk_recorder_pause(handle), -202);
  ASSERT_EQ(tavisk_recorder_resume(handle), 0);
  EXPECT_EQ(tavisk_recorder_push_video_frame(handle, frame.get(), 0), 0);
  EXPECT_EQ(tavisk_recorder_stop(handle), 0);
  tavisk_recorder_stats stats;
  ASSERT_EQ(tavisk_recorder_get_stats(handle, &stats), 0);
  EXPECT_EQ(stats.frames_written, 2);
  EXPECT_EQ(stats.frames_dropped, 0);
  EXPECT_EQ(tavisk_recorder_get_stats(handle, nullptr), -1);
  tavisk_recorder_destroy(handle);
}

// A time stamp in milliseconds whose microseconds do not fit in 64 bits is refused, whatever
// the session's state; the largest that fit pass the check.
TEST(RecorderPush, TimeStampsBeyondTheMicrosecondRangeAreRefused) {
  TempFolder folder;
  const std::string path = folder.file("stamps.mp4").string();  // the config keeps its pointer
  tavisk_recorder_config config = softwareConfig(path);
  config.audio_enabled = 1;
  config.audio = {0, 48000, 2, 128, 16};
  const tavisk_recorder_handle handle = tavisk_recorder_create(&config);
  ASSERT_NE(handle, 0u);
  auto frame = solidFrame(320, 240, 10, 20, 30);
  std::vector<uint8_t> pcm(4800 * 4, 0);
  const auto pcmBytes = static_cast<int32_t>(pcm.size());
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  const int64_t refused[] = {kMax, kMin, kMax / 1000 + 1, kMin / 1000 - 1};
  for (const int64_t stamp : refused) {
    EXPECT_EQ(tavisk_recorder_push_video_frame(handle, frame.get(), stamp), -1) << stamp;
  }
  ASSERT_EQ(tavisk_recorder_start(handle), 0);
  for (const int64_t stamp : refused) {
    EXPECT_EQ(tavisk_recorder_push_video_frame(handle, frame.get(), stamp), -1) << stamp;
    EXPECT_EQ(tavisk_recorder_push_audio_data(handle, pcm.data(), pcmBytes, stamp), -1) << stamp;
  }
  EXPECT_EQ(tavisk_recorder_push_video_frame(handle, frame.get(), 1), 0);
  EXPECT_EQ(tavisk_recorder_push_audio_data(handle, pcm.data(), pcmBytes, 1), 0);
  EXPECT_EQ(tavisk_recorder_stop(handle), 0);
  tavisk_recorder_stats stats;
  ASSERT_EQ(tavisk_recorder_get_stats(handle, &stats), 0);
  EXPECT_EQ(stats.frames_written, 1);
  EXPECT_EQ(stats.frames_dropped, 0);
  tavisk_recorder_destroy(handle);
}

TEST(RecorderPush, NeverStartedStopIsZeroAndUnwritablePathFailsAtStart) {
  const std::string path = "/proc/no-such-folder/clip.mp4";
  const tavisk_recorder_config config = softwareConfig(path);
  RecorderLog log;
  const tavisk_recorder_handle handle = tavisk_recorder_create(&config);
  ASSERT_NE(handle, 0u);
  EXPECT_EQ(tavisk_recorder_stop(handle), 0);
  EXPECT_EQ(tavisk_recorder_start(handle), -206);
  EXPECT_EQ(log.count("[start] avio_open failed"), 1);
  EXPECT_TRUE(log.contains("[recorder_start] failed err=-206"));
  tavisk_recorder_stats stats;
  tavisk_recorder_get_stats(handle, &stats);
  EXPECT_EQ(stats.last_error, -206);
  EXPECT_EQ(stats.state, 0);
  tavisk_recorder_destroy(handle);
}

TEST(RecorderPush, PushedSoundMakesAnAacTrack) {
  TempFolder folder;
  const std::string path = folder.file("sound.mp4").string();
  tavisk_recorder_config config = softwareConfig(path);
  config.audio_enabled = 1;
  config.audio = {0, 48000, 2, 128, 16};
  const tavisk_recorder_handle handle = createAndStart(config);
  auto frame = solidFrame(320, 240, 10, 200, 30);
  std::vector<uint8_t> pcm(4800 * 4, 0);  // 100 ms of stereo
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(tavisk_recorder_push_video_frame(handle, frame.get(), i * 100 + 1), 0);
    ASSERT_TRUE(waitForWritten(handle, i + 1));
    EXPECT_EQ(tavisk_recorder_push_audio_data(handle, pcm.data(), static_cast<int32_t>(pcm.size()),
                                              i * 100 + 1),
              0);
  }
  ASSERT_EQ(tavisk_recorder_pause(handle), 0);
  EXPECT_EQ(tavisk_recorder_push_audio_data(handle, pcm.data(), 100, 0), -202);
  ASSERT_EQ(tavisk_recorder_resume(handle), 0);
  EXPECT_EQ(tavisk_recorder_stop(handle), 0);
  tavisk_recorder_destroy(handle);
  const auto streams = probeStreams(path);
  ASSERT_EQ(streams.size(), 2u);
  EXPECT_EQ(streams[1].codecName, "aac");
  EXPECT_GE(streams[1].frames, 45);  // one second of sound in 1024-sample frames
}

}  // namespace
}  // namespace recordertest
