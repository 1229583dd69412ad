#include "viewmodels/modules/ModuleViewModel.h"

#include "services/ConfigService.h"
#include "services/SoundService.h"

ModuleViewModel::ModuleViewModel(const QString& settingsName, QObject* parent)
    : BaseViewModel(parent), settingsName_(settingsName) {}

void ModuleViewModel::loadConfig(ConfigService* config) {
  if (config == nullptr) return;
  settings_ = config->moduleConfig(settingsName_);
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
  const QImage frame = camera_ ? camera_->latestFrame() : QImage();
  if (frame.isNull()) {
    setBusy(false);
    return QImage();
  }
  beginScanProcessing();
  setBusy(false);
  return frame;
}
