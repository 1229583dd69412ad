/*
 * Decides when a temporary original of a scanned book page may be deleted. track records a file
 * with its folder and digest, the mark functions move it between in use, awaiting export and
 * released, and releaseExported releases it once its last dependent item is exported. cleanup
 * deletes only released entries whose file is still the one that was tracked. Marks for untracked
 * paths are ignored.
 */
#include "utils/BookOriginalRetention.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <QtDebug>
#include <algorithm>

#include "utils/Sha256Digest.h"

namespace {

// cleanup removes files by these exact names. A file with another ending stays, and its folder
// stays with it.
const char* const kArtifactSuffixes[] = {"-grid.yml", "-coverage.png", "-picture-support.png",
                                         "-stamp-support.png", "-sampled-gray.png"};

bool isLink(const QString& path) { return QFileInfo(path).isSymLink(); }

void removeUnlessLink(const QString& path) {
  if (!isLink(path)) QFile::remove(path);
}

// The regular file's SHA-256; empty when it is no regular file or cannot be read.
QByteArray digestOf(const QString& path) {
  if (!QFileInfo(path).isFile()) return {};
  return Sha256Digest::ofFile(path);
}

}  // namespace

QString BookOriginalRetention::normalizePath(const QString& path) {
  if (path.isEmpty()) return {};
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  // A missing file has no canonical path; the cleaned absolute path can still match its entry, so
  // it can be marked or forgotten after it has gone.
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

void BookOriginalRetention::track(const QString& path) {
  const QFileInfo info(path);
  const QString key = info.canonicalFilePath();
  if (key.isEmpty() || info.isSymLink()) return;
  // Only a png named by a UUID directly in a folder called Originals is accepted, so a user's own
  // picture passed in by mistake is not put up for deletion.
  if (info.suffix() != QLatin1String("png")) return;
  if (QUuid::fromString(info.completeBaseName()).isNull()) return;
  if (info.dir().dirName() != QLatin1String("Originals")) return;
  const QByteArray digest = digestOf(key);
  if (digest.isEmpty()) return;
  // The digest fixes the content as of now; a file rewritten later must be tracked again or
  // cleanup will not delete it. Tracking again also resets the state to InUse.
  entries_.insert(key, Entry{QFileInfo(key).dir().canonicalPath(), digest, InUse, {}});
}

void BookOriginalRetention::markInUse(const QString& path) {
  const auto entry = entries_.find(normalizePath(path));
  if (entry == entries_.end()) return;
  entry->state = InUse;
  entry->dependents.clear();
}

void BookOriginalRetention::markCached(const QString& path, const QStringList& cacheItemIds) {
  const auto entry = entries_.find(normalizePath(path));
  // An empty list is ignored: an entry waiting for no items would be released by the next export
  // that includes it.
  if (entry == entries_.end() || cacheItemIds.isEmpty()) return;
  entry->state = AwaitingExport;
  entry->dependents = cacheItemIds;
}

void BookOriginalRetention::markSaved(const QString& path) {
  const auto entry = entries_.find(normalizePath(path));
  if (entry == entries_.end()) return;
  entry->state = Released;
  entry->dependents.clear();
}

// Returns a copy, to be taken before an export starts and given to releaseExported afterwards.
QMap<QString, QStringList> BookOriginalRetention::awaitingExport() const {
  QMap<QString, QStringList> waiting;
  for (auto entry = entries_.cbegin(); entry != entries_.cend(); ++entry)
    if (entry->state == AwaitingExport) waiting.insert(entry.key(), entry->dependents);
  return waiting;
}

void BookOriginalRetention::releaseExported(const QMap<QString, QStringList>& snapshot,
                                            const QStringList& exported) {
  for (auto taken = snapshot.cbegin(); taken != snapshot.cend(); ++taken) {
    const auto entry = entries_.find(taken.key());
    if (entry == entries_.end() || entry->state != AwaitingExport) continue;
    // Holds when every current dependent was in the snapshot, so a list that has shrunk still
    // passes. With snapshot a, b and exported a, b remains and the entry keeps waiting; if c was
    // added meanwhile, the entry is left alone.
    const bool unchanged = std::all_of(entry->dependents.cbegin(), entry->dependents.cend(),
                                       [&](const QString& id) { return taken->contains(id); });
    if (!unchanged) continue;
    for (const QString& id : exported) entry->dependents.removeOne(id);
    if (entry->dependents.isEmpty()) entry->state = Released;
  }
}

void BookOriginalRetention::forget(const QString& path) { entries_.remove(normalizePath(path)); }

void BookOriginalRetention::cleanup(const QString& keepPath) {
  const QString keep = normalizePath(keepPath);
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    const QString& key = entry.key();
    if (entry->state != Released || key == keep) {
      ++entry;
      continue;
    }
    const QFileInfo info(key);
    // Path, folder and content must all match what track recorded. Otherwise the entry is dropped
    // and the file is left in place.
    const bool same = !info.isSymLink() && info.canonicalFilePath() == key &&
                      info.dir().canonicalPath() == entry->folder && digestOf(key) == entry->digest;
    if (!same) {
      qWarning() << "Book original cleanup skipped: file identity changed:" << key;
      entry = entries_.erase(entry);
      continue;
    }
    if (!QFile::remove(key)) {
      qWarning() << "Book original cleanup failed:" << key;
      // The entry stays released, so the next cleanup tries again.
      ++entry;
      continue;
    }
    removeUnlessLink(key + QStringLiteral(".bookscan.json"));
    removeUnlessLink(key + QStringLiteral(".bookscan-review.json"));
    const QString artifacts = key + QStringLiteral(".bookscan-artifacts");
    const QFileInfo folder(artifacts);
    // The artifact folder is entered only when it is a real directory, not a link, directly beside
    // the original.
    if (folder.isDir() && !folder.isSymLink() && folder.canonicalFilePath() == artifacts &&
        QFileInfo(folder.absolutePath()).canonicalFilePath() == entry->folder) {
      // Two pages with five suffixes give ten names, from page-1-grid.yml to
      // page-2-sampled-gray.png.
      for (int page = 1; page <= 2; ++page)
        for (const char* suffix : kArtifactSuffixes)
          removeUnlessLink(artifacts +
                           QStringLiteral("/page-%1%2").arg(page).arg(QLatin1String(suffix)));
      // rmdir removes only an empty folder, so one that holds unknown files survives.
      QDir(entry->folder).rmdir(folder.fileName());
    }
    // Logged before the erase, because key refers into the entry.
    qInfo() << "Temporary book original cleaned after successful output:" << key;
    entry = entries_.erase(entry);
  }
}
