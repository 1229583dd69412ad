/*
 * Keeps the open cameras by device id and carries out open, close, preview and capture on them.
 * Two locks share the work: operationMutex lets one open, close, start or stop run at a time,
 * while mutex guards the maps and the factory. Where both are needed, operationMutex is taken
 * first. Opening, starting, stopping and closing a camera happen without mutex, so lookups from
 * other threads need not wait for the device. A virtual mapping stored before a preview starts
 * decides the size that preview uses.
 */
#include "devices/CameraRegistry.h"

#include "core/Log.h"
#include "devices/usb/WindowsCamera.h"
#include "devices/wifi/WifiCamera.h"

namespace tavisk {
namespace {

// Searching backwards from position 0 can match only at the very start, so this is a prefix test
// that does not scan the rest of the id.
bool isWifiId(const std::string& id) { return id.rfind("wifi://", 0) == 0; }

std::unique_ptr<PlatformCamera> defaultCamera(const std::string& id) {
  if (isWifiId(id)) return std::make_unique<WifiCamera>();
  return std::make_unique<WindowsCamera>();
}

}  // namespace

CameraRegistry& CameraRegistry::instance() {
  static CameraRegistry registry;
  return registry;
}

CameraRegistry::CameraRegistry() : factory(defaultCamera) {}

// An empty function brings the default factory back. Cameras already open stay as they are; the
// replacement serves later openDevice calls.
void CameraRegistry::setCameraFactory(CameraFactory replacement) {
  std::lock_guard lock(mutex);
  factory = replacement ? std::move(replacement) : CameraFactory(defaultCamera);
}

// Reads the factory, so the caller holds mutex. A standard exception from it becomes null, which
// openDevice reports as -4.
std::unique_ptr<PlatformCamera> CameraRegistry::createCamera(const std::string& id) {
  try {
    return factory(id);
  } catch (const std::exception&) {
    return nullptr;
  }
}

int CameraRegistry::openDevice(const char* id) {
  std::lock_guard operation(operationMutex);
  const std::string key = id;
  std::shared_ptr<PlatformCamera> previous;
  {
    std::lock_guard lock(mutex);
    if (auto it = cameras.find(key); it != cameras.end()) {
      previous = std::move(it->second);
      cameras.erase(it);
    }
    virtualMappings.erase(key);
  }
  // The old camera is closed before the new one is created and opened, so the two do not compete
  // for one device. If a later step fails, the id is left without a camera and calls such as
  // stopPreview give -6.
  if (previous) previous->close();
  previous.reset();
  std::unique_ptr<PlatformCamera> camera;
  {
    std::lock_guard lock(mutex);
    camera = createCamera(key);
  }
  if (!camera) {
    writeLog(TAVISK_LOG_ERROR, "preview", "[openDevice] create camera failed %s", id);
    return -4;
  }
  if (!camera->open(key)) {
    writeLog(TAVISK_LOG_ERROR, "preview", "[openDevice] open camera failed %s", id);
    return -5;
  }
  std::lock_guard lock(mutex);
  // Stored only after open succeeded, so a camera found in the map has been opened.
  cameras[key] = std::move(camera);
  return 0;
}

int CameraRegistry::closeDevice(const char* id) {
  std::lock_guard operation(operationMutex);
  std::shared_ptr<PlatformCamera> camera;
  {
    std::lock_guard lock(mutex);
    auto it = cameras.find(id);
    if (it == cameras.end()) return -6;
    // Taken out of the map before it is stopped, so new lookups already miss it while the slow
    // part runs without mutex. Callers that hold the shared pointer keep the object itself alive.
    camera = std::move(it->second);
    cameras.erase(it);
    virtualMappings.erase(id);
  }
  camera->stopPreview();
  camera->close();
  return 0;
}

void CameraRegistry::closeAll() {
  std::lock_guard operation(operationMutex);
  std::map<std::string, std::shared_ptr<PlatformCamera>> closing;
  {
    std::lock_guard lock(mutex);
    // The swap empties the registry in one step under mutex; the cameras are then stopped and
    // closed from the local map.
    closing.swap(cameras);
    virtualMappings.clear();
  }
  for (auto& [id, camera] : closing) {
    camera->stopPreview();
    camera->close();
  }
}

int CameraRegistry::startPreview(const char* id, int width, int height,
                                 tavisk_frame_callback callback, void* userData) {
  std::lock_guard operation(operationMutex);
  std::shared_ptr<PlatformCamera> camera;
  {
    std::lock_guard lock(mutex);
    auto it = cameras.find(id);
    if (it == cameras.end()) return -6;
    camera = it->second;
    auto mapping = virtualMappings.find(id);
    // An active mapping replaces the size asked for: with {1, 4000, 3000, 1920, 1080} stored, a
    // request for 4000x3000 starts the camera at 1920x1080.
    if (mapping != virtualMappings.end() && mapping->second.active != 0) {
      width = mapping->second.realWidth;
      height = mapping->second.realHeight;
    }
  }
  // Set before the preview starts, so that the first frame already finds its receiver.
  camera->setFrameCallback(callback, userData);
  if (!camera->startPreview(width, height)) {
    writeLog(TAVISK_LOG_ERROR, "preview", "[startPreview] failed %s %dx%d", id, width, height);
    return -9;
  }
  return 0;
}

int CameraRegistry::stopPreview(const char* id) {
  std::lock_guard operation(operationMutex);
  const std::shared_ptr<PlatformCamera> camera = findCamera(id);
  if (!camera) return -6;
  return camera->stopPreview() ? 0 : -10;
}

// Does not take operationMutex, so a capture need not wait for another device's open or close; the
// shared pointer keeps the camera alive during the call.
tavisk_image* CameraRegistry::captureFrame(const char* id) {
  const std::shared_ptr<PlatformCamera> camera = findCamera(id);
  return camera ? camera->captureFrame() : nullptr;
}

std::shared_ptr<PlatformCamera> CameraRegistry::findCamera(const char* id) {
  if (id == nullptr) return nullptr;
  std::lock_guard lock(mutex);
  auto it = cameras.find(id);
  return it != cameras.end() ? it->second : nullptr;
}

void CameraRegistry::setVirtualMapping(const char* id, const VirtualResolutionMapping& mapping) {
  std::lock_guard lock(mutex);
  virtualMappings[id] = mapping;
}

void CameraRegistry::clearVirtualMapping(const char* id) {
  std::lock_guard lock(mutex);
  virtualMappings.erase(id);
}

bool CameraRegistry::isPreviewing(const char* id) {
  if (id == nullptr) return false;
  std::lock_guard lock(mutex);
  auto it = cameras.find(id);
  return it != cameras.end() && it->second->isPreviewing();
}

// Takes no lock itself: the caller must hold mutex and keep it while using the raw pointer, since
// the map's entry is what keeps the camera alive. The cast gives null when a replaced factory
// supplied another camera type for a wifi id.
WifiCamera* CameraRegistry::previewingWifiCamera(const char* id) {
  if (id == nullptr || !isWifiId(id)) return nullptr;
  auto it = cameras.find(id);
  if (it == cameras.end() || !it->second->isPreviewing()) return nullptr;
  return dynamic_cast<WifiCamera*>(it->second.get());
}

// The result is -1 when the id is null or not a wifi one, or when its camera is not open or not
// previewing.
int64_t CameraRegistry::wifiFrameIdleMs(const char* id) {
  std::lock_guard lock(mutex);
  WifiCamera* camera = previewingWifiCamera(id);
  return camera != nullptr ? camera->frameIdleMs() : -1;
}

bool CameraRegistry::wifiHasFrame(const char* id) {
  std::lock_guard lock(mutex);
  WifiCamera* camera = previewingWifiCamera(id);
  return camera != nullptr && camera->hasFrame();
}

}  // namespace tavisk
