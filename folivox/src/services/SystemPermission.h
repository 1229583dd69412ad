// The permission kinds, states and actions the application knows, and one listed entry.
#pragma once

#include <QMetaType>

enum class SystemPermissionKind : int { Camera = 0, Microphone = 1, InputMonitoring = 2 };

enum class SystemPermissionState : int {
  Allowed = 0,
  NotRequested = 1,
  Denied = 2,
  Restricted = 3,
  SystemManaged = 4,
  Unknown = 5
};

enum class SystemPermissionAction : int { None = 0, Request = 1, OpenSettings = 2 };

struct SystemPermissionEntry {
  SystemPermissionKind kind = SystemPermissionKind::Camera;
  SystemPermissionState state = SystemPermissionState::Unknown;
  SystemPermissionAction action = SystemPermissionAction::None;
  bool requestInFlight = false;
};

Q_DECLARE_METATYPE(SystemPermissionState)
