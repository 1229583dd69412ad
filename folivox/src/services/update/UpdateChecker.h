// Fetches this platform's update manifest, validates it and decides by version comparison
// whether an update exists.
#pragma once

#include <QObject>
#include <QUrl>

#include "services/update/UpdateInfo.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace Quendal {

// The platform folder of the update server and part of the working folder's name.
QString platformId();

class UpdateChecker : public QObject {
  Q_OBJECT

 public:
  // A stalled manifest request is given up after this long, so later checks can run.
  static constexpr int kManifestTimeoutMs = 30000;

  explicit UpdateChecker(QObject* parent = nullptr);

  void checkForUpdates(const QString& currentVersion);
  void setManifestTimeout(int milliseconds) { manifestTimeoutMs_ = milliseconds; }

  // The update server's base address; FOLIVOX_UPDATE_URL replaces it (test servers).
  static QString updateBaseUrl();
  static QUrl manifestUrl();
  static UpdateInfo parseManifest(const QByteArray& bytes, const QString& currentVersion);
  // Why the described update cannot be installed safely: the archive of the latest version
  // must be named by its SHA-256 (64 hexadecimal digits) and its size. Empty when it can.
  static QString missingArchiveFacts(const UpdateInfo& info);
  static int compareVersions(const QString& a, const QString& b);

 signals:
  void updateAvailable(const Quendal::UpdateInfo& info);
  void noUpdateAvailable();
  void checkFailed(const QString& error);

 private slots:
  void onManifestReceived(QNetworkReply* reply);

 private:
  QNetworkAccessManager* network_;
  QString currentVersion_;
  int manifestTimeoutMs_ = kManifestTimeoutMs;
};

}  // namespace Quendal
