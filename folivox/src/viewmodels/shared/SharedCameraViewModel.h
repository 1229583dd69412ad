// The process-wide camera view model that every module shares.
#pragma once

#include <QObject>
#include <QPointer>

class SystemPermissionService;

class SharedCameraViewModel : public QObject {
  Q_OBJECT

 public:
  static SharedCameraViewModel* instance();

  void setPermissionService(SystemPermissionService* service);
  SystemPermissionService* permissionService() const { return permissionService_; }

 private:
  SharedCameraViewModel() = default;

  QPointer<SystemPermissionService> permissionService_;
};
