/*
 * Captures frames through memory-mapped driver buffers on a thread of its own and hands them
 * converted to the callback. Callers only queue reads and flushes; the thread starts streaming at
 * the first read after a format is set, waits for a buffer, converts the newest one and gives it
 * back to the driver. One mutex guards the requests and the lost flag, and streamMutex guards the
 * format, the mappings and the converter. Where both are held, streamMutex is taken first. Neither
 * is held during a callback.
 */
#include "v4l2/V4l2Reader.h"

#include <poll.h>
#include <sys/mman.h>

#include <cerrno>

namespace tavisk::platform {
namespace {

constexpr uint32_t kBufferCount = 4;
// poll does not watch the condition variable, so this slice also bounds how long a stop waits for
// a silent camera.
constexpr int kPollSliceMs = 100;  // how soon a flush or stop is seen while waiting

}  // namespace

V4l2Reader::V4l2Reader(std::shared_ptr<V4l2Device> device, std::vector<VideoMediaType> types,
                       std::shared_ptr<VideoReaderCallback> callback)
    : device(std::move(device)), types(std::move(types)), callback(std::move(callback)) {
  thread = std::thread([this] { run(); });
}

V4l2Reader::~V4l2Reader() {
  {
    std::lock_guard lock(mutex);
    quit = true;
  }
  wake.notify_all();
  // The thread reads from the mapped buffers, so it has to end before stopStreaming unmaps them.
  thread.join();
  std::lock_guard stream(streamMutex);
  stopStreaming();
}

VideoStatus V4l2Reader::nativeMediaType(uint32_t index, VideoMediaType& out) {
  return mediaTypeAt(types, index, out);
}

VideoStatus V4l2Reader::setCurrentMediaType(uint32_t index) {
  if (index >= types.size()) return kVideoNoMoreTypes;
  const VideoMediaType& type = types[index];
  std::lock_guard stream(streamMutex);
  // Drivers refuse a new format while buffers are allocated. Streaming is not resumed here; the
  // thread does that at the next read.
  stopStreaming();
  v4l2_format format{};
  format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  format.fmt.pix.width = type.width;
  format.fmt.pix.height = type.height;
  format.fmt.pix.pixelformat = type.subtype;
  format.fmt.pix.field = V4L2_FIELD_NONE;
  if (const int error = device->control(VIDIOC_S_FMT, &format)) return statusFromErrno(error);
  // VIDIOC_S_FMT may succeed with another pixel format than the one asked for, which the converter
  // for this type could not read.
  if (format.fmt.pix.pixelformat != type.subtype) return kVideoFailed;
  if (type.fpsNumerator != 0 && type.fpsDenominator != 0) {
    v4l2_streamparm parameters{};
    parameters.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // V4L2 takes the time per frame, the inverse of the rate: 30/1 frames a second becomes 1/30 s.
    parameters.parm.capture.timeperframe.numerator = type.fpsDenominator;
    parameters.parm.capture.timeperframe.denominator = type.fpsNumerator;
    device->control(VIDIOC_S_PARM, &parameters);  // a driver without frame rates keeps its own
  }
  // The driver may adjust the size too, so the values it returned are used, not those of the type.
  width = format.fmt.pix.width;
  height = format.fmt.pix.height;
  converter =
      std::make_unique<FrameConverter>(type.subtype, width, height, format.fmt.pix.bytesperline);
  // Four bytes a pixel: 640x480 takes 1228800 bytes. The cast comes first so that the product is
  // computed in size_t.
  bgra = FrameBuffer(static_cast<size_t>(width) * height * 4);
  return kVideoOk;
}

VideoStatus V4l2Reader::currentSize(uint32_t& outWidth, uint32_t& outHeight) {
  std::lock_guard stream(streamMutex);
  if (!converter) return kVideoFailed;
  outWidth = width;
  outHeight = height;
  return kVideoOk;
}

VideoStatus V4l2Reader::readSample() {
  std::lock_guard lock(mutex);
  // Once the device is lost, new reads are refused here; those already queued are answered by the
  // thread.
  if (lost) return kVideoDeviceInvalidated;
  ++pendingReads;
  wake.notify_all();
  return kVideoOk;
}

void V4l2Reader::setOrientation(int rotation, int flipMode) {
  // Turns the converter does not know are delivered upright, as the camera would copy them.
  const bool known = rotation == 0 || rotation == 90 || rotation == 180 || rotation == 270;
  // Both settings are packed into one value, so the thread never sees a new turn with an old
  // mirror. 90 with flip 3 is stored as 363, and run gets back 363 / 4 = 90 and 363 % 4 = 3.
  orientation = known ? rotation * 4 + (flipMode & 3) : 0;
}

VideoStatus V4l2Reader::flush() {
  std::lock_guard lock(mutex);
  flushRequested = true;
  wake.notify_all();
  return kVideoOk;
}

// Expects streamMutex to be held, as does stopStreaming.
VideoStatus V4l2Reader::startStreaming() {
  if (!converter) return kVideoFailed;
  v4l2_requestbuffers request{};
  request.count = kBufferCount;
  request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  request.memory = V4L2_MEMORY_MMAP;
  if (const int error = device->control(VIDIOC_REQBUFS, &request)) return statusFromErrno(error);
  // The driver writes the number of buffers it granted into request.count, which may differ from
  // kBufferCount.
  for (uint32_t index = 0; index < request.count; ++index) {
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    buffer.index = index;
    int error = device->control(VIDIOC_QUERYBUF, &buffer);
    void* start = MAP_FAILED;
    if (error == 0) {
      start = mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, device->descriptor(),
                   buffer.m.offset);
      if (start == MAP_FAILED) error = errno;
    }
    if (error == 0) {
      // Recorded before queueing, so that stopStreaming also unmaps this buffer if VIDIOC_QBUF
      // fails. The position in mappings equals the buffer index, which run relies on.
      mappings.push_back({start, buffer.length});
      error = device->control(VIDIOC_QBUF, &buffer);
    }
    if (error != 0) {
      stopStreaming();
      return statusFromErrno(error);
    }
  }
  v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  if (const int error = device->control(VIDIOC_STREAMON, &type)) {
    stopStreaming();
    return statusFromErrno(error);
  }
  streaming = true;
  return kVideoOk;
}

