/*
 * Holds captures whose saving failed and hands them back in order once saving works again. A
 * capture goes to a PNG file first and to memory if that fails; a list under a mutex records both
 * kinds. Retrying takes the whole list out, saves without the lock and puts the rest back in
 * front.
 */
#include "viewmodels/shared/UnsavedCaptures.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QUuid>
#include <algorithm>
#include <atomic>

#include "utils/StagedOutputFile.h"

UnsavedCaptures::UnsavedCaptures(const QString& folder) : folder_(folder) {
  // Names begin with the time of keeping, so the name order is the capture order.
  for (const QString& name :
       QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
    // The image stays null here and is read from the file when it is to be saved, so a long
    // backlog costs little memory at start.
    kept_.append({QImage(), QDir(folder).filePath(name)});
  }
  if (!kept_.isEmpty()) qInfo() << "Unsaved captures waiting in" << folder << kept_.size();
}

QString UnsavedCaptures::writeFile(const QImage& image) const {
  if (folder_.isEmpty() || !QDir().mkpath(folder_)) return {};
  // The count orders captures kept within one millisecond.
  static std::atomic<quint64> kept{0};
  // Zero padding makes text order equal number order: 1700000000000 becomes 001700000000000. The
  // counter starts at 0 in each run, so the UUID keeps names distinct.
  const QString path =
      QDir(folder_).filePath(QStringLiteral("%1-%2-%3.png")
                                 .arg(QDateTime::currentMSecsSinceEpoch(), 15, 10, QLatin1Char('0'))
                                 .arg(kept.fetch_add(1), 10, 10, QLatin1Char('0'))
                                 .arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
  // Lossless, and with the image's text entries (book page kinds) kept.
  StagedOutputFile staged(path);
  if (!staged.isValid()) return {};
  QFile file(staged.temporaryPath());
  // The flush at the end is where a full disk often shows first.
  const bool written = file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.flush();
  file.close();
  // The error is read after close, so a failure while closing counts too; the final name is
  // committed after that.
  if (!written || file.error() != QFileDevice::NoError || !staged.commitReplacing()) return {};
  return path;
}

bool UnsavedCaptures::keep(const QImage& image) {
  if (image.isNull()) return false;
  // Written before the lock is taken, so a slow disk does not hold up count() on another thread.
  const QString file = writeFile(image);
  QMutexLocker lock(&mutex_);
  if (!file.isEmpty()) {
    kept_.append({QImage(), file});
    qWarning() << "Capture not saved, kept in" << file;
    return true;
  }
  // Files do not count towards the limit: with 16 images in memory, the next one that cannot be
  // written is refused.
  const auto inMemory = std::count_if(kept_.cbegin(), kept_.cend(),
                                      [](const Kept& kept) { return kept.file.isEmpty(); });
  if (inMemory >= kMostInMemory) {
    qWarning() << "Capture not saved and not kept: the cache folder takes none and" << kMostInMemory
               << "wait in memory";
    return false;
  }
  kept_.append({image, QString()});
  qWarning() << "Capture not saved, kept in memory (the cache folder takes none):" << folder_;
  return true;
}

QImage UnsavedCaptures::imageOf(const Kept& kept) {
  if (!kept.image.isNull()) return kept.image;
  QImage image;
  image.load(kept.file, "PNG");
  return image;
}

QList<QPair<QImage, QString>> UnsavedCaptures::saveKept(
    const std::function<QString(const QImage&)>& save) {
  QList<Kept> waiting;
  {
    QMutexLocker lock(&mutex_);
    // With the list swapped out, `save` runs unlocked and may take long or lead to keep(). Until
    // the end, count() sees new captures alone.
    waiting.swap(kept_);
  }
  QList<QPair<QImage, QString>> saved;
  int next = 0;
  for (; next < waiting.size(); ++next) {
    const Kept& kept = waiting[next];
    const QImage image = imageOf(kept);
    if (image.isNull()) {
      qWarning() << "Unsaved capture unreadable, dropped:" << kept.file;
      QFile::remove(kept.file);
      continue;
    }
    const QString path = save(image);
    if (path.isEmpty()) break;
    // The file goes after `save` has returned a path, so a failed attempt leaves it in place.
    if (!kept.file.isEmpty()) QFile::remove(kept.file);
    qInfo() << "Unsaved capture saved as" << path;
    saved.append({image, path});
  }
  // What is still waiting goes before captures kept meanwhile.
  QMutexLocker lock(&mutex_);
  // If the third of five fails, next is 2 and mid(2) returns the last three, the failed one
  // included; if all succeed it is empty.
  kept_ = waiting.mid(next) + kept_;
  return saved;
}

int UnsavedCaptures::count() const {
  QMutexLocker lock(&mutex_);
  return int(kept_.size());
}
