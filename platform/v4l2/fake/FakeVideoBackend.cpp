/*
 * Plays scripted cameras behind the capture interfaces, producing drawn frames, errors and stalls
 * on demand. The backend keeps the camera list and opens a source by link; the source hands out
 * the camera's controls and creates readers. All of them share one FakeCamera, so a setting
 * changed on it reaches readers that are already open, and its counts run on across readers. A
 * read request is queued to the reader's thread, which answers it through the callback. Camera
 * state is guarded by the camera's mutex, requests and orientation by the worker's, and callbacks
 * and the flush hook run with neither held.
 */
#include "v4l2/fake/FakeVideoBackend.h"

#include <algorithm>

#include "v4l2/OrientationTransform.h"
#include "v4l2/ReaderThread.h"

namespace tavisk::platform {

FakeCamera::FakeCamera(std::string link, std::string name, std::vector<VideoMediaType> types)
    : link(std::move(link)), name(std::move(name)), types(std::move(types)) {}

void FakeCamera::setStalled(bool value) {
  std::lock_guard lock(mutex);
  stalled = value;
}

void FakeCamera::failReads(int count, VideoStatus status) {
  std::lock_guard lock(mutex);
  // Replaces what is left of an earlier count instead of adding to it: after 1 of 5 refusals is
  // used up, failReads(3, ...) leaves 3 to go, and a count of 0 ends them.
  readFailures = count;
  readFailure = status;
}

void FakeCamera::failSamples(int count, VideoStatus status) {
  std::lock_guard lock(mutex);
  sampleFailures = count;
  sampleFailure = status;
}

void FakeCamera::setFrameInterval(std::chrono::milliseconds interval) {
  std::lock_guard lock(mutex);
  frameInterval = interval;
}

void FakeCamera::failOpens(bool fail) {
  std::lock_guard lock(mutex);
  openFails = fail;
}

void FakeCamera::setReaderTurns(bool turns) {
  std::lock_guard lock(mutex);
  readerTurns = turns;
}

void FakeCamera::setFlushHook(std::function<void()> hook) {
  std::lock_guard lock(mutex);
  flushHook = std::move(hook);
}

void FakeCamera::unplug() {
  std::lock_guard lock(mutex);
  isUnplugged = true;
}

bool FakeCamera::unplugged() {
  std::lock_guard lock(mutex);
  return isUnplugged;
}

void FakeCamera::setControl(ControlGroup group, long property, const FakeControl& control) {
  std::lock_guard lock(mutex);
  controls[{static_cast<int>(group), property}] = control;
}

FakeControl FakeCamera::control(ControlGroup group, long property) {
  std::lock_guard lock(mutex);
  return controls[{static_cast<int>(group), property}];
}

int FakeCamera::opens() {
  std::lock_guard lock(mutex);
  return openCount;
}

int FakeCamera::flushes() {
  std::lock_guard lock(mutex);
  return flushCount;
}

int FakeCamera::framesDelivered() {
  std::lock_guard lock(mutex);
  return delivered;
}

VideoMediaType FakeCamera::currentType() {
  std::lock_guard lock(mutex);
  return current;
}

// Answers read requests on a thread of its own, one frame interval apart.
class FakeReader : public VideoReader {
 public:
  FakeReader(std::shared_ptr<FakeCamera> camera, std::shared_ptr<VideoReaderCallback> callback)
      : camera(std::move(camera)), callback(std::move(callback)) {
    // Started in the body, when every member that run() uses has been initialized.
    worker.start([this] { run(); });
  }

  // run() uses the other members, so the worker is stopped before any of them is destroyed.
  ~FakeReader() override { worker.stop(); }

  VideoStatus nativeMediaType(uint32_t index, VideoMediaType& out) override {
    // The camera's types are const, so they are read without its mutex.
    return mediaTypeAt(camera->types, index, out);
  }

  VideoStatus setCurrentMediaType(uint32_t index) override {
    if (index >= camera->types.size()) return kVideoNoMoreTypes;
    std::lock_guard lock(camera->mutex);
    camera->current = camera->types[index];
    return kVideoOk;
  }

  VideoStatus currentSize(uint32_t& width, uint32_t& height) override {
    std::lock_guard lock(camera->mutex);
    width = camera->current.width;
    height = camera->current.height;
    return width != 0 ? kVideoOk : kVideoFailed;
  }

  VideoStatus readSample() override {
    {
      std::lock_guard lock(camera->mutex);
      // A refusal here is returned to the caller at once and queues nothing, so no callback
      // follows it. Failures set by failSamples arrive later, through onReadSample.
      if (camera->readFailures > 0) {
        --camera->readFailures;
        return camera->readFailure;
      }
    }
    worker.request();
    return kVideoOk;
  }

  void setOrientation(int rotation, int flipMode) override {
    std::lock_guard lock(worker.mutex);
    wantedRotation = rotation;
    wantedFlip = flipMode;
  }

