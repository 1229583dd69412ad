#pragma once

#include <string>
#include <vector>

#include "core/Image.h"
#include "tavisk/tavisk_device.h"

namespace tavisk {

// An opened camera: USB (WindowsCamera) or Wi-Fi (WifiCamera). Status results use the codes of
// the device interface.
class PlatformCamera {
 public:
  virtual ~PlatformCamera() = default;
  virtual bool open(const std::string& deviceId) = 0;
  // Stops everything and releases the device; the object may be opened again.
  virtual bool close() = 0;
  virtual bool isPreviewing() = 0;
  virtual bool startPreview(int width, int height) = 0;
  virtual bool stopPreview() = 0;
  virtual void setFrameCallback(tavisk_frame_callback callback, void* userData) = 0;
  // A new reference to the latest frame, or null.
  virtual tavisk_image* captureFrame() = 0;
  virtual std::vector<int> supportedProperties() = 0;
  virtual int getPropertyInfo(int id, tavisk_property_info* out) = 0;
  virtual int getProperty(int id, double* out) = 0;
  virtual int setProperty(int id, double value) = 0;
  virtual int resetProperties() = 0;
  virtual int setFlip(int mode) = 0;
  virtual int getFlip(int* mode) = 0;
  virtual int setRotation(int degrees) = 0;
  virtual int getRotation(int* degrees) = 0;
};

}  // namespace tavisk
