#include "viewmodels/modules/PhotoSettingsViewModel.h"

#include "services/ConfigService.h"

void PhotoSettingsViewModel::loadConfig(ConfigService* config) {
  if (config != nullptr) settings_ = config->moduleConfig(QStringLiteral("Photo"));
}

void PhotoSettingsViewModel::saveConfig(ConfigService* config) {
  if (config == nullptr) return;
  settings_.insert(QStringLiteral("save_path"), savePath_);
  config->setModuleConfig(QStringLiteral("Photo"), settings_);
}
