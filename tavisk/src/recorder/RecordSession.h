#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/Image.h"
#include "devices/audio/AudioCapture.h"
#include "recorder/AudioEncoder.h"
#include "recorder/MediaMuxer.h"
#include "recorder/VideoEncoder.h"
#include "tavisk/tavisk_recorder.h"

namespace tavisk {

// One recording behind a recorder handle: encoders, muxer, optional capture, two workers that
// drain bounded queues, and an event thread that delivers events to the caller's callback.
class RecordSession {
 public:
  RecordSession() = default;
  ~RecordSession();
  RecordSession(const RecordSession&) = delete;
  RecordSession& operator=(const RecordSession&) = delete;

  int32_t init(const tavisk_recorder_config& config);
  int32_t start();
  int32_t stop();
  int32_t pause();
  int32_t resume();
  void release();

  // `image` is BGR or BGRA (normalised by the caller).
  int32_t pushVideoFrame(const tavisk_image& image, int64_t timestampMs);
  int32_t pushAudio(const uint8_t* pcm, int32_t bytes, int64_t timestampMs);

  void getStats(tavisk_recorder_stats& out);
  int64_t getDuration() const;
  int32_t state() const { return currentState.load(); }
  // False without a video encoder.
  bool getVideoSize(int32_t& width, int32_t& height);
  void setCallback(tavisk_recorder_callback callback, void* userData);

  void emitEvent(int32_t kind);
  void shutdownEventDispatcher();

 private:
  struct VideoQueueItem {
    std::vector<uint8_t> pixels;
    int32_t width = 0;
    int32_t height = 0;
    int32_t channels = 0;
    int64_t timestampUs = 0;
  };
  struct AudioQueueItem {
    std::vector<uint8_t> pcm;
    int64_t timestampUs = 0;
  };
  struct StopOperation {
    std::mutex mutex;  // guards done and result
    std::condition_variable condition;
    bool done = false;
    int32_t result = 0;
  };
  struct EventRecord {
    int32_t kind = 0;
    tavisk_recorder_callback callback = nullptr;
    void* userData = nullptr;
    tavisk_recorder_stats stats{};
    int64_t sequence = 0;
  };
  // Shared with the event thread, so a detached thread can still finish with it.
  struct EventDispatcherState {
    std::mutex mutex;  // guards everything below
    std::condition_variable condition;
    std::deque<EventRecord> pending;
    bool running = true;
    int64_t lastIssued = 0;
    int64_t lastDelivered = 0;
    std::thread::id eventThread;
  };

  int64_t elapsedUs() const;
  int64_t durationAt(int64_t nowNs) const;
  void releaseLocked();  // caller holds stateMutex
  void clearQueues();
  bool createEventDispatcher();
  static void dispatchLoop(std::shared_ptr<EventDispatcherState> state);
  static void invokeCallback(const EventRecord& record);
  int32_t startWorkers();  // 0, or -212 after cleaning up
  void joinWorkers();

  void videoEncodeLoop();
  void audioEncodeLoop();
  void onCapturedAudio(const uint8_t* bytes, int32_t length);
  void onCaptureError(int32_t code);
  void writePacket(const EncodedPacket& packet);

  tavisk_recorder_config config{};
  std::string outputPath;
  std::unique_ptr<VideoEncoder> videoEncoder;
  std::unique_ptr<AudioEncoder> audioEncoder;
  std::unique_ptr<MediaMuxer> muxer;
  std::unique_ptr<AudioCapture> capture;
  bool audioFailed = false;
  int32_t videoStreamIndex = -1;
  int32_t audioStreamIndex = -1;
  bool finishedOnce = false;  // a completed stop finished the file: no second start

  std::atomic<int32_t> currentState{0};
  std::atomic<int32_t> lastError{0};
  std::atomic<int64_t> startNs{0};
  std::atomic<int64_t> pauseStartNs{0};
  std::atomic<int64_t> pausedTotalMs{0};
  std::atomic<int32_t> framesWritten{0};
  std::atomic<int32_t> framesDropped{0};
  std::atomic<int32_t> audioDropped{0};

  std::mutex callbackMutex;  // guards callback and callbackUserData
  tavisk_recorder_callback callback = nullptr;
  void* callbackUserData = nullptr;
  std::mutex dispatcherMutex;  // guards dispatcher and eventThread
  std::shared_ptr<EventDispatcherState> dispatcher;
  std::thread eventThread;
  std::shared_ptr<StopOperation> stopOperation;  // guarded by stateMutex

  std::mutex videoQueueMutex;  // guards videoQueue and spareFrames; with videoQueueCondition
  std::condition_variable videoQueueCondition;
  std::deque<VideoQueueItem> videoQueue;
  // Buffers of encoded frames, reused by the next pushes: a fresh frame-sized allocation costs
  // the caller more page faults than the copy itself.
  std::vector<std::vector<uint8_t>> spareFrames;
  std::atomic<bool> videoRunning{false};
  std::thread videoWorker;

  std::mutex audioQueueMutex;  // guards audioQueue, queuedAudioBytes; with audioQueueCondition
  std::condition_variable audioQueueCondition;
  std::deque<AudioQueueItem> audioQueue;
  int64_t queuedAudioBytes = 0;
  int64_t audioByteLimit = 0;
  std::atomic<bool> audioRunning{false};
  std::thread audioWorker;

  std::atomic<bool> captureEnabled{false};
  std::atomic<bool> captureActive{false};
  std::atomic<bool> captureErrorPending{false};

  std::mutex statsMutex;  // serialises statistics snapshots
  std::mutex stateMutex;  // serialises init, start, pause, resume, stop's entry and release
  std::mutex videoEncoderMutex;
  std::mutex audioEncoderMutex;
  std::mutex muxerMutex;
};

}  // namespace tavisk
