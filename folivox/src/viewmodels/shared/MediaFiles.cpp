#include "viewmodels/shared/MediaFiles.h"

#include <QDir>

namespace MediaFiles {

QStringList listNewestFirst(const QString& folder) {
  static const QStringList patterns{"*.jpg",  "*.jpeg", "*.png", "*.bmp", "*.tif",
                                    "*.tiff", "*.pdf",  "*.mp4", "*.avi", "*.flv"};
  QStringList paths;
  const QDir dir(folder);
  for (const QFileInfo& info : dir.entryInfoList(patterns, QDir::Files, QDir::Time)) {
    paths.append(info.absoluteFilePath());
  }
  return paths;
}

}  // namespace MediaFiles
