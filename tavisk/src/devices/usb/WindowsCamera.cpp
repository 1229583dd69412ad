#include "devices/usb/WindowsCamera.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "core/Log.h"
#include "v4l2/OrientationTransform.h"

namespace tavisk {
namespace {

using platform::failed;
using platform::VideoStatus;
using Clock = std::chrono::steady_clock;

constexpr VideoStatus kNotInitialized = 0x800401F0;
constexpr int64_t kStoreIntervalNs = 500'000'000;

int64_t nowTicks() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

void logOpenFailure(const char* step, VideoStatus status, const std::string& id) {
  writeLog(TAVISK_LOG_ERROR, "camera", "[open] %s failed, hr=0x%08X, thread=%lu, device=%s", step,
           status, static_cast<unsigned long>(gettid()), id.c_str());
}

}  // namespace

// ---- reader callback ----

WindowsCamera* SourceReaderCallback::enter() {
  std::lock_guard lock(mutex);
  if (owner != nullptr) ++inFlight;
  return owner;
}

void SourceReaderCallback::leave() {
  std::lock_guard lock(mutex);
  if (--inFlight == 0) idleCondition.notify_all();
}

void SourceReaderCallback::detach() {
  std::unique_lock lock(mutex);
  owner = nullptr;
  idleCondition.wait(lock, [this] { return inFlight == 0; });
}

void SourceReaderCallback::onReadSample(VideoStatus status, uint32_t streamFlags,
                                        const platform::VideoFrame* frame) {
  WindowsCamera* camera = enter();
  if (camera == nullptr) return;
  if (camera->previewing && !camera->stopping) {
    ++camera->callbackCount;
    if (failed(status)) {
      camera->onReaderError(status);
    } else {
      if (frame != nullptr) camera->deliverSample(*frame);
      if ((streamFlags & platform::kStreamErrorFlag) != 0) {
        writeLog(TAVISK_LOG_WARN, "camera", "[OnReadSample] stream error flag, hr=0x%08X", status);
      }
    }
    if (camera->previewing && !camera->stopping && !camera->deviceLost) {
      camera->requestNextFrame();
    }
  }
  leave();
}

void SourceReaderCallback::onFlush() {
  WindowsCamera* camera = enter();
  if (camera == nullptr) return;
  {
    std::lock_guard lock(camera->flushMutex);
    camera->flushPending = false;
  }
  camera->flushCondition.notify_all();
  leave();
}

// ---- camera ----

void WindowsCamera::ImageRelease::operator()(tavisk_image* image) const {
  tavisk_image_release(image);
}

WindowsCamera::WindowsCamera() : WindowsCamera(Timing{}) {}

WindowsCamera::WindowsCamera(const Timing& timing) : timing(timing) {}

WindowsCamera::~WindowsCamera() { close(); }

bool WindowsCamera::open(const std::string& id) {
  bool opened;
  {
    std::lock_guard lock(lifecycleMutex);
    opened = source != nullptr || reader != nullptr;
  }
  if (opened) close();
  std::lock_guard lock(lifecycleMutex);
  return openLocked(id);
}

bool WindowsCamera::openLocked(const std::string& id) {
  const std::shared_ptr<platform::VideoBackend> backend = platform::videoBackend();
  if (!backend) {
    logOpenFailure("COM initialization", kNotInitialized, id);
    return false;
  }
  std::vector<platform::VideoDeviceInfo> devices;
  const VideoStatus listed = backend->listDevices(devices);
  if (failed(listed)) {
    logOpenFailure("MFEnumDeviceSources", listed, id);
    return false;
  }
  auto device = std::find_if(devices.begin(), devices.end(),
                             [&id](const platform::VideoDeviceInfo& d) { return d.link == id; });
  if (device == devices.end()) {
    logOpenFailure("device symbolic link lookup", platform::kVideoNotFound, id);
    return false;
  }
  std::unique_ptr<platform::VideoSource> opened;
  VideoStatus status = backend->openSource(*device, opened);
  if (failed(status) || !opened) {
    logOpenFailure("ActivateObject", failed(status) ? status : platform::kVideoFailed, id);
    return false;
  }
  auto callback = std::make_shared<SourceReaderCallback>(this);
  std::unique_ptr<platform::VideoReader> created;
  status = opened->createReader(callback, created);
  if (failed(status) || !created) {
    logOpenFailure("MFCreateSourceReaderFromMediaSource",
                   failed(status) ? status : platform::kVideoFailed, id);
    return false;
  }
  source = std::move(opened);
  readerCallback = std::move(callback);
  {
    std::lock_guard lock(readRequestMutex);
    reader = std::move(created);
  }
  deviceId = id;
  {
    std::lock_guard lock(propertyMutex);
    supportedPropertyIds.clear();
    supportedPropertyIdsValid = false;
  }
  captureModes();
  return true;
}

bool WindowsCamera::close() {
  std::lock_guard lock(lifecycleMutex);
  closeLocked();
  return true;
}

void WindowsCamera::joinWatchdog() {
  if (watchdogThread.joinable()) watchdogThread.join();
}

void WindowsCamera::flushAndWait() {
  {
    std::lock_guard lock(readRequestMutex);
    if (!reader) return;
    flushPending = true;
    reader->flush();
  }
  std::unique_lock lock(flushMutex);
  flushCondition.wait_for(lock, timing.flushWait, [this] { return !flushPending; });
}

void WindowsCamera::closeLocked() {
  stopping = true;
  previewing = false;
  watchdogRunning = false;
  joinWatchdog();
  flushAndWait();
  if (readerCallback) readerCallback->detach();
  {
    std::lock_guard lock(readRequestMutex);
    reader.reset();
  }
  readerCallback.reset();
  source.reset();
  {
    std::lock_guard lock(propertyMutex);
    controls.reset();
    supportedPropertyIds.clear();
    supportedPropertyIdsValid = false;
    capturedModes.clear();
  }
  frameWidth = 0;
  frameHeight = 0;
  frameStride = 0;
  lastDeliveryTicks = 0;
  lastStoreTicks = 0;
  deviceLost = false;
  deviceId.clear();
}

bool WindowsCamera::configureMediaType(int width, int height) {
  std::lock_guard lock(readRequestMutex);
  platform::VideoMediaType type;
  int64_t bestDistance = -1;
  uint32_t bestIndex = 0;
  for (uint32_t index = 0;; ++index) {
    if (failed(reader->nativeMediaType(index, type))) {
      if (index == 0) return false;
      break;
    }
    if (type.width == 0 || type.height == 0) continue;
    const int64_t distance =
        std::abs(int64_t{type.width} - width) + std::abs(int64_t{type.height} - height);
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      bestIndex = index;
    }
    if (distance == 0) break;
  }
  if (bestDistance < 0) return false;
  auto fail = [width, height](const char* step, VideoStatus status) {
    writeLog(TAVISK_LOG_ERROR, "camera",
             "[configureMediaType] %s failed, hr=0x%08X, requested=%dx%d", step, status, width,
             height);
    return false;
  };
  VideoStatus status = reader->nativeMediaType(bestIndex, type);
  if (failed(status)) return fail("GetNativeMediaType", status);
  writeLog(TAVISK_LOG_INFO, "camera",
           "[configureMediaType] native index=%lu size=%ux%u subtype=0x%08X fps=%u/%u",
           static_cast<unsigned long>(bestIndex), type.width, type.height, type.subtype,
           type.fpsNumerator, type.fpsDenominator);
  status = reader->setCurrentMediaType(bestIndex);
  if (failed(status)) return fail("SetCurrentMediaType(native)", status);
  uint32_t outWidth = 0;
  uint32_t outHeight = 0;
  status = reader->currentSize(outWidth, outHeight);
  if (failed(status) || outWidth == 0 || outHeight == 0) {
    return fail("configure output type", failed(status) ? status : platform::kVideoFailed);
  }
  frameWidth = static_cast<int32_t>(outWidth);
  frameHeight = static_cast<int32_t>(outHeight);
  frameStride = static_cast<int32_t>(outWidth * 4);
  return true;
}

