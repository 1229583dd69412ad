#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "core/Image.h"
#include "tavisk/tavisk_device.h"

namespace tavisk {

// An opened camera: USB (WindowsCamera) or Wi-Fi (WifiCamera). Status results use the codes of
// the device interface. What both keep alike lives here: the frame callback they hand frames
// to and the mirroring and turn asked of their frames.
class PlatformCamera {
 public:
  virtual ~PlatformCamera() = default;
  virtual bool open(const std::string& deviceId) = 0;
  // Stops everything and releases the device; the object may be opened again.
  virtual bool close() = 0;
  virtual bool isPreviewing() = 0;
  virtual bool startPreview(int width, int height) = 0;
  virtual bool stopPreview() = 0;
  // A new reference to the latest frame, or null.
  virtual tavisk_image* captureFrame() = 0;
  virtual std::vector<int> supportedProperties() = 0;
  virtual int getPropertyInfo(int id, tavisk_property_info* out) = 0;
  virtual int getProperty(int id, double* out) = 0;
  virtual int setProperty(int id, double value) = 0;
  virtual int resetProperties() = 0;
  // The turns a camera accepts differ: USB cameras only quarter turns, Wi-Fi cameras any value.
  virtual int setRotation(int degrees) = 0;

  // Null clears it; the camera's threads read it as it is when a frame arrives.
  void setFrameCallback(tavisk_frame_callback callback, void* userData);
  // Any mode is accepted (the flags 0x1 and 0x2 are used).
  int setFlip(int mode);
  // -1 for a null pointer.
  int getFlip(int* mode) const;
  int getRotation(int* degrees) const;

 protected:
  struct FrameCallback {
    tavisk_frame_callback callback = nullptr;
    void* userData = nullptr;
  };
  // Taken under its lock and called outside it: the callback may call back into the SDK.
  FrameCallback frameCallback();

  std::atomic<int32_t> flipMode{0};
  std::atomic<int32_t> rotation{0};

 private:
  std::mutex frameCallbackMutex;  // guards the callback pair
  FrameCallback callbackPair;
};

}  // namespace tavisk
