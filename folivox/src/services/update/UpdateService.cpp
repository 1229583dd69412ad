#include "services/update/UpdateService.h"

#include <QDebug>

namespace Quendal {

UpdateService::UpdateService(ConfigService* config, QObject* parent)
    : QObject(parent), config_(config) {}

void UpdateService::checkForUpdates() {
  if (state_ != State::Idle && state_ != State::Failed) return;
  state_ = State::Checking;
  qInfo() << "Checking for updates";
  emit checkStarted();
}

}  // namespace Quendal
