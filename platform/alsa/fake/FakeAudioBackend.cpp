/*
 * Stands in for the audio hardware with endpoints set by a test and streams that synthesize a tone
 * paced by the steady clock. A stream works out how many frames should exist by now, subtracts
 * those already delivered, and hands out whole packets. Streams read the backend's atomic flags
 * directly, so unplugging or silencing affects those already open.
 */
#include "alsa/fake/FakeAudioBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <thread>

namespace tavisk::platform {

class FakeAudioStream : public AudioStream {
 public:
  // The stream keeps a reference to the backend and counts itself in it until destroyed, so the
  // backend must outlive its streams.
  FakeAudioStream(FakeAudioBackend& backend, int sampleRate, int channels)
      : backend(backend),
        sampleRate(sampleRate),
        channels(channels),
        start(std::chrono::steady_clock::now()) {
    ++backend.open;
  }
  ~FakeAudioStream() override { --backend.open; }

  AudioWait wait(int timeoutMs) override {
    std::unique_lock lock(mutex);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is checked at entry, on a wake and at the deadline. Nothing notifies when
    // frames fall due, so a wait that starts without a full packet normally lasts until its
    // deadline and then reports Ready if one has accumulated.
    const bool ready = woken.wait_until(lock, until, [this] {
      return wakeRequested || (!backend.unplugged && pendingFrames() >= sampleRate / 100);
    });
    if (wakeRequested) {
      // Clearing the request makes one wake end one wait; a wake sent beforehand is kept in the
      // flag and not lost.
      wakeRequested = false;
      return AudioWait::Timeout;
    }
    return ready ? AudioWait::Ready : AudioWait::Timeout;
  }

  void wake() override {
    std::lock_guard lock(mutex);
    wakeRequested = true;
    woken.notify_all();
  }

  int readPacket(std::vector<int16_t>& samples, bool& silent) override {
    if (backend.unplugged) return -1;
    const int64_t frames = pendingFrames();
    if (frames <= 0) return 0;
    // Only the flag changes: the samples still carry the tone when the packet is marked silent.
    silent = backend.silent;
    samples.resize(static_cast<size_t>(frames) * channels);
    for (int64_t f = 0; f < frames; ++f) {
      // Time is counted from the stream's first frame, so the sine runs on without a jump between
      // packets.
      const double t = static_cast<double>(delivered + f) / sampleRate;
      const auto value = static_cast<int16_t>(std::lround(8000.0 * std::sin(2 * M_PI * 440.0 * t)));
      for (int c = 0; c < channels; ++c) samples[static_cast<size_t>(f * channels + c)] = value;
    }
    delivered += frames;
    return static_cast<int>(frames);
  }

  bool deviceActive() override { return !backend.unplugged; }

 private:
  // Frames the clock has produced but not yet read, whole 10 ms packets only.
  int64_t pendingFrames() const {
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const int64_t produced =
        std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() * sampleRate /
        1000000;
    // At 48000 Hz a packet is 480 frames. After 25 ms, 1200 frames have been produced, of which
    // 960 are pending and 240 wait for the next packet. The minimum of 1 avoids dividing by zero
    // at rates below 100.
    const int64_t packet = std::max(1, sampleRate / 100);
    return (produced - delivered) / packet * packet;
  }

  FakeAudioBackend& backend;
  const int sampleRate;
  const int channels;
  const std::chrono::steady_clock::time_point start;
  // Not covered by the mutex, so wait() and readPacket() belong on the same thread.
  int64_t delivered = 0;
  std::mutex mutex;  // guards wakeRequested
  std::condition_variable woken;
  bool wakeRequested = false;
};

void FakeAudioBackend::setEndpoints(std::vector<AudioEndpoint> list, std::string defaultId) {
  std::lock_guard lock(mutex);
  endpoints = std::move(list);
  defaultEndpoint = std::move(defaultId);
}

void FakeAudioBackend::failOpens(bool fail) {
  std::lock_guard lock(mutex);
  openFails = fail;
}

// Nothing sets the flag back: from then on the backend lists no endpoints and refuses to open
// streams.
void FakeAudioBackend::unplug() { unplugged = true; }

void FakeAudioBackend::setSilent(bool value) { silent = value; }

int FakeAudioBackend::streamsOpen() { return open; }

void FakeAudioBackend::listEndpoints(std::vector<AudioEndpoint>& out, std::string& defaultId) {
  std::lock_guard lock(mutex);
  out.clear();
  for (const AudioEndpoint& endpoint : endpoints) {
    if (!unplugged) out.push_back(endpoint);
  }
  defaultId = unplugged ? std::string() : defaultEndpoint;
}

std::unique_ptr<AudioStream> FakeAudioBackend::openCapture(const std::string& id, int sampleRate,
                                                           int channels) {
  std::lock_guard lock(mutex);
  const bool known = std::any_of(endpoints.begin(), endpoints.end(),
                                 [&id](const AudioEndpoint& e) { return e.id == id; });
  // Only an id given to setEndpoints() can be opened, as with a real device name.
  if (openFails || !known || unplugged) return nullptr;
  return std::make_unique<FakeAudioStream>(*this, sampleRate, channels);
}

}  // namespace tavisk::platform
