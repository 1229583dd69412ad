/*
 * Checks when a book scan's original picture may be deleted and, above all, when it must stay.
 * Tests write real files into a temporary folder, take them through track, then markSaved or the
 * cached and exported route, and call cleanup, which does the deleting. What counts is whether the
 * file is still on disk afterwards. Cleanup acts on released entries only, so a test for a file
 * that stays has to release it first, or it would prove nothing.
 */
#include <QDir>
#include <QFile>
#include <QUuid>

#include "LogCapture.h"
#include "TemporaryFolderTest.h"
#include "utils/BookOriginalRetention.h"

using folivox::testing::LogCapture;

class BookOriginalRetentionTest : public folivox::testing::TemporaryFolderTest {
 protected:
  // A file in `folder` under the test folder, written with `bytes`.
  QString write(const QString& folder, const QString& name, const QByteArray& bytes = "png") {
    QDir().mkpath(path(folder));
    const QString file = QDir(path(folder)).filePath(name);
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return file;
  }
  // A new UUID for each call, so originals of one test never share a path.
  QString original(const QByteArray& bytes = "png") {
    return write("Originals", QUuid::createUuid().toString(QUuid::WithoutBraces) + ".png", bytes);
  }
  // Released and cleaned up at once: whether the file is gone.
  bool deletedAfterRelease(const QString& file) {
    // A retention of its own for each file keeps the cases from affecting each other. A file that
    // track() turned down simply survives the later calls.
    BookOriginalRetention retention;
    retention.track(file);
    retention.markSaved(file);
    retention.cleanup(QString());
    return !QFile::exists(file);
  }
};

// Each refused file breaks one rule: the name, the folder, the case of the suffix, the null UUID,
// or being a link. The two accepted ones at the end show that the helper does delete, with or
// without braces.
TEST_F(BookOriginalRetentionTest, OnlyUuidNamedPngsInOriginalsAreEverRegistered) {
  const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
  EXPECT_FALSE(deletedAfterRelease(write("Originals", "notes.png")));
  EXPECT_FALSE(deletedAfterRelease(write("Elsewhere", uuid + ".png")));
  EXPECT_FALSE(deletedAfterRelease(write("Originals", uuid + ".PNG")));
  EXPECT_FALSE(deletedAfterRelease(write("Originals", "00000000-0000-0000-0000-000000000000.png")));
  const QString link = path("Originals/" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".png");
  ASSERT_TRUE(QFile::link(original(), link));
  // QFile::exists follows links, so this would also fail if the cleanup had deleted the link's
  // target.
  EXPECT_FALSE(deletedAfterRelease(link));
  EXPECT_TRUE(deletedAfterRelease(write("Originals", "{" + uuid + "}.png")));
  EXPECT_TRUE(deletedAfterRelease(original()));
}

TEST_F(BookOriginalRetentionTest, AChangedReleasedOriginalIsKeptWithAWarning) {
  LogCapture log;
  BookOriginalRetention retention;
  const QString file = original("first picture");
  retention.track(file);
  retention.markSaved(file);
  {
    // Opening for writing truncates the same path, so only the content and size change, from 13 to
    // 15 bytes. The block closes the file before the cleanup looks at it.
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("another picture");
  }
  retention.cleanup(QString());
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_EQ(log.count("Book original cleanup skipped: file identity changed:"), 1);
  // The entry is gone: a later cleanup neither deletes nor warns again.
  retention.cleanup(QString());
  EXPECT_TRUE(QFile::exists(file));
  // The capture still holds the first warning, so a count of one means that the second cleanup
  // added none.
  EXPECT_EQ(log.count("Book original cleanup skipped"), 1);
}

