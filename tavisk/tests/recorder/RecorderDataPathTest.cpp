#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "RecorderTestSupport.h"
#include "alsa/fake/FakeAudioBackend.h"
#include "recorder/FFmpegVideoEncoder.h"

namespace recordertest {
namespace {

// A real encoder whose frames wait for the test to open a gate, or fail on request.
class GatedEncoder : public tavisk::FFmpegVideoEncoder {
 public:
  struct Gate {
    std::mutex mutex;  // guards everything below
    std::condition_variable changed;
    bool open = true;
    bool failing = false;
    int entered = 0;
  };
  explicit GatedEncoder(std::shared_ptr<Gate> gate) : gate(std::move(gate)) {}

  int32_t encode(const uint8_t* pixels, int32_t width, int32_t height, int32_t channels,
                 int64_t timestampUs) override {
    {
      std::unique_lock lock(gate->mutex);
      ++gate->entered;
      gate->changed.notify_all();
      gate->changed.wait(lock, [&] { return gate->open; });
      if (gate->failing) return -208;
    }
    return FFmpegVideoEncoder::encode(pixels, width, height, channels, timestampUs);
  }

 private:
  std::shared_ptr<Gate> gate;
};

class RecorderDataPath : public ::testing::Test {
 protected:
  void SetUp() override {
    gate = std::make_shared<GatedEncoder::Gate>();
    tavisk::setVideoEncoderFactory([g = gate] { return std::make_unique<GatedEncoder>(g); });
    path = folder.file("clip.mp4").string();
  }
  void TearDown() override { tavisk::setVideoEncoderFactory(nullptr); }

  void closeGate() {
    std::lock_guard lock(gate->mutex);
    gate->open = false;
  }
  void openGate() {
    std::lock_guard lock(gate->mutex);
    gate->open = true;
    gate->changed.notify_all();
  }
  void waitUntilEntered(int count) {
    std::unique_lock lock(gate->mutex);
    gate->changed.wait(lock, [&] { return gate->entered >= count; });
  }

  std::shared_ptr<GatedEncoder::Gate> gate;
  TempFolder folder;
  std::string path;
};

TEST_F(RecorderDataPath, SlowEncoderDropsBeyondThirtyAndStopWritesEveryQueuedFrame) {
  const tavisk_recorder_config config = softwareConfig(path);
  const tavisk_recorder_handle handle = tavisk_recorder_create(&config);
  ASSERT_EQ(tavisk_recorder_start(handle), 0);
  closeGate();
  auto frame = solidFrame(320, 240, 0, 128, 0);
  ASSERT_EQ(tavisk_recorder_push_video_frame(handle, frame.get(), 1), 0);
  waitUntilEntered(1);  // the worker holds one frame in the encoder
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(tavisk_recorder_push_video_frame(handle, frame.get(), 2 + i * 33), 0);
  }
  tavisk_recorder_stats stats;
  ASSERT_EQ(tavisk_recorder_get_stats(handle, &stats), 0);
  EXPECT_EQ(stats.frames_dropped, 10);

