#include "viewmodels/modules/BookViewModel.h"

#include "services/ConfigService.h"

void BookViewModel::setConfigService(ConfigService* config) {
  if (config_ != nullptr) disconnect(config_, nullptr, this, nullptr);
  config_ = config;
  if (config_ == nullptr) return;
  connect(config_, &ConfigService::configChanged, this, [this] { readSettings(); });
  readSettings();
}

void BookViewModel::readSettings() {
  keepOriginals_ = config_->value(QStringLiteral("Settings/book_keep_originals"), false).toBool();
}