TEST_F(BookOriginalRetentionTest, CleanupRemovesRecordsAndKnownArtefactsButNotOtherFiles) {
  BookOriginalRetention retention;
  const QString file = original();
  const QString artifacts = file + ".bookscan-artifacts";
  for (const QString& record : {file + ".bookscan.json", file + ".bookscan-review.json"})
    write("Originals", QFileInfo(record).fileName());
  QDir().mkpath(artifacts);
  for (const char* name : {"page-1-grid.yml", "page-2-coverage.png", "page-1-sampled-gray.png"})
    QFile(artifacts + "/" + name).open(QIODevice::WriteOnly);
  retention.track(file);
  retention.markSaved(file);
  retention.cleanup(file);  // being reprocessed: kept
  EXPECT_TRUE(QFile::exists(file));
  // The cleanup that spared the file left its entry released, so this one deletes it without
  // another markSaved.
  retention.cleanup(QString());
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_FALSE(QFile::exists(file + ".bookscan.json"));
  EXPECT_FALSE(QFile::exists(file + ".bookscan-review.json"));
  EXPECT_FALSE(QFileInfo::exists(artifacts));

  const QString second = original();
  QDir().mkpath(second + ".bookscan-artifacts");
  QFile(second + ".bookscan-artifacts/page-1-grid.yml").open(QIODevice::WriteOnly);
  // A name the cleanup does not know: it must survive, and its folder with it, while the known
  // file beside it goes.
  QFile(second + ".bookscan-artifacts/mine.txt").open(QIODevice::WriteOnly);
  retention.track(second);
  retention.markSaved(second);
  retention.cleanup(QString());
  EXPECT_FALSE(QFile::exists(second));
  EXPECT_FALSE(QFile::exists(second + ".bookscan-artifacts/page-1-grid.yml"));
  EXPECT_TRUE(QFile::exists(second + ".bookscan-artifacts/mine.txt"));
}

// The snapshot holds waiting with a and b, and reprocessed with c; failed has no pages and is left
// out. Exported pages add up over calls: a comes with the first release and b with the second,
// which frees waiting. Although c and d are both exported, reprocessed stays, because its pages
// are no longer those of the snapshot.
TEST_F(BookOriginalRetentionTest, OriginalsWaitingForExportNeedEveryCachedPageExported) {
  BookOriginalRetention retention;
  const QString waiting = original();
  const QString reprocessed = original();
  const QString failed = original();
  for (const QString& file : {waiting, reprocessed, failed}) retention.track(file);
  retention.markCached(waiting, {"a", "b"});
  retention.markCached(reprocessed, {"c"});
  retention.markCached(failed, {});  // nothing cached: stays in use
  const QMap<QString, QStringList> snapshot = retention.awaitingExport();
  EXPECT_EQ(snapshot.size(), 2);
  retention.markCached(reprocessed, {"c", "d"});  // processed again during the export
  retention.releaseExported(snapshot, {"a"});
  retention.cleanup(QString());
  EXPECT_TRUE(QFile::exists(waiting));  // "b" not exported yet
  retention.releaseExported(snapshot, {"b", "c", "d"});
  retention.cleanup(QString());
  EXPECT_FALSE(QFile::exists(waiting));
  EXPECT_TRUE(QFile::exists(reprocessed));
  EXPECT_TRUE(QFile::exists(failed));
}

// All three start out released, so the one that gets deleted shows that the other two were spared
// by markInUse and forget.
TEST_F(BookOriginalRetentionTest, InUseForgottenAndClearedOriginalsStay) {
  BookOriginalRetention retention;
  const QString again = original();
  const QString forgotten = original();
  const QString cleared = original();
  for (const QString& file : {again, forgotten, cleared}) {
    retention.track(file);
    retention.markSaved(file);
  }
  retention.markInUse(again);
  retention.forget(forgotten);
  retention.cleanup(QString());
  EXPECT_TRUE(QFile::exists(again));
  EXPECT_TRUE(QFile::exists(forgotten));
  EXPECT_FALSE(QFile::exists(cleared));
  retention.markSaved(again);
  // The file has just been released again and would go at the next cleanup; clear() drops the
  // entry without touching the file.
  retention.clear();
  retention.cleanup(QString());
  EXPECT_TRUE(QFile::exists(again));
}
