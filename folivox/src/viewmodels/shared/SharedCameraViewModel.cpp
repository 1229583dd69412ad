#include "viewmodels/shared/SharedCameraViewModel.h"

#include "services/CameraService.h"
#include "services/SystemPermissionService.h"

SharedCameraViewModel* SharedCameraViewModel::instance() {
  static SharedCameraViewModel* model = new SharedCameraViewModel;  // lives for the process
  return model;
}

void SharedCameraViewModel::setPermissionService(SystemPermissionService* service) {
  permissionService_ = service;
}

void SharedCameraViewModel::setCameraService(CameraService* service) { cameraService_ = service; }

SystemPermissionService* SharedCameraViewModel::permissionService() const {
  return permissionService_;
}

CameraService* SharedCameraViewModel::cameraService() const { return cameraService_; }
