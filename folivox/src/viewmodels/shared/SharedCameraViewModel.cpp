#include "viewmodels/shared/SharedCameraViewModel.h"

#include "services/SystemPermissionService.h"

SharedCameraViewModel* SharedCameraViewModel::instance() {
  static SharedCameraViewModel* model = new SharedCameraViewModel;  // lives for the process
  return model;
}

void SharedCameraViewModel::setPermissionService(SystemPermissionService* service) {
  permissionService_ = service;
}
