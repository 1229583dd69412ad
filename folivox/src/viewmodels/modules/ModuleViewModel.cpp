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

QImage ModuleViewModel::liveFrame() const { return camera_ ? camera_->currentFrame() : QImage(); }

void ModuleViewModel::keepUnsavedCapturesIn(const QString& folder) {
  unsaved_ = std::make_unique<UnsavedCaptures>(folder);
}

void ModuleViewModel::listSavedImages(const QList<QPair<QImage, QString>>& saved) {
  if (imageList_ == nullptr) return;
  for (const auto& [image, path] : saved) {
    imageList_->finishLoadingItem(imageList_->addLoadingPlaceholder(image), image, path);
  }
}

void ModuleViewModel::reportUnsavedCaptures(int kept, int lost) {
  if (kept > 0) setErrorMessage(tr("图像保存失败，已暂存，下次拍摄时将再次保存"));
  if (lost > 0) setErrorMessage(tr("图像保存失败，且无法暂存"));
}

QImage ModuleViewModel::startCapture() {
  if (!canStartScan()) return QImage();
  if (SoundService* sound = SoundService::instance()) sound->playCaptureSound();
  setBusy(true);
  const QImage frame = liveFrame();
  if (frame.isNull()) {
    setBusy(false);
    return QImage();
  }
  beginScanProcessing();
  setBusy(false);
  return frame;
}
