#include "devices/PlatformCamera.h"

namespace tavisk {

void PlatformCamera::setFrameCallback(tavisk_frame_callback callback, void* userData) {
  std::lock_guard lock(frameCallbackMutex);
  callbackPair = {callback, userData};
}

PlatformCamera::FrameCallback PlatformCamera::frameCallback() {
  std::lock_guard lock(frameCallbackMutex);
  return callbackPair;
}

int PlatformCamera::setFlip(int mode) {
  flipMode = mode;
  return 0;
}

int PlatformCamera::getFlip(int* mode) const {
  if (mode == nullptr) return -1;
  *mode = flipMode;
  return 0;
}

int PlatformCamera::getRotation(int* degrees) const {
  if (degrees == nullptr) return -1;
  *degrees = rotation;
  return 0;
}

}  // namespace tavisk
