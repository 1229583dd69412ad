#include <algorithm>

#include "alsa/AudioCaptureLayer.h"
#include "devices/audio/AudioDeviceEnumerator.h"

namespace tavisk {

void WinAudioEnumerator::refresh() {
  list.clear();
  defaultAt = -1;
  const std::shared_ptr<platform::AudioBackend> backend = platform::audioBackend();
  if (!backend) return;
  std::vector<platform::AudioEndpoint> endpoints;
  std::string defaultId;
  backend->listEndpoints(endpoints, defaultId);
  for (const platform::AudioEndpoint& endpoint : endpoints) {
    AudioDeviceInfo info;
    info.id = endpoint.id;
    info.name = endpoint.name;
    info.isDefault = !endpoint.id.empty() && endpoint.id == defaultId;
    if (endpoint.channels > 0 && endpoint.sampleRate > 0 && endpoint.bitsPerSample > 0) {
      info.channels = endpoint.channels;
      info.sampleRate = endpoint.sampleRate;
      info.bitsPerSample = endpoint.bitsPerSample;
    }
    info.channels = std::clamp(info.channels, 1, 2);  // a 6-channel array records as stereo
    if (info.isDefault) defaultAt = static_cast<int32_t>(list.size());
    list.push_back(std::move(info));
  }
}

}  // namespace tavisk