bool WindowsCamera::startPreview(int width, int height) {
  std::string id;
  {
    std::lock_guard lock(lifecycleMutex);
    id = deviceId;
  }
  std::vector<CapturedMode> modes = copyCapturedModes();
  if (startInner(width, height)) return true;
  if (id.empty() || previewing) return false;
  writeLog(TAVISK_LOG_WARN, "camera",
           "[startPreview] rebuilding after failed startup, retrying once");
  stopPreview();
  close();
  if (!reopen(id)) return false;
  restoreCapturedModes(std::move(modes));
  return startInner(width, height);
}

bool WindowsCamera::reopen(const std::string& id) {
  const auto first = Clock::now();
  for (;;) {
    if (open(id)) return true;
    if (Clock::now() - first >= timing.reopenLimit) return false;
    std::this_thread::sleep_for(timing.reopenPeriod);
  }
}

bool WindowsCamera::startInner(int width, int height) {
  std::unique_lock lock(lifecycleMutex);
  if (!reader || previewing) return false;
  if (frameWidth != 0 && frameHeight != 0 && (frameWidth != width || frameHeight != height)) {
    // A configured reader is never switched to another size: build a fresh one.
    writeLog(TAVISK_LOG_INFO, "camera",
             "[startPreview] rebuilding capture pipeline for %ux%u -> %dx%d",
             static_cast<unsigned>(frameWidth.load()), static_cast<unsigned>(frameHeight.load()),
             width, height);
    const std::string id = deviceId;
    std::vector<CapturedMode> modes = copyCapturedModes();
    lock.unlock();
    close();
    if (!reopen(id)) return false;
    lock.lock();
    restoreCapturedModes(std::move(modes));
    if (!reader) return false;
  }
  const auto configureStart = Clock::now();
  if (!configureMediaType(width, height)) return false;
  writeLog(TAVISK_LOG_INFO, "camera", "[startPreview] media type configured in %llu ms",
           static_cast<unsigned long long>(
               std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - configureStart)
                   .count()));
  stopping = false;
  previewing = true;
  deviceLost = false;
  callbackCount = 0;
  firstFrameArrived = false;
  requestNextFrame();
  if (deviceLost || !previewing) {
    writeLog(TAVISK_LOG_ERROR, "camera",
             "[startPreview] reader became invalid during initial frame request");
    return false;
  }
  {
    std::unique_lock start(startMutex);
    firstFrameCondition.wait_for(start, timing.firstFrameWait,
                                 [this] { return firstFrameArrived || deviceLost; });
  }
  if (!firstFrameArrived || deviceLost) {
    writeLog(TAVISK_LOG_ERROR, "camera", "[startPreview] no usable first frame (invalidated=%d)",
             deviceLost ? 1 : 0);
    stopping = true;
    previewing = false;
    return false;
  }
  // A watchdog that ended with a lost device is still joinable until it is joined here.
  joinWatchdog();
  watchdogRunning = true;
  watchdogThread = std::thread([this] { watchdogLoop(); });
  return true;
}

