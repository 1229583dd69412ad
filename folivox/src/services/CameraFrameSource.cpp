#include "services/CameraFrameSource.h"

#include "viewmodels/shared/SharedCameraViewModel.h"

SharedCameraFrameSource::SharedCameraFrameSource(SharedCameraViewModel* camera) : camera_(camera) {}

QImage SharedCameraFrameSource::currentFrame() const {
  return camera_ ? camera_->currentFrame() : QImage();
}

QImage SharedCameraFrameSource::snapshotFrame() const {
  // The pointer is set once on the GUI thread before any recording starts; the view model
  // itself lives for the process.
  return camera_ ? camera_->snapshotFrame() : QImage();
}

QList<QSize> SharedCameraFrameSource::currentDeviceResolutions() const {
  if (!camera_) return {};
  const QList<DeviceInfo> devices = camera_->deviceList();
  const int index = camera_->currentDeviceIndex();
  return index >= 0 && index < devices.size() ? devices.at(index).resolutions : QList<QSize>();
}

void SharedCameraFrameSource::pauseFrames() {
  if (camera_) camera_->pauseFrames();
}

void SharedCameraFrameSource::resumeFrames() {
  if (camera_) camera_->resumeFrames();
}
