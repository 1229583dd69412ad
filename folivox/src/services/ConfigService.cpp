#include "services/ConfigService.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include "services/DpapiSecret.h"
#include "utils/AppPaths.h"
#include "utils/RegularFile.h"
#include "utils/StagedOutputFile.h"

namespace {

constexpr int kMaxRecentIps = 10;
constexpr int kMaxStaProfiles = 10;
// Far above any real settings file (a few kilobytes); bounds what start-up reads.
constexpr qint64 kMaxSettingsBytes = qint64(4) << 20;

const QString kConfigVersion = QStringLiteral("config_version");

void ensureVersion(QJsonObject& root) {
  if (!root.contains(kConfigVersion)) root.insert(kConfigVersion, 1);
}

// Stores `value` under the remaining path parts, replacing anything that is not an object on
// the way down, and returns the changed object for its parent.
QJsonObject storeAt(QJsonObject object, const QStringList& parts, int index,
                    const QJsonValue& value) {
  const QString& name = parts.at(index);
  if (index == parts.size() - 1) {
    object.insert(name, value);
    return object;
  }
  const QJsonValue child = object.value(name);
  object.insert(
      name, storeAt(child.isObject() ? child.toObject() : QJsonObject(), parts, index + 1, value));
  return object;
}

int qualityFor(int choice) {
  switch (choice) {
    case 1:
      return 95;
    case 2:
      return 60;
    default:
      return 85;
  }
}

}  // namespace

ConfigService::ConfigService(QObject* parent)
    : QObject(parent), filePath_(AppPaths::configFilePath()) {
  QDir().mkpath(AppPaths::configDir());
  qInfo() << "Config file:" << filePath_;
}

ConfigService::~ConfigService() { save(); }

bool ConfigService::load() {
  QByteArray bytes;
  const RegularFile::ReadResult read = RegularFile::readWhole(filePath_, kMaxSettingsBytes, &bytes);
  if (read == RegularFile::ReadResult::Missing) {
    root_ = QJsonObject{{kConfigVersion, 1}};
    return false;
  }
  if (read != RegularFile::ReadResult::Read) {
    qWarning() << "Config file not read:" << filePath_ << RegularFile::describe(read);
    keepBrokenFile(read);
    root_ = QJsonObject();
    return false;
  }
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError) {
    qWarning() << "Config parse error:" << error.errorString();
    keepBrokenFile(read);
    root_ = QJsonObject();
    return false;
  }
  if (!document.isObject()) {
    // Its settings are lost to the next save; keep the text for the user.
    qInfo() << "Config file holds no JSON object, kept as" << filePath_ + ".broken";
    keepBrokenFile(read);
  }
  root_ = document.isObject() ? document.object() : QJsonObject();
  ensureVersion(root_);
  return true;
}

// The next save replaces the broken file; its content stays beside it for the user.
void ConfigService::keepBrokenFile(RegularFile::ReadResult read) const {
  const QString keptCopy = filePath_ + QStringLiteral(".broken");
  if (read == RegularFile::ReadResult::NotRegular) return;  // a device or pipe holds no text
  QFile::remove(keptCopy);
  if (read == RegularFile::ReadResult::TooLarge) {
    // Moved, not copied: a copy could take long and fill the disk.
    QFile::rename(filePath_, keptCopy);
  } else {
    QFile::copy(filePath_, keptCopy);
  }
}

bool ConfigService::save() {
  // Written beside the target and renamed over it, so an interrupted save keeps the old file.
  ensureVersion(root_);
  const QByteArray json = QJsonDocument(root_).toJson(QJsonDocument::Indented);
  if (!writeStaged(filePath_, [&](QFile& file) { return file.write(json) == json.size(); })) {
    qWarning() << "Cannot save config:" << filePath_;
    return false;
  }
  return true;
}

QJsonValue ConfigService::valueIn(const QJsonObject& root, const QString& path) {
  QJsonValue current = root;
  for (const QString& part : path.split(QLatin1Char('/'))) {
    if (!current.isObject()) return QJsonValue(QJsonValue::Null);
    current = current.toObject().value(part);
  }
  return current;
}

namespace {

QVariant orDefault(const QJsonValue& found, const QVariant& defaultValue) {
  if (found.isUndefined() || found.isNull()) return defaultValue;
  return found.toVariant();
}

}  // namespace

QVariant ConfigService::value(const QString& path, const QVariant& defaultValue) const {
  return orDefault(valueAt(path), defaultValue);
}

QVariant ConfigService::storedValue(const QString& path, const QVariant& defaultValue) {
  QByteArray bytes;
  if (RegularFile::readWhole(AppPaths::configFilePath(), kMaxSettingsBytes, &bytes) !=
      RegularFile::ReadResult::Read) {
    return defaultValue;
  }
  // A broken file is left as it is: the store's own load keeps it for the user.
  return orDefault(valueIn(QJsonDocument::fromJson(bytes).object(), path), defaultValue);
}

void ConfigService::setValue(const QString& path, const QVariant& value) {
  const QJsonValue json = QJsonValue::fromVariant(value);
  if (valueAt(path) == json) return;
  root_ = storeAt(root_, path.split(QLatin1Char('/')), 0, json);
  emit configChanged(path);
}

