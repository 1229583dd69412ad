#include "services/update/LocalArchiveJob.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "services/update/PackageVerification.h"
#include "services/update/TarCreator.h"
#include "utils/Sha256Digest.h"

namespace Quendal {

bool createLocalArchive(const QString& fileListPath, const QString& archivePath) {
  const QDir applicationDir(QCoreApplication::applicationDirPath());
  const QString parentDir = QFileInfo(applicationDir.absolutePath()).absolutePath();
  const QString bundleName = applicationDir.dirName();
  qDebug() << "[UpdateService]"
           << "createLocalArchive parentDir:" << parentDir << "bundleName:" << bundleName;
  return TarCreator::create(archivePath, fileListPath, parentDir, bundleName);
}

bool buildLocalArchive(const QString& fileListPath, const QString& archivePath,
                       const QString& expectedSha256) {
  qInfo() << "[UpdateService]"
          << "Creating local archive (async)...";
  if (!createLocalArchive(fileListPath, archivePath)) return false;
  if (expectedSha256.isEmpty()) return true;
  const QString actual = hexString(Sha256Digest::ofFile(archivePath));
  qDebug() << "[UpdateService]"
           << "Local archive SHA-256 expected:" << expectedSha256;
  qDebug() << "[UpdateService]"
           << "Local archive SHA-256 actual:  " << actual;
  if (actual.toLower() != expectedSha256.toLower()) {
    qWarning() << "[UpdateService]"
               << "Local archive SHA-256 mismatch";
    qWarning() << "[UpdateService]"
               << "  expected:" << expectedSha256;
    qWarning() << "[UpdateService]"
               << "  actual:  " << actual;
    return false;
  }
  qDebug() << "[UpdateService]"
           << "Local archive SHA-256 OK";
  return true;
}

}  // namespace Quendal
