#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "devices/audio/AudioDeviceEnumerator.h"

namespace tavisk {

// What the audio device functions hand out: one per endpoint id for the life of the process.
// Every name it has had is kept, so a name pointer given out never dangles.
struct AudioDeviceHandle {
  std::string id;
  std::vector<std::unique_ptr<std::string>> names;
  const std::string* currentName = nullptr;
};

class AudioDeviceRegistry {
 public:
  static AudioDeviceRegistry& instance();

  int deviceCount();  // refreshes
  AudioDeviceHandle* deviceAt(int index);
  AudioDeviceHandle* defaultDevice();  // refreshes
  const char* nameOf(const void* handle);
  // False for null arguments, an unknown handle or a device no longer listed.
  bool findDeviceInfo(const void* handle, AudioDeviceInfo* out);

 private:
  AudioDeviceRegistry();
  void refresh();                                               // caller holds mutex
  AudioDeviceHandle* handleFor(const AudioDeviceInfo& device);  // caller holds mutex
  const AudioDeviceInfo* listed(const void* handle);            // caller holds mutex
  static void rename(AudioDeviceHandle& handle, const std::string& name);

  std::unique_ptr<AudioDeviceEnumerator> enumerator;
  std::vector<AudioDeviceInfo> devices;
  std::unordered_map<std::string, size_t> indexById;
  std::unordered_map<std::string, std::unique_ptr<AudioDeviceHandle>> handlesById;
  std::mutex mutex;  // guards all of the above
};

}  // namespace tavisk
