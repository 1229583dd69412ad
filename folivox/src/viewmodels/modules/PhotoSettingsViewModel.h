// The photo module's output settings, shared with the document module.
#pragma once

#include <QJsonObject>

#include "viewmodels/BaseViewModel.h"

class PhotoSettingsViewModel : public BaseViewModel {
  Q_OBJECT

 public:
  explicit PhotoSettingsViewModel(QObject* parent = nullptr) : BaseViewModel(parent) {}

  int jpegQuality() const { return jpegQuality_; }
  QString savePath() const { return savePath_; }
  QString namePrefix() const { return settings_.value("name_prefix").toString("IMG"); }

  // Reads and writes the "Photo" object; keys it does not know are kept.
  void loadConfig(ConfigService* config) override;
  void saveConfig(ConfigService* config) override;

 public slots:
  void setJpegQuality(int quality) { jpegQuality_ = quality; }
  void setSavePath(const QString& folder) { savePath_ = folder; }

 private:
  int jpegQuality_ = 85;
  QString savePath_;
  QJsonObject settings_;
};
