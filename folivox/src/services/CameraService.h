// The application's only door to the SDK's cameras: the SDK's life cycle and log bridge, the
// device list, one open camera with its preview, the frame road to the GUI, still captures
// (also for the WIA bridge) and the background property reads and resets.
//
// Threads: everything runs on the GUI thread except frameCallback/processFrame (the camera's
// frame thread) and the property task (a global pool thread). frameMutex_ guards the frame
// state (currentImage_, frameBuffers_, nextBuffer_, throttle_, previewing_, previewSize_,
// currentDevice_, currentIndex_); the GUI thread writes those fields under it and makes the SDK
// calls that stop or close a camera only after releasing it, because those calls wait for the
// frame thread.
#pragma once

#include <QFuture>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QVector>
#include <atomic>
#include <memory>
#include <vector>

#include "services/CameraPropertyReader.h"
#include "services/DeviceInfo.h"
#include "services/FrameThrottle.h"
#include "tavisk/tavisk_core.h"
#include "tavisk/tavisk_device.h"

// The outcome of one property write: the SDK's status and the value read back afterwards.
struct CameraPropertyWrite {
  int status = -6;
  int readStatus = -6;
  double value = 0.0;  // the camera's value after the write, when readStatus is 0
};

// The SDK's log lines in Qt logging as "[TAVISK/<tag>] <message>"; any thread.
void taviskLogBridge(tavisk_log_level level, const char* tag, const char* message, void* userData);

class SystemPermissionService;

class CameraService : public QObject {
  Q_OBJECT

 public:
  explicit CameraService(QObject* parent = nullptr);
  ~CameraService() override;

  // Lists the SDK's cameras, keeps the open camera by its id, and stores the list.
  QList<DeviceInfo> enumerateDevices();

  // The service whose camera permission gates opening USB cameras; none: no gate.
  void setPermissionService(SystemPermissionService* service);

  QList<DeviceInfo> devices() const { return devices_; }
  bool isPreviewing() const { return previewing_; }
  QSize previewSize() const { return previewSize_; }
  QString lastError() const { return lastError_; }
  int lastResult() const { return lastResult_; }
  tavisk_device_internal* currentDeviceHandle() const { return currentDevice_; }
  int currentDeviceIndex() const { return currentIndex_; }
  // The id of the open camera; empty when none.
  QString currentDeviceId() const;
  bool isCurrentDevice(tavisk_device_internal* device) const;
  bool isPropertyOperationRunning() const { return propertyFuture_.isRunning(); }

  // Opens the camera at `position` of the stored list (closing any other first).
  // `skipRefresh` only appears in the log line.
  bool openDevice(int position, bool skipRefresh = false);
  void closeDevice();
  bool startPreview(int width, int height);
  void stopPreview();
  void forceReleaseAllDevices();
  // Stops and closes that camera; forgets it when it is the open one.
  void releaseDevice(tavisk_device_internal* device);
  // Forgets the open camera, closing it first when `closeDevice` is set.
  void resetCurrentDevice(bool closeDevice);

  // A still of the open camera, or the newest preview frame when none can be taken.
  QImage captureFrame();
  // A still for the WIA bridge; may switch the preview to `requiredSize` for up to 5 s.
  QImage captureFrameForWia(bool preview, QSize requiredSize);

  // One property task at a time on the global pool; see the .cpp for how requests share it.
  QFuture<CameraPropertySnapshot> startPropertyOperation(
      bool reset, std::vector<tavisk_property_info> properties);
  QFuture<CameraPropertySnapshot> readPropertiesAsync();
  QFuture<CameraPropertySnapshot> resetPropertiesAsync(
      std::vector<tavisk_property_info> properties);
  // Writes a property of the open camera at once and reads it back, so that a refused write is
  // seen as such (a warning names the status).
  CameraPropertyWrite writeProperty(int id, double value);

  static void frameCallback(const tavisk_image_view* view, void* userData);

 signals:
  // Emitted on the frame thread at most every 66 ms; connect queued.
  void frameReceived(QImage frame);
  void deviceError(QString message);

 private:
  void processFrame(const tavisk_image_view* view);
  void cancelPropertyOperation();
  // The SDK's handle of a listed camera: the one at its own SDK index when that still carries
  // its id, else the one that does; null when the camera is gone.
  static tavisk_device_internal* handleOf(const DeviceInfo& device);
  // Forgets the open camera (keeping the newest frame) and closes every camera.
  void closeAllKeepingLastFrame();
  // Makes `handle` at `position` the open camera, under frameMutex_.
  void adoptDevice(int position, tavisk_device_internal* handle);
  // Forgets the open camera and the preview, under frameMutex_.
  void forgetCurrentDevice();
  bool fail(const QString& message);

  QFuture<CameraPropertySnapshot> propertyFuture_;
  bool propertyTaskIsReset_ = false;
  std::shared_ptr<std::atomic<bool>> propertyCancel_;
  std::shared_ptr<CameraPropertyReadCompletion> propertyCompletion_;
  QString lastError_;
  int lastResult_ = 0;
  int currentIndex_ = -1;
  tavisk_device_internal* currentDevice_ = nullptr;
  bool previewing_ = false;
  QSize previewSize_;
  QImage currentImage_;  // shares its pixels with one of the ring buffers
  FrameThrottle throttle_{15};
  QVector<QImage> frameBuffers_;
  int nextBuffer_ = 0;
  QList<DeviceInfo> devices_;
  QPointer<SystemPermissionService> permissionService_;
  mutable QMutex frameMutex_;
};
