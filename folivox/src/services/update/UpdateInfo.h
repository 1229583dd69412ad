// What the update manifest describes: the latest version, its full package, the per-version
// file lists and archive digests, and the delta patches from older versions.
#pragma once

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

namespace Quendal {

struct DeltaInfo {
  QString from;
  QString url;
  qint64 patchSize = 0;
  QString patchSha256;
  QString resultSha256;
  QString signature;  // hexadecimal Ed25519 signature of the patch's SHA-256
};

struct UpdateInfo {
  QString latestVersion;  // empty: the manifest was rejected
  QString releaseDate;
  QString releaseNotesUrl;
  QString minSupportedVersion;
  bool mandatory = false;
  QString fullUrl;
  qint64 fullSize = 0;
  QString fullSha256;
  QString fullSignature;  // hexadecimal Ed25519 signature of the full package's SHA-256
  QMap<QString, QString> fileListByVersion;
  QMap<QString, QString> archiveSha256ByVersion;
  // Byte size of each version's installation archive: what the helper may write at most.
  QMap<QString, qint64> archiveSizeByVersion;
  QList<DeltaInfo> deltas;
};

}  // namespace Quendal

Q_DECLARE_METATYPE(Quendal::UpdateInfo)
