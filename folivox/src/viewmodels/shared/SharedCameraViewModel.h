// The process-wide camera view model that every module shares.
#pragma once

#include <QImage>
#include <QPointer>
#include <QSize>

#include "viewmodels/BaseViewModel.h"

class CameraService;
class SystemPermissionService;

class SharedCameraViewModel : public BaseViewModel {
  Q_OBJECT

 public:
  static SharedCameraViewModel* instance();

  void setPermissionService(SystemPermissionService* service);
  SystemPermissionService* permissionService() const;
  void setCameraService(CameraService* service);
  CameraService* cameraService() const;

  // The newest preview frame; null while no camera delivers.
  QImage latestFrame() const { return latestFrame_; }

 signals:
  void previewStateChanged();
  void deviceListChanged();
  void currentDeviceChanged();
  void virtualScaleChanged(const QSize& target, const QSize& real);

 private:
  SharedCameraViewModel() = default;

  QPointer<SystemPermissionService> permissionService_;
  QPointer<CameraService> cameraService_;
  QImage latestFrame_;
};
