#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tavisk {

struct AudioCaptureConfig {
  std::string deviceId;
  int32_t sampleRate = 48000;
  int32_t channels = 2;
  int32_t bitsPerSample = 16;
};

// 16-bit PCM capture from one endpoint on a thread of its own.
class AudioCapture {
 public:
  using DataCallback = std::function<void(const uint8_t* bytes, int32_t byteCount)>;
  using ErrorCallback = std::function<void(int32_t code)>;

  virtual ~AudioCapture() = default;
  // 0, or -1 for an invalid configuration or a missing data callback. Only while stopped.
  virtual int32_t configure(const AudioCaptureConfig& config, DataCallback data,
                            ErrorCallback error) = 0;
  // 0 (also when running already), or -211.
  virtual int32_t start() = 0;
  virtual void stop() = 0;
  virtual bool isRunning() = 0;
};

std::unique_ptr<AudioCapture> createAudioCapture();

}  // namespace tavisk