void V4l2Reader::stopStreaming() {
  if (streaming) {
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    device->control(VIDIOC_STREAMOFF, &type);
    streaming = false;
  }
  // Unmapping comes before the request with count 0 that frees the buffers, since a driver may
  // refuse to free mapped ones. With nothing mapped or streaming, the whole method does nothing.
  for (const Mapping& mapping : mappings) munmap(mapping.start, mapping.length);
  if (!mappings.empty()) {
    v4l2_requestbuffers release{};
    release.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    release.memory = V4L2_MEMORY_MMAP;
    device->control(VIDIOC_REQBUFS, &release);
  }
  mappings.clear();
}

// Empties the queue so that a slow consumer gets the current picture. With buffers A, B and C
// filled, A and B go straight back to the driver and C is returned; the caller must requeue it.
int V4l2Reader::dequeueNewest(v4l2_buffer& newest) {
  bool have = false;
  for (;;) {
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    const int error = device->control(VIDIOC_DQBUF, &buffer);
    if (error == EAGAIN) return have ? 0 : EAGAIN;
    if (error != 0) return error;
    if (have) device->control(VIDIOC_QBUF, &newest);
    newest = buffer;
    have = true;
  }
}

void V4l2Reader::answer(VideoStatus status, uint32_t flags, const VideoFrame* frame) {
  {
    std::lock_guard lock(mutex);
    if (pendingReads > 0) --pendingReads;
  }
  // Called after the mutex is released, so the callback can ask for the next sample at once.
  callback->onReadSample(status, flags, frame);
}

void V4l2Reader::run() {
  for (;;) {
    bool flushNow = false;
    {
      std::unique_lock lock(mutex);
      wake.wait(lock, [this] { return quit || flushRequested || pendingReads > 0; });
      if (quit) return;
      if (flushRequested) {
        flushRequested = false;
        pendingReads = 0;
        flushNow = true;
      }
    }
    if (flushNow) {
      {
        std::lock_guard stream(streamMutex);
        // A flush also ends streaming, so no frame captured before it can answer a later read.
        stopStreaming();
      }
      callback->onFlush();
      continue;
    }
    bool isLost;
    {
      std::lock_guard lock(mutex);
      isLost = lost;
    }
    if (isLost) {
      answer(kVideoDeviceInvalidated, 0, nullptr);
      continue;
    }
    // Held from here through the conversion, so a format change cannot unmap the buffer being
    // read. A change waits for at most one poll slice plus the work on one frame.
    std::unique_lock stream(streamMutex);
    if (!streaming) {
      const VideoStatus started = startStreaming();
      if (failed(started)) {
        stream.unlock();
        answer(started, 0, nullptr);
        continue;
      }
    }
    pollfd ready{device->descriptor(), POLLIN, 0};
    const int polled = poll(&ready, 1, kPollSliceMs);
    // The read stays pending and the stream lock is dropped on the way round, which lets a waiting
    // flush, stop or format change in.
    if (polled == 0 || (polled < 0 && errno == EINTR)) continue;  // look at the requests again
    v4l2_buffer buffer{};
    const int error = polled < 0 ? errno : dequeueNewest(buffer);
    if (error == EAGAIN) continue;
    if (error != 0) {
      const VideoStatus status = statusFromErrno(error);
      // Only a lost device is remembered. After other errors the next read tries again.
      if (status == kVideoDeviceInvalidated) {
        std::lock_guard lock(mutex);
        lost = true;
      }
      stream.unlock();
      answer(status, 0, nullptr);
      continue;
    }
    const auto* data = static_cast<const uint8_t*>(mappings[buffer.index].start);
    const int turn = orientation.load();
    const int rotation = turn / 4;
    const int flipMode = turn % 4;
    // A buffer the driver marked as damaged is not converted. The read is still answered with
    // kVideoOk, but with the error flag and no frame.
    const bool converted =
        (buffer.flags & V4L2_BUF_FLAG_ERROR) == 0 &&
        converter->convert(data, buffer.bytesused, bgra.data(), rotation, flipMode);
    // The pixels are in bgra by now. Queued any earlier, the buffer could be overwritten by the
    // driver during the conversion.
    device->control(VIDIOC_QBUF, &buffer);
    // The converter sets alpha and applies the turn.
    const VideoFrame frame{bgra.data(), width, height, true, rotation, flipMode};
    // Released before the callback, so that one calling currentSize can take the lock.
    stream.unlock();
    // The converted pixels stay put until this thread converts the next buffer.
    answer(kVideoOk, converted ? 0 : kStreamErrorFlag, converted ? &frame : nullptr);
  }
}

}  // namespace tavisk::platform
