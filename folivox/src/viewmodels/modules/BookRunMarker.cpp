/*
 * Keeps the state of a run in the mere presence of a file: the constructor creates it and the
 * destructor removes it, so it outlasts only a process that ended without unwinding.
 * settleUnfinishedBookRuns cannot tell such a leftover from a live run and must therefore be
 * called before new runs start in the same folder.
 */
#include "viewmodels/modules/BookRunMarker.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QLatin1String kMarkerSuffix(".bookscan-running");

// The artefacts folder of the photo and every file in it; links are neither followed nor
// removed, so nothing outside the folder goes.
void removeArtifacts(const QString& photoPath) {
  const QString folder = photoPath + QStringLiteral(".bookscan-artifacts");
  const QFileInfo info(folder);
  if (!info.isDir() || info.isSymLink()) return;
  QDir artifacts(folder);
  for (const QFileInfo& file :
       artifacts.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    if (!file.isSymLink()) QFile::remove(file.absoluteFilePath());
  }
  // rmdir removes only an empty folder, so one that still holds a link or a subfolder stays.
  QDir(info.absolutePath()).rmdir(info.fileName());
}

}  // namespace

BookRunMarker::BookRunMarker(const QString& photoPath) {
  if (photoPath.isEmpty()) return;
  QFile file(markerPath(photoPath));
  // The name is kept only when the file could be opened; otherwise the run goes on unmarked and
  // the destructor removes nothing.
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) marker_ = file.fileName();
}

BookRunMarker::~BookRunMarker() {
  if (!marker_.isEmpty()) QFile::remove(marker_);
}

QString BookRunMarker::markerPath(const QString& photoPath) { return photoPath + kMarkerSuffix; }

QString settleUnfinishedBookRuns(const QString& originalsFolder) {
  QString latest;
  QDateTime latestTime;
  const QFileInfoList marks = QDir(originalsFolder)
                                  .entryInfoList({QStringLiteral("*") + kMarkerSuffix},
                                                 QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo& mark : marks) {
    if (mark.isSymLink()) continue;
    // Cutting the suffix off gives the photo: "a.jpg.bookscan-running" becomes "a.jpg".
    const QString photo = mark.absoluteFilePath().chopped(kMarkerSuffix.size());
    // The artefacts go before the mark, so a clean-up that is itself interrupted here is found
    // again at the next start.
    removeArtifacts(photo);
    QFile::remove(mark.absoluteFilePath());
    qWarning().noquote() << "Book scan did not finish in an earlier run; photo kept:" << photo;
    // A run whose photo is gone has been cleaned up above but cannot be the answer.
    if (QFileInfo(photo).isFile() && (latest.isEmpty() || mark.lastModified() > latestTime)) {
      latest = photo;
      latestTime = mark.lastModified();
    }
  }
  return latest;
}
