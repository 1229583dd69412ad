/*
 * Lists ALSA's capture devices and opens them as streams of interleaved 16-bit samples. A reader
 * alternates wait(), which polls ALSA's descriptors together with an eventfd, and readPacket(),
 * which takes whatever has arrived without blocking. Both pass overruns to recoverOverrun(), which
 * restarts the PCM so that the reader merely sees a moment without data. The backend in use is a
 * process-wide shared pointer behind a mutex, created on first request.
 */
#include "alsa/AlsaAudioBackend.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstring>
#include <mutex>

namespace tavisk::platform {
namespace {

// The buffering asked of ALSA: 100 ms, which is 4800 frames at 48000 Hz.
constexpr unsigned kLatencyMicroseconds = 100000;

// ALSA returns an allocated string that the caller must free; a missing hint becomes an empty
// string.
std::string hint(void* entry, const char* key) {
  char* value = snd_device_name_get_hint(entry, key);
  if (value == nullptr) return {};
  std::string text = value;
  std::free(value);
  return text;
}

// The device's own format, read from an opened PCM's configuration space.
void readFormat(AudioEndpoint& endpoint) {
  snd_pcm_t* pcm = nullptr;
  // A device that cannot be opened stays in the list with its format fields at 0. Opening without
  // blocking keeps a busy device from holding up the listing.
  if (snd_pcm_open(&pcm, endpoint.id.c_str(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK) < 0) {
    return;
  }
  snd_pcm_hw_params_t* params;
  snd_pcm_hw_params_alloca(&params);
  if (snd_pcm_hw_params_any(pcm, params) >= 0) {
    unsigned channels = 0;
    // The rate goes in as a wish and comes back as the nearest one supported: a device fixed at
    // 44100 Hz reports 44100.
    unsigned rate = 48000;
    int direction = 0;
    if (snd_pcm_hw_params_get_channels_max(params, &channels) >= 0) {
      endpoint.channels = static_cast<int>(channels);
    }
    if (snd_pcm_hw_params_set_rate_near(pcm, params, &rate, &direction) >= 0) {
      endpoint.sampleRate = static_cast<int>(rate);
    }
    endpoint.bitsPerSample = 16;
  }
  snd_pcm_close(pcm);
}

class AlsaStream : public AudioStream {
 public:
  AlsaStream(snd_pcm_t* pcm, int channels, int wakeFd, const PcmCalls& calls)
      : pcm(pcm), channels(channels), wakeFd(wakeFd), calls(calls) {}
  ~AlsaStream() override {
    calls.close(pcm);
    close(wakeFd);
  }

  AudioWait wait(int timeoutMs) override {
    const int count = snd_pcm_poll_descriptors_count(pcm);
    if (count <= 0) return AudioWait::Failed;
    // The extra last slot is for the wake event: with one ALSA descriptor, slot 0 is ALSA's and
    // slot 1 is wakeFd.
    std::vector<pollfd> fds(static_cast<size_t>(count) + 1);
    if (snd_pcm_poll_descriptors(pcm, fds.data(), static_cast<unsigned>(count)) < 0) {
      return AudioWait::Failed;
    }
    fds[count] = {wakeFd, POLLIN, 0};
    const int polled = poll(fds.data(), fds.size(), timeoutMs);
    // A signal is no device failure, so an interrupted poll counts as a timeout and the caller can
    // wait again.
    if (polled < 0) return errno == EINTR ? AudioWait::Timeout : AudioWait::Failed;
    if (polled == 0) return AudioWait::Timeout;
    // A wake takes precedence over audio that is ready too; the audio stays in the PCM for the
    // next call. The read resets the event's counter, so several wakes before it end only one
    // wait.
    if ((fds[count].revents & POLLIN) != 0) {
      uint64_t drained;
      [[maybe_unused]] const ssize_t got = read(wakeFd, &drained, sizeof drained);
      return AudioWait::Timeout;
    }
    unsigned short events = 0;
    // ALSA must translate the raw poll results, since a plugin's descriptors need not signal
    // capture data as POLLIN.
    if (snd_pcm_poll_descriptors_revents(pcm, fds.data(), static_cast<unsigned>(count), &events) <
        0) {
      return AudioWait::Failed;
    }
    if ((events & POLLNVAL) != 0) return AudioWait::Failed;
    if ((events & POLLERR) != 0) return recoverOverrun() ? AudioWait::Timeout : AudioWait::Failed;
    return (events & POLLIN) != 0 ? AudioWait::Ready : AudioWait::Timeout;
  }

  // The event keeps its count, so a wake sent before wait() begins still ends that wait.
  void wake() override {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wakeFd, &one, sizeof one);
  }

  // Counts are in frames, while the vector holds samples: 480 stereo frames need 960 elements.
  // Callers must go by the return value, because the vector may already have been resized when 0
  // or -1 is returned.
  int readPacket(std::vector<int16_t>& samples, bool& silent) override {
    silent = false;
    const snd_pcm_sframes_t available = calls.availUpdate(pcm);
    if (available == -EPIPE) return recoverOverrun() ? 0 : -1;
    if (available < 0) return -1;
    if (available == 0) return 0;
    samples.resize(static_cast<size_t>(available) * channels);
    const snd_pcm_sframes_t got = calls.readi(pcm, samples.data(), available);
    if (got == -EAGAIN) return 0;
    if (got == -EPIPE) return recoverOverrun() ? 0 : -1;
    if (got < 0) return -1;
    samples.resize(static_cast<size_t>(got) * channels);
    return static_cast<int>(got);
  }

  bool deviceActive() override { return calls.state(pcm) != SND_PCM_STATE_DISCONNECTED; }

  int overruns() const override { return overrunCount; }

 private:
  // An overrun loses the period the reader was late for; the capture goes on from a freshly
  // prepared stream. Only a stream that is no longer in overrun (unplugged) ends it.
  bool recoverOverrun() {
    if (calls.state(pcm) != SND_PCM_STATE_XRUN) return false;
    // Preparing leaves the PCM stopped, so it must be started again or no data would arrive for
    // wait() to report.
    if (calls.prepare(pcm) < 0 || calls.start(pcm) < 0) return false;
    ++overrunCount;
    return true;
  }

  snd_pcm_t* pcm;
  int channels;
  int wakeFd;
  PcmCalls calls;
  int overrunCount = 0;
};

}  // namespace

void AlsaAudioBackend::listEndpoints(std::vector<AudioEndpoint>& out, std::string& defaultId) {
  out.clear();
  defaultId.clear();
  void** hints = nullptr;
  if (snd_device_name_hint(-1, "pcm", &hints) < 0) return;
  for (void** entry = hints; *entry != nullptr; ++entry) {
    const std::string io = hint(*entry, "IOID");
    // ALSA gives no IOID for a device that works in both directions, so an empty value is kept as
    // a capture device.
    if (!io.empty() && io != "Input") continue;
    AudioEndpoint endpoint;
    endpoint.id = hint(*entry, "NAME");
    if (endpoint.id.empty() || endpoint.id == "null") continue;
    endpoint.name = hint(*entry, "DESC");
    for (char& c : endpoint.name) {
      if (c == '\n') c = ' ';
    }
    readFormat(endpoint);
    // The id has to be copied before the endpoint is moved into the list.
    if (endpoint.id == "default") defaultId = endpoint.id;
    out.push_back(std::move(endpoint));
  }
  snd_device_name_free_hint(hints);
}

std::unique_ptr<AudioStream> AlsaAudioBackend::openCapture(const std::string& id, int sampleRate,
                                                           int channels) {
  snd_pcm_t* pcm = nullptr;
  // Non-blocking mode makes a read without data return -EAGAIN instead of stalling; waiting is
  // left to AlsaStream::wait().
  if (snd_pcm_open(&pcm, id.c_str(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK) < 0) {
    return nullptr;
  }
  // The 1 permits ALSA to resample. The explicit start is needed because the reader polls before
  // its first read.
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                         static_cast<unsigned>(channels), static_cast<unsigned>(sampleRate), 1,
                         kLatencyMicroseconds) < 0 ||
      snd_pcm_start(pcm) < 0) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  const int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd < 0) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  // From here the stream owns both handles; until this point each failure path must close the PCM
  // itself.
  return makeAlsaStream(pcm, channels, wakeFd, PcmCalls{});
}

std::unique_ptr<AudioStream> makeAlsaStream(snd_pcm_t* pcm, int channels, int wakeFd,
                                            const PcmCalls& calls) {
  return std::make_unique<AlsaStream>(pcm, channels, wakeFd, calls);
}

namespace {

std::mutex audioBackendMutex;  // guards installedAudioBackend
std::shared_ptr<AudioBackend> installedAudioBackend;

}  // namespace

// Callers share ownership, so a backend replaced by setAudioBackend() lives on until its last user
// lets go.
std::shared_ptr<AudioBackend> audioBackend() {
  std::lock_guard lock(audioBackendMutex);
  if (!installedAudioBackend) installedAudioBackend = std::make_shared<AlsaAudioBackend>();
  return installedAudioBackend;
}

void setAudioBackend(std::shared_ptr<AudioBackend> backend) {
  std::lock_guard lock(audioBackendMutex);
  installedAudioBackend = std::move(backend);
}

}  // namespace tavisk::platform
