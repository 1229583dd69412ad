// Scripted services for the settings pages' tests.
#pragma once

#include <QList>
#include <functional>

#include "services/SystemPermissionPlatform.h"

namespace folivox::testing {

// Entries the test sets; an action starts when `startsActions` and completes when the test
// calls `complete()`.
class ScriptedPermissionPlatform : public SystemPermissionPlatform {
 public:
  QList<SystemPermissionEntry> entries;
  bool startsActions = true;
  QList<SystemPermissionKind> started;

  QList<SystemPermissionEntry> permissions() const override { return entries; }
  bool startAction(SystemPermissionKind kind, std::function<void()> completion) override {
    if (!startsActions) return false;
    started.append(kind);
    pending_.append(std::move(completion));
    return true;
  }
  void complete() {
    for (const auto& completion : pending_) completion();
    pending_.clear();
  }

 private:
  QList<std::function<void()>> pending_;
};

// The Windows 10 pair: camera and microphone, both managed by the system.
inline QList<SystemPermissionEntry> systemManagedCameraAndMicrophone() {
  return {{SystemPermissionKind::Camera, SystemPermissionState::SystemManaged,
           SystemPermissionAction::OpenSettings, false},
          {SystemPermissionKind::Microphone, SystemPermissionState::SystemManaged,
           SystemPermissionAction::OpenSettings, false}};
}

}  // namespace folivox::testing
