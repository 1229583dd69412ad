// What the running system says about permissions, behind an interface so the permission panel
// can be tested with scripted entries.
#pragma once

#include <QList>
#include <functional>

#include "services/SystemPermission.h"

class SystemPermissionPlatform {
 public:
  virtual ~SystemPermissionPlatform() = default;

  virtual QList<SystemPermissionEntry> permissions() const = 0;
  // Starts the action for `kind`; calls `completion` (at once or later) when it started and
  // returns whether it did. A refused action never calls `completion`.
  virtual bool startAction(SystemPermissionKind kind, std::function<void()> completion) = 0;
};

// Linux desktops have no camera or microphone privacy pages: nothing to list, nothing to do.
class LinuxPermissionPlatform : public SystemPermissionPlatform {
 public:
  QList<SystemPermissionEntry> permissions() const override { return {}; }
  bool startAction(SystemPermissionKind, std::function<void()>) override { return false; }
};