  VideoStatus flush() override {
    std::function<void()> hook;
    {
      std::lock_guard cameraLock(camera->mutex);
      // Copied and then called with the mutex released, so that the hook may itself call
      // FakeCamera methods, which lock the same non-recursive mutex.
      hook = camera->flushHook;
    }
    if (hook) hook();
    worker.requestFlush();
    return kVideoOk;
  }

 private:
  void run() {
    std::vector<uint8_t> pixels;
    uint32_t patternWidth = 0;
    uint32_t patternHeight = 0;
    for (;;) {
      std::chrono::milliseconds interval;
      {
        std::lock_guard lock(camera->mutex);
        interval = camera->frameInterval;
      }
      {
        std::unique_lock lock(worker.mutex);
        // The predicate leaves out pending requests on purpose of pacing: a new request does not
        // cut the wait short, so with an interval of 2 ms three queued requests are answered at
        // least 2 ms apart. Only quitting or a flush ends the wait early.
        worker.wake.wait_for(lock, interval,
                             [this] { return worker.quit || worker.flushRequested; });
        if (worker.quit) return;
        if (worker.flushRequested) {
          worker.flushRequested = false;
          // Requests queued before this point are dropped without an onReadSample; onFlush is the
          // only answer they get.
          worker.pending = 0;
          // Released before the camera's mutex is taken and the callback runs, so the two mutexes
          // are never nested here and the callback can request the next read.
          lock.unlock();
          {
            std::lock_guard cameraLock(camera->mutex);
            ++camera->flushCount;
          }
          callback->onFlush();
          continue;
        }
        if (worker.pending == 0) continue;
      }
      VideoStatus status = kVideoOk;
      VideoMediaType type;
      int number;
      bool turns;
      {
        std::lock_guard lock(camera->mutex);
        // The request stays pending, so it is answered once the stall is lifted. Unplugging
        // overrides a stall, so waiting requests then get their error.
        if (camera->stalled && !camera->isUnplugged) continue;
        if (camera->isUnplugged) {
          status = kVideoDeviceInvalidated;
        } else if (camera->sampleFailures > 0) {
          --camera->sampleFailures;
          status = camera->sampleFailure;
        }
        type = camera->current;
        turns = camera->readerTurns;
        // Taken before the increment, so the camera's first frame is number 0. Answers with an
        // error status do not advance the number.
        number = camera->delivered;
        if (status == kVideoOk) ++camera->delivered;
      }
      int rotation;
      int flipMode;
      {
        std::lock_guard lock(worker.mutex);
        // The request is used up only now, past the stall check. The orientation is read at the
        // same moment, so a change also applies to requests queued before it.
        --worker.pending;
        rotation = wantedRotation;
        flipMode = wantedFlip;
      }
      if (status != kVideoOk || type.width == 0) {
        callback->onReadSample(status != kVideoOk ? status : kVideoFailed, 0, nullptr);
        continue;
      }
      if (type.width != patternWidth || type.height != patternHeight) {
        // Drawn once per size; frames differ only in their first pixel.
        pixels.resize(size_t{type.width} * type.height * 4);
        for (uint32_t y = 0; y < type.height; ++y) {
          uint8_t* row = pixels.data() + size_t{y} * type.width * 4;
          for (uint32_t x = 0; x < type.width; ++x) {
            // The coordinates are kept modulo 256: x = 300 is stored as 44.
            row[x * 4] = static_cast<uint8_t>(x);
            row[x * 4 + 1] = static_cast<uint8_t>(y);
            row[x * 4 + 2] = 0;
            row[x * 4 + 3] = 0;
          }
        }
        patternWidth = type.width;
        patternHeight = type.height;
      }
      // Byte 2 is the R of pixel (0, 0), also modulo 256: frame 258 stores 2. It is written before
      // any turn, so in a turned frame the number moves with that pixel.
      pixels[2] = static_cast<uint8_t>(number);
      if (turns && !leavesFrameUpright(rotation, flipMode)) {
        // A turn only rearranges pixels, so the byte count stays the same even when the sides
        // swap.
        turned.resize(pixels.size());
        orientFrame(pixels.data(), static_cast<int>(type.width), static_cast<int>(type.height),
                    rotation, flipMode, turned.data());
        const VideoFrame frame{turned.data(), type.width, type.height, true, rotation, flipMode};
        callback->onReadSample(kVideoOk, 0, &frame);
        continue;
      }
      const VideoFrame frame{pixels.data(), type.width, type.height};
      // The frame and its pixels belong to this thread and are reused for the next answer, so a
      // callback must copy whatever it keeps after returning.
      callback->onReadSample(kVideoOk, 0, &frame);
    }
  }

