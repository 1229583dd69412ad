#include "viewmodels/shared/MediaFiles.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <algorithm>

#include "utils/AppPaths.h"
#include "utils/StagedOutputFile.h"

namespace MediaFiles {

const QStringList& namePatterns() {
  static const QStringList patterns{"*.jpg", "*.jpeg", "*.png",  "*.bmp", "*.tiff", "*.tif",
                                    "*.pdf", "*.txt",  "*.xlsx", "*.xls", "*.docx", "*.doc",
                                    "*.mp4", "*.avi",  "*.mov",  "*.mkv", "*.wmv"};
  return patterns;
}

QFileInfoList listOldestFirst(const QString& folder) {
  QDir dir(folder);
  if (folder.isEmpty() || !dir.exists()) return {};
  dir.setNameFilters(namePatterns());
  dir.setFilter(QDir::Files);  // without QDir::Hidden, hidden files stay out
  QFileInfoList files = dir.entryInfoList(QDir::NoFilter, QDir::NoSort);
  std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
    const QDateTime ta = a.lastModified();
    const QDateTime tb = b.lastModified();
    if (ta != tb) return ta < tb;
    return a.fileName() > b.fileName();
  });
  return files;
}

QStringList listNewestFirst(const QString& folder) {
  QStringList paths;
  const QFileInfoList files = listOldestFirst(folder);
  for (auto it = files.crbegin(); it != files.crend(); ++it) paths.append(it->absoluteFilePath());
  return paths;
}

QString thumbnailPathFor(const QString& path) {
  const QByteArray digest =
      QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5).toHex();
  return QDir::cleanPath(AppPaths::thumbnailDir() + QLatin1Char('/') + QString::fromLatin1(digest) +
                         QStringLiteral(".jpg"));
}

bool writeThumbnail(const QImage& thumbnail, const QString& thumbnailPath) {
  if (thumbnail.isNull() || thumbnailPath.isEmpty()) return false;
  QDir().mkpath(QFileInfo(thumbnailPath).absolutePath());
  // Two lists may write thumbnails at once, and a reader must never see half a file.
  return writeStaged(thumbnailPath, [&](QFile& file) { return thumbnail.save(&file, "JPG", 85); });
}

}  // namespace MediaFiles
