#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavisk {

struct AudioDeviceInfo {
  std::string id;  // may be empty
  std::string name;
  int32_t channels = 2;  // 1 or 2
  int32_t sampleRate = 48000;
  int32_t bitsPerSample = 16;
  bool isDefault = false;
};

// Lists the active capture endpoints.
class AudioDeviceEnumerator {
 public:
  virtual ~AudioDeviceEnumerator() = default;
  virtual void refresh() = 0;
  virtual const std::vector<AudioDeviceInfo>& devices() = 0;
  virtual int32_t defaultIndex() = 0;  // -1 when none
};

// Over the audio capture layer (ALSA, or a test's fake).
class WinAudioEnumerator : public AudioDeviceEnumerator {
 public:
  void refresh() override;
  const std::vector<AudioDeviceInfo>& devices() override { return list; }
  int32_t defaultIndex() override { return defaultAt; }

 private:
  std::vector<AudioDeviceInfo> list;
  int32_t defaultAt = -1;
};

}  // namespace tavisk
