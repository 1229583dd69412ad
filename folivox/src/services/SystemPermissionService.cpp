#include "services/SystemPermissionService.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>

SystemPermissionService::SystemPermissionService(QObject* parent)
    : SystemPermissionService(std::make_unique<LinuxPermissionPlatform>(), parent) {}

SystemPermissionService::SystemPermissionService(std::unique_ptr<SystemPermissionPlatform> platform,
                                                 QObject* parent)
    : QObject(parent), platform_(std::move(platform)) {
  qRegisterMetaType<SystemPermissionState>("SystemPermissionState");
  // A user coming back from the system's settings should see fresh states everywhere.
  if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(application, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
              if (state == Qt::ApplicationActive) emit permissionsChanged();
            });
  }
}

SystemPermissionService::~SystemPermissionService() = default;

QList<SystemPermissionEntry> SystemPermissionService::platformPermissions() const {
  return platform_->permissions();
}

QList<SystemPermissionEntry> SystemPermissionService::permissions() const {
  QList<SystemPermissionEntry> entries = platformPermissions();
  for (SystemPermissionEntry& entry : entries) {
    entry.requestInFlight = pendingRequests_.contains(static_cast<int>(entry.kind));
  }
  return entries;
}

bool SystemPermissionService::performAction(SystemPermissionKind kind) {
  const QList<SystemPermissionEntry> entries = permissions();
  const auto found =
      std::find_if(entries.begin(), entries.end(),
                   [kind](const SystemPermissionEntry& e) { return e.kind == kind; });
  if (found == entries.end() || found->action == SystemPermissionAction::None ||
      found->requestInFlight) {
    return false;
  }
  const bool isRequest = found->action == SystemPermissionAction::Request;
  if (isRequest) {
    pendingRequests_.insert(static_cast<int>(kind));
    emit permissionsChanged();
  }
  QPointer<SystemPermissionService> self(this);
  const bool started = platform_->startAction(kind, [self, kind, isRequest] {
    // Always later, on the GUI thread, and only while the service still exists.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, kind, isRequest] {
          if (self) self->completeAction(kind, isRequest);
        },
        Qt::QueuedConnection);
  });
  if (!started && isRequest) {
    pendingRequests_.remove(static_cast<int>(kind));
    emit permissionsChanged();
  }
  return started;
}

void SystemPermissionService::completeAction(SystemPermissionKind kind, bool wasRequest) {
  if (wasRequest) pendingRequests_.remove(static_cast<int>(kind));
  emit permissionsChanged();
}