bool WindowsCamera::stopPreview() {
  std::lock_guard lock(lifecycleMutex);
  const bool hadReader = reader != nullptr;
  stopping = true;
  previewing = false;
  watchdogRunning = false;
  joinWatchdog();
  if (hadReader) flushAndWait();
  lastDeliveryTicks = 0;
  lastStoreTicks = 0;
  return hadReader;
}

void WindowsCamera::requestNextFrame() {
  if (!previewing || stopping) return;
  std::unique_lock lock(readRequestMutex, std::try_to_lock);
  if (!lock.owns_lock()) return;
  issueRead();
}

void WindowsCamera::issueRead() {
  if (!reader || !previewing || stopping) return;
  reader->setOrientation(rotation, flipMode);
  const VideoStatus status = reader->readSample();
  if (!failed(status)) return;
  onReaderError(status);
  if (deviceLost || stopping || !previewing) return;
  writeLog(TAVISK_LOG_WARN, "camera",
           "[requestNextFrame] transient ReadSample failure: 0x%08X, retrying once", status);
  std::this_thread::sleep_for(timing.readRetryPause);
  if (!reader || !previewing || stopping) return;
  const VideoStatus retried = reader->readSample();
  if (failed(retried)) onReaderError(retried);
}

void WindowsCamera::onReaderError(VideoStatus status) {
  if (status != platform::kVideoDeviceInvalidated) {
    writeLog(TAVISK_LOG_WARN, "camera", "[reader] sample failure: 0x%08X", status);
    return;
  }
  const bool firstReport = !deviceLost.exchange(true);
  stopping = true;
  previewing = false;
  watchdogRunning = false;
  // Logged once the camera no longer previews, so whoever reads the line sees it stopped.
  if (firstReport) {
    writeLog(TAVISK_LOG_ERROR, "camera",
             "[reader] device invalidated: 0x%08X; stopping frame requests", status);
  }
  { std::lock_guard lock(startMutex); }
  firstFrameCondition.notify_all();
}

