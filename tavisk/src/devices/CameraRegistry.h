#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "devices/PlatformCamera.h"

namespace tavisk {

class WifiCamera;

struct VirtualResolutionMapping {
  uint8_t active = 0;
  int32_t requestedWidth = 0;  // the virtual size asked for
  int32_t requestedHeight = 0;
  int32_t realWidth = 0;  // the size the camera runs at
  int32_t realHeight = 0;
};

// The opened cameras, by device id. `operationMutex` serialises open, close, start and stop
// across all devices and is held while a camera stops, which joins or waits for its frame
// thread. A frame callback may capture and call the property, rotation and flip functions:
// those take only `mutex`, which no camera call that waits is ever made under, so a callback
// never waits for a lock held by a thread that waits for it. Cameras are shared: findCamera
// hands out an owner, so a close on one thread never frees a camera that another thread is
// still calling.
class CameraRegistry {
 public:
  using CameraFactory = std::function<std::unique_ptr<PlatformCamera>(const std::string& id)>;

  static CameraRegistry& instance();

  int openDevice(const char* id);
  int closeDevice(const char* id);
  void closeAll();
  int startPreview(const char* id, int width, int height, tavisk_frame_callback callback,
                   void* userData);
  int stopPreview(const char* id);
  tavisk_image* captureFrame(const char* id);
  std::shared_ptr<PlatformCamera> findCamera(const char* id);
  void setVirtualMapping(const char* id, const VirtualResolutionMapping& mapping);
  void clearVirtualMapping(const char* id);
  bool isPreviewing(const char* id);
  // For the Wi-Fi health check: -1 / false unless the id is a previewing Wi-Fi camera.
  int64_t wifiFrameIdleMs(const char* id);
  bool wifiHasFrame(const char* id);

  // Makes the camera object of an id; the default picks the class by the id's scheme.
  void setCameraFactory(CameraFactory factory);

 private:
  CameraRegistry();
  std::unique_ptr<PlatformCamera> createCamera(const std::string& id);  // caller holds mutex
  WifiCamera* previewingWifiCamera(const char* id);                     // caller holds mutex

  std::map<std::string, std::shared_ptr<PlatformCamera>> cameras;
  std::map<std::string, VirtualResolutionMapping> virtualMappings;
  CameraFactory factory;
  std::mutex operationMutex;  // taken before mutex; serialises open, close, start and stop
  std::mutex mutex;           // guards the maps and the factory; held for no waiting call
};

}  // namespace tavisk
