// The book photos ("originals") that may be deleted once their pages are safely stored: an
// in-memory registry of originals written by the book module, each with the identity it had
// when it was registered. Any doubt keeps the file: only released originals that still are the
// very file that was registered are removed, with their side-car records. GUI thread only.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

class BookOriginalRetention {
 public:
  enum State { InUse = 0, AwaitingExport = 1, Released = 2 };

  // The canonical path of an existing file (links resolved), else the cleaned absolute path.
  static QString normalizePath(const QString& path);

  // Registers an original written by the book module: a PNG named by a UUID in a folder
  // "Originals"; anything else is ignored.
  void track(const QString& path);
  void markInUse(const QString& path);
  // An empty list of cache items changes nothing.
  void markCached(const QString& path, const QStringList& cacheItemIds);
  void markSaved(const QString& path);
  // Every original waiting for export, with its cache items.
  QMap<QString, QStringList> awaitingExport() const;
  // After an export that started with `snapshot`: originals whose cache items were all
  // exported are released, unless new items of theirs arrived meanwhile.
  void releaseExported(const QMap<QString, QStringList>& snapshot, const QStringList& exported);
  // Keeps the original for good.
  void forget(const QString& path);
  void clear() { entries_.clear(); }
  // Deletes the released originals, except `keepPath`, with their records and artefacts.
  void cleanup(const QString& keepPath);

 private:
  struct Entry {
    QString folder;
    QByteArray digest;
    State state = InUse;
    QStringList dependents;
  };

  QHash<QString, Entry> entries_;
};
