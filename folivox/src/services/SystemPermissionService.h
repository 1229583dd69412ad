// Which system permissions matter on this machine, their state, and the action that changes
// them. On Linux the list is empty.
#pragma once

#include <QObject>
#include <QSet>
#include <memory>

#include "services/SystemPermissionPlatform.h"

class SystemPermissionService : public QObject {
  Q_OBJECT

 public:
  explicit SystemPermissionService(QObject* parent = nullptr);
  SystemPermissionService(std::unique_ptr<SystemPermissionPlatform> platform, QObject* parent);
  ~SystemPermissionService() override;

  // The platform's entries as it reports them; permissions() adds the requests in flight.
  QList<SystemPermissionEntry> platformPermissions() const;
  QList<SystemPermissionEntry> permissions() const;
  bool performAction(SystemPermissionKind kind);

 signals:
  void permissionsChanged();

 private:
  void completeAction(SystemPermissionKind kind, bool wasRequest);

  std::unique_ptr<SystemPermissionPlatform> platform_;
  QSet<int> pendingRequests_;
};
