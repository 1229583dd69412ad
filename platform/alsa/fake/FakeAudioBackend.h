#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "alsa/AudioCaptureLayer.h"

namespace tavisk::platform {

// Scripted endpoints whose streams play a 440 Hz tone in real time, 10 ms a packet.
class FakeAudioBackend : public AudioBackend {
 public:
  void setEndpoints(std::vector<AudioEndpoint> endpoints, std::string defaultId);
  void failOpens(bool fail);
  // Open streams stop delivering and report their device inactive.
  void unplug();
  // Open streams deliver silent packets.
  void setSilent(bool silent);
  int streamsOpen();

  void listEndpoints(std::vector<AudioEndpoint>& out, std::string& defaultId) override;
  std::unique_ptr<AudioStream> openCapture(const std::string& id, int sampleRate,
                                           int channels) override;

 private:
  friend class FakeAudioStream;
  std::mutex mutex;  // guards endpoints, defaultEndpoint and openFails
  std::vector<AudioEndpoint> endpoints;
  std::string defaultEndpoint;
  bool openFails = false;
  std::atomic<bool> unplugged{false};
  std::atomic<bool> silent{false};
  std::atomic<int> open{0};
};

}  // namespace tavisk::platform