  // Stop while 30 frames wait: all of them reach the file.
  int32_t stopResult = -1;
  std::thread stopper([&] { stopResult = tavisk_recorder_stop(handle); });
  ASSERT_TRUE(waitForState(handle, 3));
  openGate();
  stopper.join();
  EXPECT_EQ(stopResult, 0);
  ASSERT_EQ(tavisk_recorder_get_stats(handle, &stats), 0);
  EXPECT_EQ(stats.frames_written, 31);
  tavisk_recorder_destroy(handle);
  const auto streams = probeStreams(path);
  ASSERT_EQ(streams.size(), 1u);
  EXPECT_EQ(streams[0].frames, 31);
}

TEST_F(RecorderDataPath, DestroyWhileAStopRunsOnAnotherThreadFreesNothingInUse) {
  const tavisk_recorder_config config = softwareConfig(path);
  const tavisk_recorder_handle handle = tavisk_recorder_create(&config);
  ASSERT_EQ(tavisk_recorder_start(handle), 0);
  closeGate();
  auto frame = solidFrame(320, 240, 0, 128, 0);
  ASSERT_EQ(tavisk_recorder_push_video_frame(handle, frame.get(), 1), 0);
  waitUntilEntered(1);
  int32_t stopResult = -1;
  std::thread stopper([&] { stopResult = tavisk_recorder_stop(handle); });
  ASSERT_TRUE(waitForState(handle, 3));
  std::thread destroyer([&] { tavisk_recorder_destroy(handle); });
  openGate();
  stopper.join();
  destroyer.join();
  EXPECT_EQ(stopResult, 0);
  EXPECT_EQ(tavisk_recorder_get_state(handle), 0);
  const auto streams = probeStreams(path);
  ASSERT_EQ(streams.size(), 1u);
  EXPECT_EQ(streams[0].frames, 1);
}

struct EventLog {
  std::mutex mutex;                                 // guards events
  std::vector<std::pair<int32_t, int32_t>> events;  // kind, last error

  static void record(int32_t kind, const tavisk_recorder_stats* stats, void* self) {
    auto* log = static_cast<EventLog*>(self);
    std::lock_guard lock(log->mutex);
    log->events.emplace_back(kind, stats->last_error);
  }
  int count(int32_t kind) {
    std::lock_guard lock(mutex);
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const auto& e) { return e.first == kind; }));
  }
};

TEST_F(RecorderDataPath, AFrameThatFailsToEncodeCountsAsDroppedAndRaisesAnError) {
  const tavisk_recorder_config config = softwareConfig(path);
  const tavisk_recorder_handle handle = tavisk_recorder_create(&config);
  EventLog events;
  tavisk_recorder_set_callback(handle, &EventLog::record, &events);
  ASSERT_EQ(tavisk_recorder_start(handle), 0);
  {
    std::lock_guard lock(gate->mutex);
    gate->failing = true;
  }
  auto frame = solidFrame(320, 240, 0, 128, 0);
  ASSERT_EQ(tavisk_recorder_push_video_frame(handle, frame.get(), 1), 0);
  waitUntilEntered(1);
  ASSERT_EQ(tavisk_recorder_stop(handle), 0);
  tavisk_recorder_stats stats;
  ASSERT_EQ(tavisk_recorder_get_stats(handle, &stats), 0);
  EXPECT_EQ(stats.frames_dropped, 1);
  EXPECT_EQ(stats.frames_written, 0);
  EXPECT_EQ(stats.last_error, -208);
  tavisk_recorder_destroy(handle);
  std::lock_guard lock(events.mutex);
  // started, the error, stopped: the error waits for no one but is delivered before the stop.
  ASSERT_EQ(events.events.size(), 3u);
  EXPECT_EQ(events.events[1], std::make_pair(4, -208));
  EXPECT_EQ(events.events[2].first, 1);
}

class RecorderCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = std::make_shared<tavisk::platform::FakeAudioBackend>();
    audio->setEndpoints({{"hw:mic", "USB Microphone", 1, 44100, 16}}, "hw:mic");
    tavisk::platform::setAudioBackend(audio);
    path = folder.file("voice.mp4").string();
  }
  void TearDown() override { tavisk::platform::setAudioBackend(nullptr); }

  std::shared_ptr<tavisk::platform::FakeAudioBackend> audio;
  TempFolder folder;
  std::string path;
};

