// The settings store: "settings.json" held in memory as one JSON object, addressed by
// "Section/key" paths, written back atomically when asked and when destroyed. Only a regular
// file of at most a few megabytes is read, and only a regular file is replaced.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "utils/RegularFile.h"

// One stored Wi-Fi station configuration; the password is in clear in memory only.
struct WifiStaProfile {
  QString ssid;
  QString staticIp;
  QString password;
  bool hasPassword = false;
};

class ConfigService : public QObject {
  Q_OBJECT

 public:
  explicit ConfigService(QObject* parent = nullptr);
  ~ConfigService() override;

  bool load();
  bool save();

  QVariant value(const QString& path, const QVariant& defaultValue = QVariant()) const;
  // The value of `path` in the settings file as it lies on disk, for what shows before the store
  // is loaded; `defaultValue` when the file or the value is missing or unreadable. Only reads.
  static QVariant storedValue(const QString& path, const QVariant& defaultValue = QVariant());
  void setValue(const QString& path, const QVariant& value);

  QJsonObject moduleConfig(const QString& moduleName) const;
  void setModuleConfig(const QString& moduleName, const QJsonObject& config);

  int jpegQuality() const;
  int pdfImageQuality() const;

  QStringList recentIps() const;
  void addRecentIp(const QString& address);
  void removeRecentIp(const QString& address);

  QList<WifiStaProfile> staProfiles() const;
  void saveStaProfile(const WifiStaProfile& profile);
  void removeStaProfile(const QString& ssid);

  QString filePath() const { return filePath_; }

 signals:
  void configChanged(const QString& path);

 private:
  QJsonValue valueAt(const QString& path) const { return valueIn(root_, path); }
  static QJsonValue valueIn(const QJsonObject& root, const QString& path);
  void keepBrokenFile(RegularFile::ReadResult read) const;
  void storeRecentIps(const QStringList& addresses);
  void storeStaProfiles(const QList<WifiStaProfile>& profiles);
  void setWifiMember(const QString& member, const QJsonValue& value);

  QJsonObject root_;
  QString filePath_;
};
