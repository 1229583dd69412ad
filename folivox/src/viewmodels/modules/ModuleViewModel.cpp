#include "viewmodels/modules/ModuleViewModel.h"

#include <QFileInfo>

#include "services/ConfigService.h"
#include "services/SoundService.h"

ModuleViewModel::ModuleViewModel(const QString& settingsName, QObject* parent)
    : BaseViewModel(parent), settingsName_(settingsName) {}

void ModuleViewModel::loadConfig(ConfigService* config) {
  if (config == nullptr) return;
  settings_ = config->moduleConfig(settingsName_);
  // The folder the user chose survives a restart; one that is gone leaves the starting folder.
  const QString stored = settings_.value(QStringLiteral("save_path")).toString();
  if (!stored.isEmpty() && QFileInfo(stored).isDir()) setSavePath(stored);
}

void ModuleViewModel::saveConfig(ConfigService* config) {
  if (config == nullptr) return;
  settings_.insert(QStringLiteral("save_path"), savePath_);
  config->setModuleConfig(settingsName_, settings_);
}

QImage ModuleViewModel::startCapture() {
  if (!canStartScan()) return QImage();
  if (SoundService* sound = SoundService::instance()) sound->playCaptureSound();
  setBusy(true);
  const QImage frame = camera_ ? camera_->currentFrame() : QImage();
  if (frame.isNull()) {
    setBusy(false);
    return QImage();
  }
  beginScanProcessing();
  setBusy(false);
  return frame;
}
