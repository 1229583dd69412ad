#include "devices/wifi/WifiCamera.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>

#include "core/Log.h"
#include "devices/wifi/MlCameraLoader.h"
#include "v4l2/OrientationTransform.h"

namespace tavisk {
namespace {

// The library names camera controls by their UVC control ids as Linux numbers them.
constexpr int kControlBrightness = 0x00980900;
constexpr int kControlContrast = 0x00980901;
constexpr int kControlSaturation = 0x00980902;
constexpr int kControlHue = 0x00980903;
constexpr int kControlGain = 0x00980913;
constexpr int kControlSharpness = 0x0098091b;
constexpr int kControlFocusAbsolute = 0x009a090a;

constexpr size_t kFrameBufferBytes = 4 * 1024 * 1024;
constexpr auto kIdlePause = std::chrono::milliseconds(5);
constexpr auto kResolutionSettle = std::chrono::milliseconds(1000);
constexpr int kNotJpeg = 11;
// The parameter block: count byte, then from offset 4 entries of five int32 in this order.
constexpr std::array<int, 6> kBlockProperties = {TAVISK_PROP_BRIGHTNESS, TAVISK_PROP_CONTRAST,
                                                 TAVISK_PROP_HUE,        TAVISK_PROP_SATURATION,
                                                 TAVISK_PROP_SHARPNESS,  TAVISK_PROP_GAIN};

int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string bounded(const std::string& text) { return text.substr(0, 63); }

// The parameter block of the camera, or false.
bool readBlock(const MlCameraFunctions& ml, const std::string& ip,
               std::array<uint8_t, 256>& block) {
  if (ml.SendGetCameraParams == nullptr) return false;
  block.fill(0);
  return ml.SendGetCameraParams(bounded(ip).c_str(), block.data()) > 0;
}

}  // namespace

int wifiPropertyControlId(int id) {
  switch (id) {
    case TAVISK_PROP_BRIGHTNESS:
      return kControlBrightness;
    case TAVISK_PROP_CONTRAST:
      return kControlContrast;
    case TAVISK_PROP_SATURATION:
      return kControlSaturation;
    case TAVISK_PROP_SHARPNESS:
      return kControlSharpness;
    case TAVISK_PROP_HUE:
      return kControlHue;
    case TAVISK_PROP_GAIN:
      return kControlGain;
    case TAVISK_PROP_FOCUS:
      return kControlFocusAbsolute;
    default:
      return -1;
  }
}

WifiCamera::~WifiCamera() {
  close();
  // Closed from its own frame callback: the pump returns once the callback does, reading only
  // its own stop flag, so it may outlive the camera.
  if (pumpThread.joinable()) pumpThread.detach();
}

bool WifiCamera::onPumpThread() const { return std::this_thread::get_id() == pumpThread.get_id(); }

bool WifiCamera::open(const std::string& deviceId) {
  ip = deviceId.rfind("wifi://", 0) == 0 ? deviceId.substr(7) : deviceId;
  if (ip.empty()) return false;
  if (mlCamera() == nullptr) {
    writeLog(TAVISK_LOG_ERROR, "wifi", "[WifiCamera] ml_camera not loaded");
    return false;
  }
  if (!decoder.open()) {
    writeLog(TAVISK_LOG_ERROR, "wifi", "[WifiCamera] MJPEG decoder init failed");
    return false;
  }
  frameBuffer.assign(kFrameBufferBytes, 0);
  writeLog(TAVISK_LOG_INFO, "wifi", "[WifiCamera] opened ip=%s", ip.c_str());
  return true;
}

bool WifiCamera::close() {
  stopPreview();
  decoder.close();
  {
    std::lock_guard lock(latestFrameMutex);
    latestFrame.reset();
  }
  ip.clear();
  return true;
}

bool WifiCamera::startPreview(int width, int height) {
  if (previewing) return true;
  if (pumpThread.joinable()) {
    // A pump stopped from its own callback cannot be replaced from there.
    if (onPumpThread()) return false;
    pumpThread.join();
  }
  const MlCameraFunctions* ml = mlCamera();
  if (ml == nullptr || ml->StartPreview == nullptr) return false;
  if (width > 0 && height > 0 && ml->SendSetResolution != nullptr) {
    const int result = ml->SendSetResolution(ip.c_str(), width, height);
    writeLog(TAVISK_LOG_INFO, "wifi", "[WifiCamera] SendSetResolution %dx%d ret=%d", width, height,
             result);
    if (result > 0) std::this_thread::sleep_for(kResolutionSettle);
  }
  const int64_t handle = ml->StartPreview(ip.c_str());
  if (handle == 0) {
    writeLog(TAVISK_LOG_ERROR, "wifi", "[WifiCamera] StartPreview failed ip=%s", ip.c_str());
    return false;
  }
  {
    std::lock_guard lock(handleMutex);
    streamHandle = handle;
  }
  if (ml->GetVideoParams != nullptr) {
    int format = 0;
    ml->GetVideoParams(handle, &format, &videoWidth, &videoHeight);
    writeLog(TAVISK_LOG_INFO, "wifi", "[WifiCamera] video %dx%d fmt=%d", videoWidth, videoHeight,
             format);
  }
  frameSeen = false;
  lastFrameTime = nowNs();
  stopRequested = std::make_shared<std::atomic<bool>>(false);
  previewing = true;
  pumpThread = std::thread([this, stop = stopRequested] { framePump(*stop); });
  return true;
}

bool WifiCamera::stopPreview() {
  if (!previewing) return true;
  *stopRequested = true;
  setFrameCallback(nullptr, nullptr);
  int64_t handle;
  {
    std::lock_guard lock(handleMutex);
    handle = streamHandle;
    streamHandle = 0;
  }
  const MlCameraFunctions* ml = mlCamera();
  if (handle != 0 && ml != nullptr && ml->StopPreview != nullptr) ml->StopPreview(handle);
  // Stopped from the frame callback, the pump ends when the callback returns; it is joined by
  // the next start or the close.
  if (pumpThread.joinable() && !onPumpThread()) pumpThread.join();
  previewing = false;
  return true;
}

void WifiCamera::framePump(const std::atomic<bool>& stop) {
  const MlCameraFunctions* ml = mlCamera();
  if (ml == nullptr || ml->GetVideoFrame2 == nullptr) return;
  while (!stop) {
    int64_t handle;
    {
      std::lock_guard lock(handleMutex);
      handle = streamHandle;
    }
    if (handle == 0) {
      std::this_thread::sleep_for(kIdlePause);
      continue;
    }
    int64_t timestamp = 0;
    int format = 0;
    const int length = ml->GetVideoFrame2(handle, frameBuffer.data(), &timestamp, &format);
    if (stop) return;
    if (length <= 0) {
      std::this_thread::sleep_for(kIdlePause);
      continue;
    }
    // The library is not told the buffer's size: a longer answer is not a frame we hold.
    if (static_cast<size_t>(length) > frameBuffer.size()) continue;
    if (format == kNotJpeg) continue;
    tavisk_image* decoded = decoder.decode(frameBuffer.data(), length);
    if (decoded == nullptr) continue;
    frameSeen = true;
    lastFrameTime = nowNs();
    deliver(decoded);
  }
}

void WifiCamera::deliver(tavisk_image* frame) {
  const int turn = rotation;
  const int flip = flipMode;
  if (flip != 0 || turn != 0) {
    const bool quarter = turn == 90 || turn == 270;
    tavisk_image* oriented = quarter ? createImage(frame->height, frame->width, 4)
                                     : createImage(frame->width, frame->height, 4);
    if (oriented != nullptr) {
      platform::orientFrame(frame->data, frame->width, frame->height, turn, flip, oriented->data);
    }
    tavisk_image_release(frame);
    if (oriented == nullptr) return;
    frame = oriented;
  }
  {
    std::lock_guard lock(latestFrameMutex);
    latestFrame.reset(tavisk_image_retain(frame));
  }
  // Called outside the lock: the callback may call back into the SDK (capture, stop, restart),
  // and those paths take this lock behind the registry's.
  const FrameCallback target = frameCallback();
  if (target.callback != nullptr) {
    tavisk_image_view view;
    target.callback(&makeImageView(view, *frame), target.userData);
  }
  tavisk_image_release(frame);
}

tavisk_image* WifiCamera::captureFrame() {
  std::lock_guard lock(latestFrameMutex);
  return latestFrame ? tavisk_image_retain(latestFrame.get()) : nullptr;
}

int64_t WifiCamera::frameIdleMs() {
  if (!previewing) return -1;
  return (nowNs() - lastFrameTime) / 1'000'000;
}

std::vector<int> WifiCamera::supportedProperties() {
  std::vector<int> ids;
  const MlCameraFunctions* ml = mlCamera();
  if (ml == nullptr) return ids;
  std::array<uint8_t, 256> block;
  if (readBlock(*ml, ip, block)) {
    const size_t n = std::min<size_t>(block[0], kBlockProperties.size());
    ids.insert(ids.end(), kBlockProperties.begin(), kBlockProperties.begin() + n);
  }
  if (ml->SendSetAutoFocus != nullptr) ids.push_back(TAVISK_PROP_FOCUS_MODE);
  int32_t range[5] = {};
  const bool queried = ml->SendQueryCameraValue != nullptr &&
                       ml->SendQueryCameraValue(ip.c_str(), kControlFocusAbsolute, range) > 0;
  if (queried || (ml->SendGetCameraValue != nullptr &&
                  ml->SendGetCameraValue(ip.c_str(), kControlFocusAbsolute) >= 0)) {
    ids.push_back(TAVISK_PROP_FOCUS);
  }
  if (ml->SendSetCameraLed != nullptr) ids.push_back(TAVISK_PROP_LED);
  if (ml->SendGetBattery2 != nullptr) ids.push_back(TAVISK_PROP_BATTERY);
  return ids;
}

int WifiCamera::getPropertyInfo(int id, tavisk_property_info* out) {
  if (out == nullptr) return -1;
  out->id = id;
  const MlCameraFunctions* ml = mlCamera();
  if (ml == nullptr) return -100;
  const auto inBlock = std::find(kBlockProperties.begin(), kBlockProperties.end(), id);
  if (inBlock != kBlockProperties.end()) {
    std::array<uint8_t, 256> block;
    const size_t position = static_cast<size_t>(inBlock - kBlockProperties.begin());
    if (!readBlock(*ml, ip, block) || position >= block[0]) return -100;
    int32_t entry[5];
    std::memcpy(entry, block.data() + 4 + position * 20, sizeof entry);
    *out = {id, 0, 3, double(entry[1]), double(entry[2]), double(entry[3]), double(entry[4])};
    return 0;
  }
  switch (id) {
    case TAVISK_PROP_FOCUS_MODE:
      if (ml->SendSetAutoFocus == nullptr) return -100;
      out->type = 1;
      out->access = 2;
      out->defaultValue = 0;
      return 0;
    case TAVISK_PROP_FOCUS: {
      int32_t range[5] = {};
      if (ml->SendQueryCameraValue != nullptr &&
          ml->SendQueryCameraValue(ip.c_str(), kControlFocusAbsolute, range) > 0) {
        *out = {id, 0, 3, double(range[1]), double(range[2]), double(range[3]), double(range[4])};
        return 0;
      }
      if (ml->SendGetCameraValue == nullptr) return -100;
      const int current = ml->SendGetCameraValue(ip.c_str(), kControlFocusAbsolute);
      if (current < 0) return -100;
      *out = {id, 0, 3, 0, 255, 1, double(current)};
      return 0;
    }
    case TAVISK_PROP_LED:
      if (ml->SendSetCameraLed == nullptr) return -100;
      *out = {id, 0, ml->SendGetCameraLed != nullptr ? 3 : 2, 0, 100, 1, 50};
      return 0;
    case TAVISK_PROP_BATTERY:
      if (ml->SendGetBattery2 == nullptr) return -100;
      *out = {id, 3, 1, 0, 100, 1, 0};
      return 0;
    default:
      return -100;
  }
}

int WifiCamera::getProperty(int id, double* value) {
  if (value == nullptr) return -1;
  const MlCameraFunctions* ml = mlCamera();
  if (ml == nullptr) return -100;
  const int control = wifiPropertyControlId(id);
  if (control >= 0) {
    if (ml->SendGetCameraValue == nullptr) return -100;
    const int read = ml->SendGetCameraValue(ip.c_str(), control);
    if (read < 0) return -103;
    *value = read;
    return 0;
  }
  if (id == TAVISK_PROP_LED) {
    if (ml->SendGetCameraLed == nullptr) return -100;
    const int level = ml->SendGetCameraLed(ip.c_str());
    if (level < 0) return -103;
    *value = level;
    return 0;
  }
  if (id == TAVISK_PROP_BATTERY) {
    if (ml->SendGetBattery2 == nullptr) return -100;
    int state = 0;
    int percent = 0;
    if (ml->SendGetBattery2(ip.c_str(), &state, &percent) <= 0) return -103;
    *value = percent;
    return 0;
  }
  return -100;
}

int WifiCamera::setProperty(int id, double value) {
  const MlCameraFunctions* ml = mlCamera();
  if (ml == nullptr) return -100;
  const int level = static_cast<int32_t>(value);
  int result;
  const int control = wifiPropertyControlId(id);
  if (control >= 0) {
    if (ml->SendSetCameraValue == nullptr) return -100;
    result = ml->SendSetCameraValue(ip.c_str(), control, level);
  } else if (id == TAVISK_PROP_FOCUS_MODE) {
    if (ml->SendSetAutoFocus == nullptr) return -100;
    result = ml->SendSetAutoFocus(ip.c_str(), level == 0 ? 1 : 0);  // 0 is automatic
  } else if (id == TAVISK_PROP_LED) {
    if (ml->SendSetCameraLed == nullptr) return -100;
    result = ml->SendSetCameraLed(ip.c_str(), level);
  } else {
    return -100;
  }
  return result > 0 ? 0 : -104;
}

int WifiCamera::resetProperties() {
  const MlCameraFunctions* ml = mlCamera();
  if (ml == nullptr || ml->SendResetCameraParams == nullptr) return -100;
  return ml->SendResetCameraParams(bounded(ip).c_str()) > 0 ? 0 : -104;
}

int WifiCamera::setRotation(int degrees) {
  rotation = degrees;
  return 0;
}

}  // namespace tavisk
