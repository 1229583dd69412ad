#pragma once

// Audio capture endpoints and 16-bit PCM capture streams. Backed by ALSA; tests install a
// scripted fake (a tone source with unplugging) with setAudioBackend.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavisk::platform {

struct AudioEndpoint {
  std::string id;    // the name the stream is opened by
  std::string name;  // for people
  // The device's own format; 0 when it could not be read.
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
};

enum class AudioWait { Ready, Timeout, Failed };

// An opened capture stream delivering interleaved signed 16-bit samples at the format asked.
class AudioStream {
 public:
  virtual ~AudioStream() = default;
  // Waits until data can be read, for at most `timeoutMs`; wake() ends the wait early.
  virtual AudioWait wait(int timeoutMs) = 0;
  // Safe from any thread.
  virtual void wake() = 0;
  // Reads what is available: frames read (0 when none), or -1 on failure. `silent` marks a
  // packet the device flagged as silence.
  virtual int readPacket(std::vector<int16_t>& samples, bool& silent) = 0;
  // False once the device was unplugged or disabled.
  virtual bool deviceActive() = 0;
  // Overruns recovered from so far (each lost what the device delivered meanwhile).
  virtual int overruns() const { return 0; }
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Active capture endpoints in system order and the default one's id (empty when none).
  virtual void listEndpoints(std::vector<AudioEndpoint>& out, std::string& defaultId) = 0;
  // Null when the device cannot be opened or refuses the format.
  virtual std::unique_ptr<AudioStream> openCapture(const std::string& id, int sampleRate,
                                                   int channels) = 0;
};

// The backend in use: ALSA unless a test installed another; null restores ALSA.
std::shared_ptr<AudioBackend> audioBackend();
void setAudioBackend(std::shared_ptr<AudioBackend> backend);

}  // namespace tavisk::platform
