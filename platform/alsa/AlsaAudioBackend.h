#pragma once

#include <alsa/asoundlib.h>

#include "alsa/AudioCaptureLayer.h"

namespace tavisk::platform {

// The PCM calls a capture stream makes; tests replace them to script overruns and unplugging.
struct PcmCalls {
  snd_pcm_sframes_t (*availUpdate)(snd_pcm_t*) = snd_pcm_avail_update;
  snd_pcm_sframes_t (*readi)(snd_pcm_t*, void*, snd_pcm_uframes_t) = snd_pcm_readi;
  snd_pcm_state_t (*state)(snd_pcm_t*) = snd_pcm_state;
  int (*prepare)(snd_pcm_t*) = snd_pcm_prepare;
  int (*start)(snd_pcm_t*) = snd_pcm_start;
  int (*close)(snd_pcm_t*) = snd_pcm_close;
};

// A capture stream over an opened, started PCM; it owns the PCM and the wake event.
std::unique_ptr<AudioStream> makeAlsaStream(snd_pcm_t* pcm, int channels, int wakeFd,
                                            const PcmCalls& calls);

// Capture PCMs from ALSA's device hints; "default" is the default endpoint. Streams are opened
// through ALSA's plug layer, which converts the device's format to the one asked.
class AlsaAudioBackend : public AudioBackend {
 public:
  void listEndpoints(std::vector<AudioEndpoint>& out, std::string& defaultId) override;
  std::unique_ptr<AudioStream> openCapture(const std::string& id, int sampleRate,
                                           int channels) override;
};

}  // namespace tavisk::platform
