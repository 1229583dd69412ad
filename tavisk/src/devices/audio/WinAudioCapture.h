#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "alsa/AudioCaptureLayer.h"
#include "devices/audio/AudioCapture.h"

namespace tavisk {

// Event-driven capture over the audio capture layer. A lost device (inactive, failed wait or
// read, a throwing data callback, 5 s without data) ends the run and calls the error callback
// once with -211 on the capture thread.
class WinAudioCapture : public AudioCapture {
 public:
  WinAudioCapture() = default;
  ~WinAudioCapture() override;
  WinAudioCapture(const WinAudioCapture&) = delete;
  WinAudioCapture& operator=(const WinAudioCapture&) = delete;

  int32_t configure(const AudioCaptureConfig& config, DataCallback data,
                    ErrorCallback error) override;
  int32_t start() override;
  void stop() override;
  bool isRunning() override { return running; }

 private:
  void captureThread();
  bool drain(platform::AudioStream& stream, std::vector<int16_t>& samples);
  // With controlMutex held (through `lock`); false when called on the capture thread.
  bool joinCaptureThread(std::unique_lock<std::mutex>& lock);
  void wakeThread();

  AudioCaptureConfig config;
  DataCallback dataCallback;
  ErrorCallback errorCallback;
  std::atomic<bool> running{false};
  std::atomic<bool> errorReported{false};
  std::thread thread;
  std::mutex controlMutex;  // serialises start, stop and destruction; with joinCondition
  std::condition_variable joinCondition;
  bool joining = false;
  std::thread::id captureThreadId;
  std::mutex startMutex;  // with startCondition, carries the start result
  std::condition_variable startCondition;
  bool startDone = false;
  int32_t startResult = -211;
  std::mutex eventMutex;  // guards wakeStream
  platform::AudioStream* wakeStream = nullptr;
  std::vector<uint8_t> silence;
};

}  // namespace tavisk
