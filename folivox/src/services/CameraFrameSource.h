// What the whiteboard's recording and captures take from the camera: the newest frame (on the
// GUI thread or, copied under the camera's frame lock, on any thread), the current device's
// sizes, and the pause of the preview's frame notifications.
#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QSize>

class SharedCameraViewModel;

class CameraFrameSource {
 public:
  virtual ~CameraFrameSource() = default;
  // GUI thread, no lock.
  virtual QImage currentFrame() const = 0;
  // Any thread.
  virtual QImage snapshotFrame() const = 0;
  // Supported sizes of the open device; empty when none is open.
  virtual QList<QSize> currentDeviceResolutions() const = 0;
  virtual void pauseFrames() = 0;
  virtual void resumeFrames() = 0;
};

// The shared camera view model as a frame source.
class SharedCameraFrameSource : public CameraFrameSource {
 public:
  explicit SharedCameraFrameSource(SharedCameraViewModel* camera);

  QImage currentFrame() const override;
  QImage snapshotFrame() const override;
  QList<QSize> currentDeviceResolutions() const override;
  void pauseFrames() override;
  void resumeFrames() override;

 private:
  QPointer<SharedCameraViewModel> camera_;
};