QJsonObject ConfigService::moduleConfig(const QString& moduleName) const {
  const QJsonValue modules = root_.value(QStringLiteral("Modules"));
  if (!modules.isObject()) return QJsonObject();
  const QJsonValue config = modules.toObject().value(moduleName);
  return config.isObject() ? config.toObject() : QJsonObject();
}

void ConfigService::setModuleConfig(const QString& moduleName, const QJsonObject& config) {
  root_ = storeAt(root_, {QStringLiteral("Modules"), moduleName}, 0, config);
  emit configChanged(QStringLiteral("Modules/") + moduleName);
}

int ConfigService::jpegQuality() const {
  return qualityFor(value(QStringLiteral("Settings/jpg_compression"), 0).toInt());
}

int ConfigService::pdfImageQuality() const {
  return qualityFor(value(QStringLiteral("Settings/pdf_img_compression"), 0).toInt());
}

QStringList ConfigService::recentIps() const {
  QStringList addresses;
  for (const QJsonValue& entry : valueAt(QStringLiteral("Wifi/RecentIps")).toArray()) {
    const QString address = entry.toString().trimmed();
    if (!address.isEmpty() && !addresses.contains(address)) addresses.append(address);
  }
  return addresses;
}

void ConfigService::setWifiMember(const QString& member, const QJsonValue& value) {
  root_ = storeAt(root_, {QStringLiteral("Wifi"), member}, 0, value);
}

void ConfigService::storeRecentIps(const QStringList& addresses) {
  setWifiMember(QStringLiteral("RecentIps"), QJsonArray::fromStringList(addresses));
  save();
  emit configChanged(QStringLiteral("Wifi/RecentIps"));
}

void ConfigService::addRecentIp(const QString& address) {
  const QString trimmed = address.trimmed();
  if (trimmed.isEmpty()) return;
  QStringList addresses = recentIps();
  addresses.removeAll(trimmed);
  addresses.prepend(trimmed);
  while (addresses.size() > kMaxRecentIps) addresses.removeLast();
  storeRecentIps(addresses);
}

void ConfigService::removeRecentIp(const QString& address) {
  QStringList addresses = recentIps();
  if (addresses.removeAll(address.trimmed()) > 0) storeRecentIps(addresses);
}

QList<WifiStaProfile> ConfigService::staProfiles() const {
  QList<WifiStaProfile> profiles;
  for (const QJsonValue& entry : valueAt(QStringLiteral("Wifi/StaProfiles")).toArray()) {
    if (!entry.isObject()) continue;
    const QJsonObject object = entry.toObject();
    WifiStaProfile profile;
    profile.ssid = object.value(QStringLiteral("ssid")).toString().trimmed();
    if (profile.ssid.isEmpty()) continue;
    profile.staticIp = object.value(QStringLiteral("staticIp")).toString().trimmed();
    const QString sealed = object.value(QStringLiteral("passwordProtected")).toString();
    if (!sealed.isEmpty()) profile.password = DpapiSecret::unprotect(sealed);
    profile.hasPassword = !profile.password.isEmpty();
    profiles.append(profile);
  }
  return profiles;
}

void ConfigService::storeStaProfiles(const QList<WifiStaProfile>& profiles) {
  QJsonArray array;
  for (const WifiStaProfile& profile : profiles) {
    QJsonObject object{{QStringLiteral("ssid"), profile.ssid},
                       {QStringLiteral("staticIp"), profile.staticIp}};
    if (profile.hasPassword) {
      const QString sealed = DpapiSecret::protect(profile.password);
      if (!sealed.isEmpty()) object.insert(QStringLiteral("passwordProtected"), sealed);
    }
    array.append(object);
  }
  setWifiMember(QStringLiteral("StaProfiles"), array);
  save();
  emit configChanged(QStringLiteral("Wifi/StaProfiles"));
}

void ConfigService::saveStaProfile(const WifiStaProfile& profile) {
  WifiStaProfile stored;
  stored.ssid = profile.ssid.trimmed();
  if (stored.ssid.isEmpty()) return;
  stored.staticIp = profile.staticIp.trimmed();
  stored.password = profile.password;
  stored.hasPassword = !stored.password.isEmpty();

  QList<WifiStaProfile> profiles = staProfiles();
  profiles.erase(std::remove_if(profiles.begin(), profiles.end(),
                                [&](const WifiStaProfile& p) { return p.ssid == stored.ssid; }),
                 profiles.end());
  profiles.prepend(stored);
  while (profiles.size() > kMaxStaProfiles) profiles.removeLast();
  storeStaProfiles(profiles);
}

void ConfigService::removeStaProfile(const QString& ssid) {
  const QString trimmed = ssid.trimmed();
  if (trimmed.isEmpty()) return;
  QList<WifiStaProfile> profiles = staProfiles();
  const auto kept = std::remove_if(profiles.begin(), profiles.end(),
                                   [&](const WifiStaProfile& p) { return p.ssid == trimmed; });
  if (kept == profiles.end()) return;
  profiles.erase(kept, profiles.end());
  storeStaProfiles(profiles);
}