  std::shared_ptr<FakeCamera> camera;
  std::shared_ptr<VideoReaderCallback> callback;
  int wantedRotation = 0;  // guarded by worker.mutex, with wantedFlip
  int wantedFlip = 0;
  std::vector<uint8_t> turned;  // used on the reader thread only
  ReaderThread worker;
};

class FakeControls : public CameraControls {
 public:
  explicit FakeControls(std::shared_ptr<FakeCamera> camera) : camera(std::move(camera)) {}

  bool hasGroup(ControlGroup group) override {
    std::lock_guard lock(camera->mutex);
    return std::any_of(camera->controls.begin(), camera->controls.end(),
                       [group](const auto& entry) { return entry.first.first == int(group); });
  }

  VideoStatus getRange(ControlGroup group, long property, ControlRange& out) override {
    std::lock_guard lock(camera->mutex);
    auto it = camera->controls.find({int(group), property});
    if (it == camera->controls.end()) return kVideoNotFound;
    out = it->second.range;
    return kVideoOk;
  }

  VideoStatus get(ControlGroup group, long property, long& value, long& flags) override {
    std::lock_guard lock(camera->mutex);
    auto it = camera->controls.find({int(group), property});
    if (it == camera->controls.end()) return kVideoNotFound;
    // On failure the caller's value and flags are left untouched.
    if (it->second.failGet) return kVideoFailed;
    value = it->second.value;
    flags = it->second.flags;
    return kVideoOk;
  }

  VideoStatus set(ControlGroup group, long property, long value, long flags) override {
    std::lock_guard lock(camera->mutex);
    auto it = camera->controls.find({int(group), property});
    if (it == camera->controls.end()) return kVideoNotFound;
    // The flags must share at least one bit with the control's caps: with caps 1, flags 2 are
    // refused and flags 1 accepted. A refused set keeps the old value and flags.
    if (it->second.failSet || (flags & it->second.range.caps) == 0) return kVideoFailed;
    it->second.value = value;
    it->second.flags = flags;
    return kVideoOk;
  }

 private:
  std::shared_ptr<FakeCamera> camera;
};

class FakeSource : public VideoSource {
 public:
  explicit FakeSource(std::shared_ptr<FakeCamera> camera)
      : camera(std::move(camera)), fakeControls(std::make_shared<FakeControls>(this->camera)) {}

  std::vector<VideoMediaType> mediaTypes() override { return camera->types; }
  std::shared_ptr<CameraControls> controls() override { return fakeControls; }
  VideoStatus createReader(std::shared_ptr<VideoReaderCallback> callback,
                           std::unique_ptr<VideoReader>& out) override {
    {
      std::lock_guard lock(camera->mutex);
      // Counted per reader, so opening a source alone does not change opens().
      ++camera->openCount;
    }
    out = std::make_unique<FakeReader>(camera, std::move(callback));
    return kVideoOk;
  }

 private:
  std::shared_ptr<FakeCamera> camera;
  std::shared_ptr<CameraControls> fakeControls;
};

std::shared_ptr<FakeCamera> FakeVideoBackend::addCamera(const std::string& link,
                                                        const std::string& name,
                                                        std::vector<VideoMediaType> types) {
  auto camera = std::make_shared<FakeCamera>(link, name, std::move(types));
  std::lock_guard lock(mutex);
  cameras.push_back(camera);
  return camera;
}

void FakeVideoBackend::removeCamera(const std::string& link) {
  std::lock_guard lock(mutex);
  std::erase_if(cameras, [&link](const auto& camera) { return camera->link == link; });
}

void FakeVideoBackend::failListing(bool fail) {
  std::lock_guard lock(mutex);
  listingFails = fail;
}

VideoStatus FakeVideoBackend::listDevices(std::vector<VideoDeviceInfo>& out) {
  // Cleared first, so a failed listing leaves the list empty.
  out.clear();
  std::lock_guard lock(mutex);
  if (listingFails) return kVideoFailed;
  for (const auto& camera : cameras) {
    // Takes the camera's mutex while the backend's is held; code that needs both must keep this
    // order to avoid a deadlock.
    if (camera->unplugged()) continue;
    out.push_back({camera->link, camera->name, "/dev/fake-" + camera->name});
  }
  return kVideoOk;
}

VideoStatus FakeVideoBackend::openSource(const VideoDeviceInfo& device,
                                         std::unique_ptr<VideoSource>& out) {
  std::shared_ptr<FakeCamera> camera;
  {
    std::lock_guard lock(mutex);
    auto it = std::find_if(cameras.begin(), cameras.end(),
                           [&device](const auto& c) { return c->link == device.link; });
    if (it == cameras.end()) return kVideoNotFound;
    // The shared pointer keeps the camera alive after the backend's mutex is released, even if
    // removeCamera drops it from the list meanwhile.
    camera = *it;
  }
  {
    std::lock_guard lock(camera->mutex);
    if (camera->openFails) return kVideoFailed;
  }
  out = std::make_unique<FakeSource>(camera);
  return kVideoOk;
}

}  // namespace tavisk::platform
