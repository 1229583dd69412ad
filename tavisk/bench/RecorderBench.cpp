// Recording from memory: the real-time factor of 1920 x 1080 at 30 frames per second through
// libx264 (run under `taskset -c 0,1` for the two-core figure), and what one push costs the
// caller's thread.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <opencv2/imgproc.hpp>
#include <thread>
#include <vector>

#include "TestImages.h"
#include "recorder/VideoEncoder.h"
#include "tavisk/tavisk.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrameRate = 30;

// A page under a moving hand: every frame differs, so the encoder has motion to code.
std::vector<tavisk::testing::ImagePtr> movingScene(int count) {
  cv::Mat paper(kHeight, kWidth, CV_8UC3, cv::Scalar(232, 236, 240));
  cv::RNG rng(11);
  for (int y = 80; y < kHeight - 80; y += 28) {
    for (int x = 120; x < kWidth - 120; x += 36) {
      cv::line(paper, {x, y}, {x + 24, y + rng.uniform(-2, 3)}, cv::Scalar(40, 40, 40), 2);
    }
  }
  std::vector<tavisk::testing::ImagePtr> frames;
  for (int i = 0; i < count; ++i) {
    cv::Mat frame = paper.clone();
    cv::circle(frame, {300 + i * 40, 500 + (i % 7) * 10}, 160, cv::Scalar(120, 150, 200), -1);
    frames.push_back(tavisk::testing::imageOf(frame));
  }
  return frames;
}

tavisk_recorder_config configFor(const std::string& path) {
  tavisk_recorder_config config{};
  config.output_path = path.c_str();
  config.video = {0, kWidth, kHeight, kFrameRate, 8000, 12000, 1, 2, 2, 80, 0};
  return config;
}

int32_t framesWritten(tavisk_recorder_handle handle) {
  tavisk_recorder_stats stats{};
  tavisk_recorder_get_stats(handle, &stats);
  return stats.frames_written;
}

// Three seconds of video pushed as fast as the encoder takes it (never more than 20 frames
// ahead, so nothing is dropped), then stopped: video seconds per wall-clock second.
void BM_RecordRealTimeFactor(benchmark::State& state) {
  const auto frames = movingScene(30);
  const std::string path =
      (std::filesystem::temp_directory_path() / "tavisk-recorder-bench.mp4").string();
  const int count = 3 * kFrameRate;
  double factor = 0;
  for (auto _ : state) {
    const tavisk_recorder_config config = configFor(path);
    const tavisk_recorder_handle handle = tavisk_recorder_create(&config);
    tavisk_recorder_start(handle);
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
      while (i - framesWritten(handle) > 20)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      tavisk_recorder_push_video_frame(handle, frames[i % frames.size()].get(),
                                       1 + i * 1000 / kFrameRate);
    }
    tavisk_recorder_stop(handle);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (framesWritten(handle) != count) state.SkipWithError("frames were dropped");
    tavisk_recorder_destroy(handle);
    factor = (static_cast<double>(count) / kFrameRate) / seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["realtime_factor"] = factor;
  std::filesystem::remove(path);
}
BENCHMARK(BM_RecordRealTimeFactor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

std::atomic<int64_t> idleEncoded{0};

// An encoder that takes frames and writes nothing: what remains is the caller's share.
class IdleEncoder : public tavisk::VideoEncoder {
 public:
  int32_t initialize(const tavisk_recorder_video_config& c) override {
    config = c;
    return 0;
  }
  void close() override {}
  int32_t encode(const uint8_t*, int32_t, int32_t, int32_t, int64_t) override {
    ++idleEncoded;
    return 0;
  }
  int32_t flush() override { return 0; }
  void setPacketCallback(tavisk::PacketCallback) override {}
  std::string codecName() const override { return "idle"; }
  bool isHardware() const override { return false; }
  int32_t width() const override { return config.width; }
  int32_t height() const override { return config.height; }
  int32_t frameRate() const override { return config.frame_rate; }
  int32_t bitRate() const override { return config.bitrate; }
  std::vector<uint8_t> extradata() const override { return {}; }
  int32_t ffmpegCodecId() const override { return 0; }
  void setFallbackResolutions(std::vector<tavisk::ResolutionPair>) override {}

 private:
  tavisk_recorder_video_config config{};
};

void BM_PushVideoFrameCallerCost(benchmark::State& state) {
  tavisk::setVideoEncoderFactory([] { return std::make_unique<IdleEncoder>(); });
  const auto frames = movingScene(2);
  const std::string path =
      (std::filesystem::temp_directory_path() / "tavisk-recorder-push-bench.mp4").string();
  const tavisk_recorder_config config = configFor(path);
  const tavisk_recorder_handle handle = tavisk_recorder_create(&config);
  tavisk_recorder_start(handle);
  int64_t i = 0;
  idleEncoded = 0;
  for (auto _ : state) {
    // Measure queued pushes (one packed copy each), not the cheap drops of a full queue.
    if (i - idleEncoded.load() > 20) {
      state.PauseTiming();
      while (i - idleEncoded.load() > 5) std::this_thread::yield();
      state.ResumeTiming();
    }
    ++i;
    tavisk_recorder_push_video_frame(handle, frames[i % 2].get(), i);
  }
  tavisk_recorder_stats stats{};
  tavisk_recorder_get_stats(handle, &stats);
  state.counters["dropped"] = stats.frames_dropped;
  tavisk_recorder_stop(handle);
  tavisk_recorder_destroy(handle);
  tavisk::setVideoEncoderFactory(nullptr);
  std::filesystem::remove(path);
}
BENCHMARK(BM_PushVideoFrameCallerCost)->Unit(benchmark::kMicrosecond);

}  // namespace
