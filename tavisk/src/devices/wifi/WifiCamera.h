#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "devices/PlatformCamera.h"
#include "devices/wifi/MjpegDecoder.h"

namespace tavisk {

// The camera of Wi-Fi devices: the library's preview stream pulled by a frame pump thread,
// JPEG frames decoded to BGRA, oriented, kept for captures and handed to the frame callback.
class WifiCamera : public PlatformCamera {
 public:
  WifiCamera() = default;
  ~WifiCamera() override;
  WifiCamera(const WifiCamera&) = delete;
  WifiCamera& operator=(const WifiCamera&) = delete;

  // The PlatformCamera operations, as the USB camera declares them too.
  bool open(const std::string& deviceId) override;
  bool close() override;
  bool isPreviewing() override { return previewing; }
  bool startPreview(int width, int height) override;
  bool stopPreview() override;
  tavisk_image* captureFrame() override;
  std::vector<int> supportedProperties() override;
  int getPropertyInfo(int id, tavisk_property_info* out) override;
  int getProperty(int id, double* out) override;
  int setProperty(int id, double value) override;
  int resetProperties() override;
  int setRotation(int degrees) override;

  // Milliseconds since the last decoded frame (or the preview start); -1 when not previewing.
  int64_t frameIdleMs();
  bool hasFrame() const { return frameSeen; }

 private:
  struct ImageRelease {
    void operator()(tavisk_image* image) const { tavisk_image_release(image); }
  };

  void framePump(const std::atomic<bool>& stop);
  bool onPumpThread() const;
  void deliver(tavisk_image* frame);

  std::string ip;
  int64_t streamHandle = 0;  // guarded by handleMutex
  std::mutex handleMutex;
  MjpegDecoder decoder;
  std::thread pumpThread;
  std::atomic<bool> previewing{false};
  // Shared with the pump thread, which may outlive a camera closed from its own callback.
  std::shared_ptr<std::atomic<bool>> stopRequested = std::make_shared<std::atomic<bool>>(false);
  std::unique_ptr<tavisk_image, ImageRelease> latestFrame;  // guarded by latestFrameMutex
  std::mutex latestFrameMutex;
  std::vector<uint8_t> frameBuffer;  // the library writes each frame here
  int32_t videoWidth = 0;
  int32_t videoHeight = 0;
  std::atomic<int64_t> lastFrameTime{0};  // steady-clock nanoseconds
  std::atomic<bool> frameSeen{false};
};

// The control id that carries a property to the library, or -1.
int wifiPropertyControlId(int id);

}  // namespace tavisk