TEST_F(RecorderCapture, CapturedToneBecomesTheSoundTrackInTheDevicesFormat) {
  tavisk_recorder_config config = softwareConfig(path);
  config.audio_enabled = 1;
  config.audio = {0, 48000, 2, 128, 16};
  config.audio_device = tavisk_get_default_audio_device();
  ASSERT_NE(config.audio_device, nullptr);
  const tavisk_recorder_handle handle = tavisk_recorder_create(&config);
  ASSERT_NE(handle, 0u);
  ASSERT_EQ(tavisk_recorder_start(handle), 0);
  const uint8_t pcm[64] = {};
  EXPECT_EQ(tavisk_recorder_push_audio_data(handle, pcm, 64, 0), -1);  // the device feeds it
  auto frame = solidFrame(320, 240, 0, 128, 0);
  // A quarter second of recording, paced by the frames written.
  for (int i = 0; i < 8; ++i) {
    ASSERT_EQ(tavisk_recorder_push_video_frame(handle, frame.get(), 0), 0);
    ASSERT_TRUE(waitForWritten(handle, i + 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(33));
  }
  ASSERT_EQ(tavisk_recorder_stop(handle), 0);
  tavisk_recorder_destroy(handle);
  const auto streams = probeStreams(path);
  ASSERT_EQ(streams.size(), 2u);
  EXPECT_EQ(streams[1].codecName, "aac");
  EXPECT_GT(streams[1].frames, 0);
  const std::string rate = [&] {
    std::string command =
        "ffprobe -v error -select_streams a:0 -show_entries "
        "stream=sample_rate,channels -of csv=p=0 '" +
        path + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char line[64] = {};
    return fgets(line, sizeof line, pipe.get()) ? std::string(line) : std::string();
  }();
  EXPECT_EQ(rate, "44100,1\n");
}

TEST_F(RecorderCapture, SoundThatCannotBeSetUpFailsTheStart) {
  struct Case {
    const char* name;
    bool failOpens;
    bool unknownDevice;
  } cases[] = {{"device cannot open", true, false}, {"unknown device", false, true}};
  for (const Case& c : cases) {
    audio->failOpens(c.failOpens);
    tavisk_recorder_config config = softwareConfig(path);
    config.audio_enabled = 1;
    config.audio = {0, 48000, 2, 128, 16};
    config.audio_device = c.unknownDevice ? reinterpret_cast<tavisk_audio_device*>(0x40)
                                          : tavisk_get_default_audio_device();
    const tavisk_recorder_handle handle = tavisk_recorder_create(&config);
    ASSERT_NE(handle, 0u) << c.name;
    EXPECT_EQ(tavisk_recorder_start(handle), -211) << c.name;
    EXPECT_EQ(tavisk_recorder_get_state(handle), 0) << c.name;
    tavisk_recorder_stats stats;
    tavisk_recorder_get_stats(handle, &stats);
    EXPECT_EQ(stats.last_error, -211) << c.name;
    tavisk_recorder_destroy(handle);
  }
}

TEST_F(RecorderCapture, UnpluggedMicrophoneRaisesOneErrorAndVideoGoesOn) {
  tavisk_recorder_config config = softwareConfig(path);
  config.audio_enabled = 1;
  config.audio = {0, 48000, 2, 128, 16};
  config.audio_device = tavisk_get_default_audio_device();
  const tavisk_recorder_handle handle = tavisk_recorder_create(&config);
  EventLog events;
  tavisk_recorder_set_callback(handle, &EventLog::record, &events);
  ASSERT_EQ(tavisk_recorder_start(handle), 0);
  audio->unplug();
  auto frame = solidFrame(320, 240, 0, 128, 0);
  int pushed = 0;
  while (events.count(4) == 0 && pushed < 2000) {
    ASSERT_EQ(tavisk_recorder_push_video_frame(handle, frame.get(), 0), 0);
    ASSERT_TRUE(waitForWritten(handle, ++pushed));
  }
  EXPECT_EQ(events.count(4), 1);
  EXPECT_EQ(tavisk_recorder_stop(handle), 0);
  tavisk_recorder_stats stats;
  tavisk_recorder_get_stats(handle, &stats);
  EXPECT_EQ(stats.last_error, -211);
  EXPECT_EQ(stats.frames_written, pushed);
  tavisk_recorder_destroy(handle);
}

}  // namespace
}  // namespace recordertest
