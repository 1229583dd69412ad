#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "v4l2/FrameBuffer.h"
#include "v4l2/FrameConverter.h"
#include "v4l2/V4l2Device.h"
#include "v4l2/VideoCapture.h"

namespace tavisk::platform {

// mmap streaming on a thread of its own: each read request is answered with the newest
// captured buffer, converted to BGRA. Streaming starts with the first request after a format
// was set and stops at a flush, so a stopped preview releases the sensor.
class V4l2Reader : public VideoReader {
 public:
  V4l2Reader(std::shared_ptr<V4l2Device> device, std::vector<VideoMediaType> types,
             std::shared_ptr<VideoReaderCallback> callback);
  ~V4l2Reader() override;

  VideoStatus nativeMediaType(uint32_t index, VideoMediaType& out) override;
  VideoStatus setCurrentMediaType(uint32_t index) override;
  VideoStatus currentSize(uint32_t& width, uint32_t& height) override;
  VideoStatus readSample() override;
  void setOrientation(int rotation, int flipMode) override;
  VideoStatus flush() override;

 private:
  struct Mapping {
    void* start = nullptr;
    size_t length = 0;
  };

  void run();
  VideoStatus startStreaming();
  void stopStreaming();
  // Dequeues the newest filled buffer (requeueing older ones); errno, or EAGAIN when none.
  int dequeueNewest(v4l2_buffer& buffer);
  void answer(VideoStatus status, uint32_t flags, const VideoFrame* frame);

  std::shared_ptr<V4l2Device> device;
  const std::vector<VideoMediaType> types;
  std::shared_ptr<VideoReaderCallback> callback;

  std::mutex mutex;  // guards the request state below
  std::condition_variable wake;
  int pendingReads = 0;
  bool flushRequested = false;
  bool quit = false;
  bool lost = false;
  // The wanted turn, rotation * 4 + mirror bits, read once per converted frame.
  std::atomic<int> orientation{0};

  // Used on the reader thread, and by setCurrentMediaType while no request is pending.
  std::mutex streamMutex;
  bool streaming = false;
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<Mapping> mappings;
  std::unique_ptr<FrameConverter> converter;
  FrameBuffer bgra;
  std::thread thread;
};

}  // namespace tavisk::platform
