#include "services/update/UpdateChecker.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

namespace Quendal {
namespace {

const QString kProduct = QStringLiteral("Folivox");
const QString kDefaultBaseUrl = QStringLiteral("https://updates.quendal.com/software/Folivox");

// Sizes come as numbers or as numeric strings; a number no 64-bit size can hold reads as none.
qint64 readSize(const QJsonValue& value) {
  if (value.isString()) return value.toString().toLongLong();
  constexpr double kBeyond = 9223372036854775808.0;  // 2^63
  const double size = value.toDouble();
  return size > -kBeyond && size < kBeyond ? static_cast<qint64>(size) : 0;
}

QMap<QString, QString> readTextMap(const QJsonValue& value) {
  QMap<QString, QString> map;
  const QJsonObject object = value.toObject();
  for (auto it = object.begin(); it != object.end(); ++it)
    map.insert(it.key(), it.value().toString());
  return map;
}

QMap<QString, qint64> readSizeMap(const QJsonValue& value) {
  QMap<QString, qint64> map;
  const QJsonObject object = value.toObject();
  for (auto it = object.begin(); it != object.end(); ++it)
    map.insert(it.key(), readSize(it.value()));
  return map;
}

DeltaInfo readDelta(const QJsonObject& object) {
  DeltaInfo delta;
  delta.from = object.value("from").toString();
  delta.url = object.value("url").toString();
  delta.patchSize = readSize(object.value("patch_size"));
  delta.patchSha256 = object.value("patch_sha256").toString();
  delta.resultSha256 = object.value("result_sha256").toString();
  delta.signature = object.value("ed25519_sig").toString();
  return delta;
}

}  // namespace

QString platformId() { return QStringLiteral("linux") + "-" + QStringLiteral("x64"); }

UpdateChecker::UpdateChecker(QObject* parent)
    : QObject(parent), network_(new QNetworkAccessManager(this)) {
  connect(network_, &QNetworkAccessManager::finished, this, &UpdateChecker::onManifestReceived);
}

QString UpdateChecker::updateBaseUrl() {
  const QString configured = qEnvironmentVariable("FOLIVOX_UPDATE_URL");
  return configured.isEmpty() ? kDefaultBaseUrl : configured;
}

QUrl UpdateChecker::manifestUrl() {
  return QUrl(updateBaseUrl() + "/" + platformId() + "/manifest.json");
}

void UpdateChecker::checkForUpdates(const QString& currentVersion) {
  currentVersion_ = currentVersion;
  const QUrl url = manifestUrl();
  qInfo() << "[UpdateChecker]"
          << "Checking for updates, current:" << currentVersion << "manifest:" << url.toString();
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(manifestTimeoutMs_);
  network_->get(request);
}

void UpdateChecker::onManifestReceived(QNetworkReply* reply) {
  reply->deleteLater();
  if (reply->error() != QNetworkReply::NoError) {
    qWarning() << "[UpdateChecker]"
               << "Manifest download failed:" << reply->errorString() << "HTTP"
               << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    emit checkFailed(reply->errorString());
    return;
  }
  const QByteArray body = reply->readAll();
  qDebug() << "[UpdateChecker]"
           << "Manifest received, size:" << body.size() << "bytes";
  qDebug() << "[UpdateChecker]"
           << "Manifest content:" << body;
  const UpdateInfo info = parseManifest(body, currentVersion_);
  if (info.latestVersion.isEmpty()) {
    qWarning() << "[UpdateChecker]"
               << "Invalid manifest (empty latest_version)";
    emit checkFailed(QStringLiteral("Invalid manifest"));
    return;
  }
  qInfo() << "[UpdateChecker]"
          << "Platform:" << platformId() << "Latest:" << info.latestVersion
          << "Current:" << currentVersion_ << "Min supported:" << info.minSupportedVersion
          << "Mandatory:" << info.mandatory << "Deltas:" << info.deltas.size()
          << "Full URL:" << info.fullUrl;
  // Only a newer version is offered: a manifest naming an older one cannot downgrade.
  if (compareVersions(currentVersion_, info.latestVersion) < 0) {
    if (const QString problem = missingArchiveFacts(info); !problem.isEmpty()) {
      qWarning() << "[UpdateChecker]" << problem;
      emit checkFailed(problem);
      return;
    }
    qInfo() << "[UpdateChecker]"
            << "Update available:" << currentVersion_ << "->" << info.latestVersion;
    emit updateAvailable(info);
  } else {
    qInfo() << "[UpdateChecker]"
            << "No update available (already up to date)";
    emit noUpdateAvailable();
  }
}

UpdateInfo UpdateChecker::parseManifest(const QByteArray& bytes, const QString& currentVersion) {
  const QJsonDocument document = QJsonDocument::fromJson(bytes);
  if (!document.isObject()) return {};
  const QJsonObject root = document.object();
  const QJsonValue manifestVersion = root.value("manifest_version");
  if (!manifestVersion.isDouble() || manifestVersion.toDouble() != 1.0 ||
      root.value("product").toString() != kProduct ||
      root.value("platform").toString() != platformId()) {
    return {};
  }
  UpdateInfo info;
  info.latestVersion = root.value("latest_version").toString();
  info.releaseDate = root.value("release_date").toString();
  info.releaseNotesUrl = root.value("release_notes_url").toString();
  info.minSupportedVersion = root.value("min_supported_version").toString();
  const QJsonObject full = root.value("full").toObject();
  info.fullUrl = full.value("url").toString();
  info.fullSize = readSize(full.value("size"));
  info.fullSha256 = full.value("sha256").toString();
  info.fullSignature = full.value("ed25519_sig").toString();
  info.fileListByVersion = readTextMap(root.value("file_list_by_version"));
  info.archiveSha256ByVersion = readTextMap(root.value("archive_sha256_by_version"));
  info.archiveSizeByVersion = readSizeMap(root.value("archive_size_by_version"));
  for (const QJsonValue& delta : root.value("deltas").toArray()) {
    info.deltas.append(readDelta(delta.toObject()));
  }
  info.mandatory = !info.minSupportedVersion.isEmpty() &&
                   compareVersions(currentVersion, info.minSupportedVersion) < 0;
  return info;
}

QString UpdateChecker::missingArchiveFacts(const UpdateInfo& info) {
  static const QRegularExpression kDigest(QStringLiteral("^[0-9A-Fa-f]{64}$"));
  if (!kDigest.match(info.archiveSha256ByVersion.value(info.latestVersion)).hasMatch()) {
    return QStringLiteral("Invalid manifest: no archive SHA-256 for version %1")
        .arg(info.latestVersion);
  }
  if (info.archiveSizeByVersion.value(info.latestVersion) <= 0) {
    return QStringLiteral("Invalid manifest: no archive size for version %1")
        .arg(info.latestVersion);
  }
  return {};
}

int UpdateChecker::compareVersions(const QString& a, const QString& b) {
  const QStringList left = a.split('.');
  const QStringList right = b.split('.');
  const auto part = [](const QStringList& parts, int i) -> qlonglong {
    if (i >= parts.size()) return 0;
    bool whole = false;
    const qlonglong value = parts[i].toLongLong(&whole);
    return whole ? value : 0;
  };
  for (int i = 0; i < std::max(left.size(), right.size()); ++i) {
    const qlonglong x = part(left, i);
    const qlonglong y = part(right, i);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace Quendal
