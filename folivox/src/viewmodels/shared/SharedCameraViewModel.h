// The one camera state of the process: the device list the user sees, the chosen camera, the
// preview and its resolution, mirror and rotation, and the newest frame. It sits on the camera
// service, follows the SDK's hot-plug events, reopens and restarts the camera when the user
// changes device or resolution, and handles the camera permission of USB cameras.
//
// Threads: all state belongs to the GUI thread. Frames arrive queued from the service's frame
// thread; device events are posted from SDK threads without waiting (a removal carries the id
// read on the SDK thread, while the handle still answers). frameMutex_ guards currentFrame_
// for snapshotFrame on worker threads.
#pragma once

#include <QImage>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QSize>

#include "services/DeviceInfo.h"
#include "tavisk/tavisk_device.h"
#include "viewmodels/BaseViewModel.h"

class CameraService;
class SystemPermissionService;

class SharedCameraViewModel : public BaseViewModel {
  Q_OBJECT
  Q_PROPERTY(QList<DeviceInfo> deviceList READ deviceList NOTIFY deviceListChanged)
  Q_PROPERTY(int currentDeviceIndex READ currentDeviceIndex WRITE setCurrentDeviceIndex NOTIFY
                 currentDeviceChanged)
  Q_PROPERTY(bool isPreviewRunning READ isPreviewRunning NOTIFY previewStateChanged)
  Q_PROPERTY(QImage currentFrame READ currentFrame NOTIFY frameReceived)
  Q_PROPERTY(QSize previewSize READ previewSize WRITE setPreviewSize NOTIFY previewSizeChanged)
  Q_PROPERTY(bool horizontalMirror READ horizontalMirror WRITE setHorizontalMirror NOTIFY
                 horizontalMirrorChanged)

 public:
  // The process-wide instance, created on the first call.
  static SharedCameraViewModel* instance();
  // Tests make instances of their own; the application uses instance().
  explicit SharedCameraViewModel(QObject* parent = nullptr);
  ~SharedCameraViewModel() override;

  // Connects the service's frames and registers the model as the SDK's device listener.
  void setCameraService(CameraService* service);
  CameraService* cameraService() const;
  void setPermissionService(SystemPermissionService* service);
  SystemPermissionService* permissionService() const;

  QList<DeviceInfo> deviceList() const { return deviceList_; }
  int currentDeviceIndex() const { return currentDeviceIndex_; }
  QString currentDeviceId() const { return currentDeviceId_; }
  bool isPreviewRunning() const { return previewRunning_; }
  // A chosen camera waits for the system's camera permission before it opens.
  bool isWaitingForPermission() const { return !pendingPermissionDeviceId_.isEmpty(); }
  QSize previewSize() const { return previewSize_; }
  bool horizontalMirror() const { return horizontalMirror_; }
  double rotation() const { return rotation_; }
  // The newest frame, for the GUI thread (no lock).
  QImage currentFrame() const { return currentFrame_; }
  // The newest frame, for worker threads.
  QImage snapshotFrame() const;

  void setHorizontalMirror(bool mirror);
  // Truncated to a multiple of 90 and brought into 0..270.
  void setRotation(double degrees);

 public slots:
  void refreshDevices();
  void setCurrentDeviceIndex(int index);
  void startPreview();
  void stopPreview();
  void setPreviewSize(QSize size);
  void pauseFrames() { framesPaused_ = true; }
  void resumeFrames() { framesPaused_ = false; }
  QImage captureFrame();

 signals:
  void deviceListChanged();
  void deviceAdded(DeviceInfo device);
  void deviceRemoved(DeviceInfo device);
  void currentDeviceChanged();
  void currentDeviceDisconnected();
  void previewStateChanged();
  void frameReceived(QImage frame);
  void previewSizeChanged();
  void horizontalMirrorChanged();
  // The resolution asked for and the frame size that really arrives.
  void virtualScaleChanged(const QSize& target, const QSize& real);

 private slots:
  void onTaviskDeviceChange() { refreshDevices(); }
  void handleDeviceRemoved(qulonglong handle, const QString& id);

 private:
  static void deviceListener(int event, tavisk_device_internal* device, void* userData);
  void onFrame(const QImage& frame);
  bool checkDeviceChanges(const QList<DeviceInfo>& newList, bool emitSignals);
  void syncDeviceListFromService();
  // The chosen camera is gone: forget it and announce it, in the documented signal order.
  void loseCurrentDevice();
  void clearFrame();
  bool blockedByPermission(int index);
  void onPermissionsChanged();
  void clearPendingPermission();
  void applyOrientation();
  void fail(const QString& message);

  QPointer<SystemPermissionService> permissionService_;
  QString pendingPermissionDeviceId_;
  bool resumePreviewAfterPermission_ = false;
  bool permissionRequestScheduled_ = false;
  QPointer<CameraService> cameraService_;
  QList<DeviceInfo> deviceList_;
  int currentDeviceIndex_ = -1;
  bool previewRunning_ = false;
  bool framesPaused_ = false;
  bool restartPending_ = false;  // a resolution change waits to restart the preview
  mutable QMutex frameMutex_;
  QImage currentFrame_;
  double rotation_ = 0;
  bool horizontalMirror_ = false;
  QSize previewSize_{1920, 1080};
  QSize lastFrameSize_;
  QString currentDeviceId_;
  bool hasSeenDevices_ = false;
  bool listening_ = false;  // registered as the SDK's device listener
};
