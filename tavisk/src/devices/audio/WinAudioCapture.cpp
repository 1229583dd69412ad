#include "devices/audio/WinAudioCapture.h"

#include <chrono>
#include <cstring>

namespace tavisk {
namespace {

constexpr int kWaitMs = 100;
constexpr int kTimeoutsPerStateCheck = 5;
constexpr auto kDataTimeout = std::chrono::seconds(5);
constexpr int32_t kCaptureFailed = -211;

}  // namespace

std::unique_ptr<AudioCapture> createAudioCapture() { return std::make_unique<WinAudioCapture>(); }

WinAudioCapture::~WinAudioCapture() { stop(); }

int32_t WinAudioCapture::configure(const AudioCaptureConfig& next, DataCallback data,
                                   ErrorCallback error) {
  if (next.deviceId.empty() || next.sampleRate < 1 || (next.channels != 1 && next.channels != 2) ||
      next.bitsPerSample != 16 || !data) {
    return -1;
  }
  config = next;
  dataCallback = std::move(data);
  errorCallback = std::move(error);
  return 0;
}

bool WinAudioCapture::joinCaptureThread(std::unique_lock<std::mutex>& lock) {
  if (std::this_thread::get_id() == captureThreadId && thread.joinable()) return false;
  joinCondition.wait(lock, [this] { return !joining; });
  if (!thread.joinable()) return true;
  std::thread ending = std::move(thread);
  joining = true;
  lock.unlock();
  ending.join();
  lock.lock();
  joining = false;
  joinCondition.notify_all();
  return true;
}

void WinAudioCapture::wakeThread() {
  std::lock_guard lock(eventMutex);
  if (wakeStream != nullptr) wakeStream->wake();
}

int32_t WinAudioCapture::start() {
  std::unique_lock control(controlMutex);
  {
    std::lock_guard lock(startMutex);
    if (running) return 0;
    if (!dataCallback) return kCaptureFailed;
  }
  if (!joinCaptureThread(control)) return kCaptureFailed;
  {
    std::lock_guard lock(startMutex);
    startDone = false;
    startResult = kCaptureFailed;
    errorReported = false;
    running = true;
  }
  try {
    thread = std::thread([this] { captureThread(); });
  } catch (const std::system_error&) {
    running = false;
    return kCaptureFailed;
  }
  captureThreadId = thread.get_id();
  int32_t result;
  {
    std::unique_lock lock(startMutex);
    startCondition.wait(lock, [this] { return startDone; });
    result = startResult;
  }
  if (result == 0) return 0;
  running = false;
  wakeThread();
  joinCaptureThread(control);
  return result;
}

void WinAudioCapture::stop() {
  std::unique_lock control(controlMutex);
  running = false;
  wakeThread();
  joinCaptureThread(control);
}

bool WinAudioCapture::drain(platform::AudioStream& stream, std::vector<int16_t>& samples) {
  while (running) {
    bool silent = false;
    const int frames = stream.readPacket(samples, silent);
    if (frames < 0) return false;
    if (frames == 0) return true;
    const int32_t bytes = frames * config.channels * 2;
    try {
      if (silent) {
        if (silence.size() < static_cast<size_t>(bytes)) silence.resize(static_cast<size_t>(bytes));
        std::memset(silence.data(), 0, static_cast<size_t>(bytes));
        dataCallback(silence.data(), bytes);
      } else {
        dataCallback(reinterpret_cast<const uint8_t*>(samples.data()), bytes);
      }
    } catch (...) {
      return false;
    }
  }
  return true;
}

void WinAudioCapture::captureThread() {
  const std::shared_ptr<platform::AudioBackend> backend = platform::audioBackend();
  std::unique_ptr<platform::AudioStream> stream =
      backend ? backend->openCapture(config.deviceId, config.sampleRate, config.channels) : nullptr;
  if (!stream) {
    {
      std::lock_guard lock(startMutex);
      startResult = kCaptureFailed;
      startDone = true;
    }
    startCondition.notify_all();
    running = false;
    return;
  }
  {
    std::lock_guard lock(eventMutex);
    wakeStream = stream.get();
  }
  {
    std::lock_guard lock(startMutex);
    startResult = 0;
    startDone = true;
  }
  startCondition.notify_all();

  std::vector<int16_t> samples;
  auto lastData = std::chrono::steady_clock::now();
  int timeouts = 0;
  bool failed = false;
  while (running) {
    const platform::AudioWait result = stream->wait(kWaitMs);
    if (!running) break;
    bool ok = true;
    if (result == platform::AudioWait::Ready) {
      ok = drain(*stream, samples);
      timeouts = 0;
      if (ok) lastData = std::chrono::steady_clock::now();
    } else if (result == platform::AudioWait::Timeout) {
      // Every 500 ms of silence: is the microphone still there?
      if (++timeouts % kTimeoutsPerStateCheck == 0) {
        ok = stream->deviceActive() && drain(*stream, samples);
      }
    } else {
      ok = false;
    }
    if (ok && std::chrono::steady_clock::now() - lastData >= kDataTimeout) ok = false;
    if (!ok) {
      failed = running.exchange(false);
      break;
    }
  }
  {
    std::lock_guard lock(eventMutex);
    if (wakeStream == stream.get()) wakeStream = nullptr;
  }
  stream.reset();
  running = false;
  if (failed && !errorReported.exchange(true) && errorCallback) {
    try {
      errorCallback(kCaptureFailed);
    } catch (...) {
      // The application's error callback must not end the capture thread abnormally.
    }
  }
}

}  // namespace tavisk