void WindowsCamera::deliverSample(const platform::VideoFrame& frame) {
  const int width = frameWidth;
  const int height = frameHeight;
  if (width == 0 || frame.data == nullptr) return;
  if (static_cast<int>(frame.width) != width || static_cast<int>(frame.height) != height) return;
  const int64_t now = nowTicks();
  const int64_t last = lastDeliveryTicks;
  if (last > 0 && now - last < 1'000'000'000 / maxFramesPerSecond) return;
  lastDeliveryTicks = now;

  // A frame the reader turned keeps the turn it was converted with (the wanted one changes
  // at most a frame late). Opaque frames that need no further turn are handed on as the
  // reader's own rows: no copy on the way.
  const bool turnedByReader =
      frame.opaque && !platform::leavesFrameUpright(frame.rotation, frame.flipMode);
  const int turn = turnedByReader ? frame.rotation : rotation.load();
  const int flip = turnedByReader ? frame.flipMode : flipMode.load();
  const uint8_t* pixels = frame.data;
  if (!turnedByReader && (!frame.opaque || !platform::leavesFrameUpright(turn, flip))) {
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    try {
      if (outputBuffer.size() < bytes) outputBuffer.resize(bytes);
    } catch (const std::bad_alloc&) {
      return;
    }
    platform::orientFrame(frame.data, width, height, turn, flip, outputBuffer.data());
    pixels = outputBuffer.data();
  }
  const bool quarter = turn == 90 || turn == 270;
  const int outWidth = quarter ? height : width;
  const int outHeight = quarter ? width : height;

  if (!firstFrameArrived) {
    {
      std::lock_guard lock(startMutex);
      firstFrameArrived = true;
    }
    firstFrameCondition.notify_all();
  }

  const FrameCallback target = frameCallback();
  if (target.callback != nullptr) {
    tavisk_image described;
    described.data = const_cast<uint8_t*>(pixels);  // handed on as a read-only view
    described.width = outWidth;
    described.height = outHeight;
    described.channels = 4;
    described.stride = outWidth * 4;
    described.size = described.stride * outHeight;
    described.format = TAVISK_IMAGE_BGRA;
    tavisk_image_view view;
    target.callback(&makeImageView(view, described), target.userData);
  }

  const int64_t stored = lastStoreTicks;
  if (stored < 1 || lastDeliveryTicks - stored >= kStoreIntervalNs) {
    storeForCapture(pixels, outWidth, outHeight);
    lastStoreTicks = lastDeliveryTicks.load();
  }
}

void WindowsCamera::storeForCapture(const uint8_t* pixels, int width, int height) {
  std::lock_guard lock(latestFrameMutex);
  const int32_t bytes = width * 4 * height;
  // A quarter turn keeps the byte size but swaps the sides.
  if (!latestFrame || latestFrame->width != width || latestFrame->height != height) {
    latestFrame.reset(createImage(width, height, 4));
    if (!latestFrame) return;
  }
  std::memcpy(latestFrame->data, pixels, static_cast<size_t>(bytes));
}

tavisk_image* WindowsCamera::captureFrame() {
  std::lock_guard lock(latestFrameMutex);
  if (!latestFrame || latestFrame->data == nullptr) return nullptr;
  return latestFrame->cloneImage();
}

void WindowsCamera::watchdogLoop() {
  int32_t last = 0;
  constexpr auto kSlice = std::chrono::milliseconds(10);
  while (watchdogRunning) {
    // Sliced so that a stop need not wait out the whole period.
    const auto wake = Clock::now() + timing.watchdogPeriod;
    while (watchdogRunning && Clock::now() < wake) std::this_thread::sleep_for(kSlice);
    if (!watchdogRunning || !previewing || stopping) return;
    const int32_t count = callbackCount;
    if (count == last) {
      writeLog(TAVISK_LOG_WARN, "camera", "[watchdog] no callbacks in 1s, re-requesting frame");
      if (previewing && !stopping) {
        std::unique_lock lock(readRequestMutex, std::try_to_lock);
        if (lock.owns_lock()) issueRead();
      }
    }
    last = count;
  }
}

int WindowsCamera::setRotation(int degrees) {
  if (degrees != 0 && degrees != 90 && degrees != 180 && degrees != 270) return -101;
  rotation = degrees;
  return 0;
}

}  // namespace tavisk
