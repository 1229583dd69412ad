// The flow of frames and sound while a session records: callers and the capture thread only
// stamp and queue; the two workers encode; packets go to the muxer stream of their kind.

#include <cstring>

#include "core/Log.h"
#include "recorder/RecordSession.h"

namespace tavisk {
namespace {
using namespace recorder_status;
// At 30 frames per second this is one second of backlog, and for 1920x1080 BGR about 187 MB of
// pixels.
constexpr size_t kVideoQueueLimit = 30;
constexpr size_t kSpareFrameLimit = 4;

// A caller's time stamp in microseconds (0: the recorder's clock); false when it does not fit.
bool stampInMicroseconds(int64_t timestampMs, int64_t elapsed, int64_t& timestampUs) {
  // Zero means no stamp, so a caller cannot ask for time 0 explicitly.
  if (timestampMs == 0) {
    timestampUs = elapsed;
    return true;
  }
  // The builtin returns true on overflow, hence the negation. 1500 ms becomes 1500000.
  return !__builtin_mul_overflow(timestampMs, int64_t{1000}, &timestampUs);
}
}  // namespace

// Copies the frame, so the caller may reuse its image afterwards. A result of 0 does not prove
// that the frame was queued: frames pushed during a pause are ignored, and those that meet a full
// queue are counted as dropped.
int32_t RecordSession::pushVideoFrame(const tavisk_image& image, int64_t timestampMs) {
  int64_t timestampUs;
  if (image.data == nullptr || !stampInMicroseconds(timestampMs, elapsedUs(), timestampUs)) {
    return kBadArgument;
  }
  const int32_t current = currentState.load();
  if (current == 2) return 0;
  if (current != 1) return kWrongState;

  std::unique_lock lock(videoQueueMutex);
  // Tested again under the lock, as a pause or stop may have come in between. joinWorkers clears
  // videoRunning under this same mutex, so a frame accepted here is still drained.
  if (currentState.load() != 1 || !videoRunning.load()) {
    return currentState.load() == 2 ? 0 : kWrongState;
  }
  if (videoQueue.size() >= kVideoQueueLimit) {
    ++framesDropped;
    return 0;
  }
  try {
    VideoQueueItem item;
    const size_t rowBytes = static_cast<size_t>(image.width) * image.channels;
    if (!spareFrames.empty()) {
      item.pixels = std::move(spareFrames.back());
      spareFrames.pop_back();
    }
    item.pixels.resize(rowBytes * image.height);
    for (int32_t row = 0; row < image.height; ++row) {
      // Rows are packed without the padding of the source: at width 1918 in BGR a row has 5754
      // bytes, so a stride of 5760 skips 6 per row.
      std::memcpy(item.pixels.data() + row * rowBytes,
                  image.data + static_cast<ptrdiff_t>(row) * image.stride, rowBytes);
    }
    item.width = image.width;
    item.height = image.height;
    item.channels = image.channels;
    item.timestampUs = timestampUs;
    videoQueue.push_back(std::move(item));
  } catch (const std::bad_alloc&) {
    ++framesDropped;
    return 0;
  }
  lock.unlock();
  videoQueueCondition.notify_one();
  return 0;
}

void RecordSession::videoEncodeLoop() {
  for (;;) {
    VideoQueueItem item;
    {
      std::unique_lock lock(videoQueueMutex);
      videoQueueCondition.wait(lock, [&] { return !videoQueue.empty() || !videoRunning.load(); });
      // Reached with an empty queue only once videoRunning is false, so the backlog is encoded
      // before the worker ends.
      if (videoQueue.empty()) return;
      item = std::move(videoQueue.front());
      videoQueue.pop_front();
    }
    int32_t result;
    {
      // The queue mutex is free during encoding, so pushes need not wait for a slow encoder.
      std::lock_guard lock(videoEncoderMutex);
      result = videoEncoder ? videoEncoder->encode(item.pixels.data(), item.width, item.height,
                                                   item.channels, item.timestampUs)
                            : kBadArgument;
    }
    {
      std::lock_guard lock(videoQueueMutex);
      // The buffer goes back only after encode has returned, since encode reads from it.
      if (spareFrames.size() < kSpareFrameLimit) spareFrames.push_back(std::move(item.pixels));
    }
    if (result != 0) {
      // A lost frame is reported like an overload drop, and the caller learns why.
      ++framesDropped;
      lastError = kEncode;
      emitEvent(TAVISK_RECORDER_EVENT_ERROR);
    }
  }
}

void RecordSession::onCapturedAudio(const uint8_t* bytes, int32_t length) {
  if (bytes == nullptr || length <= 0 || !captureActive.load() || currentState.load() != 1) return;
  AudioQueueItem item;
  item.pcm.assign(bytes, bytes + length);
  const int64_t bytesPerSecond = static_cast<int64_t>(std::max(config.audio.sample_rate, 1)) *
                                 std::max(config.audio.bits_per_sample / 8, 1) *
                                 std::max(config.audio.channels, 1);
  // The stamp marks the beginning of the chunk, not its arrival. 3840 bytes at 192000 bytes per
  // second last 20000 us, so a chunk arriving at 1000000 gets 980000; the floor covers the very
  // first chunk.
  item.timestampUs = std::max<int64_t>(elapsedUs() - length * 1000000LL / bytesPerSecond, 0);
  {
    std::lock_guard lock(audioQueueMutex);
    // When the limit is reached the newest chunk is lost and the queued ones stay. stop logs the
    // count.
    if (captureActive.load() && queuedAudioBytes + length <= audioByteLimit) {
      queuedAudioBytes += length;
      audioQueue.push_back(std::move(item));
    } else {
      ++audioDropped;
      return;
    }
  }
  audioQueueCondition.notify_one();
}

void RecordSession::onCaptureError(int32_t code) {
  // The exchange lets one error through per start and ignores errors that arrive once stop has
  // cleared the flag.
  if (!captureEnabled.exchange(false)) return;
  captureActive = false;
  lastError = code != 0 ? code : kSound;
  {
    // Set under the queue mutex so the audio worker cannot miss it before it sleeps. The worker
    // raises the event, not the capture thread.
    std::lock_guard lock(audioQueueMutex);
    captureErrorPending = true;
  }
  audioQueueCondition.notify_all();
}

void RecordSession::audioEncodeLoop() {
  for (;;) {
    AudioQueueItem item;
    {
      std::unique_lock lock(audioQueueMutex);
      audioQueueCondition.wait(lock, [&] {
        return !audioQueue.empty() || captureErrorPending.load() || !audioRunning.load();
      });
      if (captureErrorPending.exchange(false)) {
        // emitEvent calls user code or takes other locks, so the queue is released first. The
        // error goes ahead of sound still queued, which the next rounds encode.
        lock.unlock();
        emitEvent(TAVISK_RECORDER_EVENT_ERROR);
        continue;
      }
      if (audioQueue.empty()) return;
      item = std::move(audioQueue.front());
      audioQueue.pop_front();
      queuedAudioBytes -= static_cast<int64_t>(item.pcm.size());
    }
    int32_t result;
    {
      std::lock_guard lock(audioEncoderMutex);
      result = audioEncoder->encode(item.pcm.data(), static_cast<int32_t>(item.pcm.size()),
                                    item.timestampUs);
    }
    if (result != 0) {
      lastError = kEncode;
      emitEvent(TAVISK_RECORDER_EVENT_ERROR);
    }
  }
}

// Encodes on the caller's thread without the queue. Unlike video, sound pushed during a pause is
// refused with kWrongState.
int32_t RecordSession::pushAudio(const uint8_t* pcm, int32_t bytes, int64_t timestampMs) {
  if (pcm == nullptr || bytes <= 0 || !audioEncoder || capture) return kBadArgument;
  std::lock_guard lock(audioEncoderMutex);
  // Tested with the encoder mutex held: stop sets state 3 before it flushes under that mutex, so
  // no sound is encoded after the flush.
  if (currentState.load() != 1) return kWrongState;
  if (!audioEncoder) return kBadArgument;
  int64_t timestampUs;
  if (!stampInMicroseconds(timestampMs, elapsedUs(), timestampUs)) return kBadArgument;
  return audioEncoder->encode(pcm, bytes, timestampUs);
}

void RecordSession::writePacket(const EncodedPacket& packet) {
  const int32_t index = packet.is_video ? videoStreamIndex : audioStreamIndex;
  if (index < 0) return;
  int32_t result;
  {
    std::lock_guard lock(muxerMutex);
    if (!muxer) return;
    result = muxer->writePacket(packet, index);
  }
  // Handled after muxerMutex is released, because emitEvent takes it again through getStats.
  if (result != 0) {
    lastError = kPacketWrite;
    emitEvent(TAVISK_RECORDER_EVENT_ERROR);
  } else if (packet.is_video) {
    // Counts video packets the muxer accepted, not frames pushed.
    ++framesWritten;
  }
}

void RecordSession::clearQueues() {
  {
    std::lock_guard lock(videoQueueMutex);
    videoQueue.clear();
    spareFrames.clear();
  }
  std::lock_guard lock(audioQueueMutex);
  audioQueue.clear();
  queuedAudioBytes = 0;
}

}  // namespace tavisk
