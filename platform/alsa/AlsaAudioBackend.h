#pragma once

#include "alsa/AudioCaptureLayer.h"

namespace tavisk::platform {

// Capture PCMs from ALSA's device hints; "default" is the default endpoint. Streams are opened
// through ALSA's plug layer, which converts the device's format to the one asked.
class AlsaAudioBackend : public AudioBackend {
 public:
  void listEndpoints(std::vector<AudioEndpoint>& out, std::string& defaultId) override;
  std::unique_ptr<AudioStream> openCapture(const std::string& id, int sampleRate,
                                           int channels) override;
};

}  // namespace tavisk::platform
