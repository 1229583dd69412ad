/*
 * Exercises the cached page list against a real temporary folder: page files, their thumbnails and
 * the cache_meta.json record that holds order and check marks. Tests add, check, swap or remove
 * pages through CacheListViewModel, then compare its items and signals with what is on disk.
 * Reload tests go the other way and prepare files and a record first, often a damaged one, then
 * call reloadFromDisk. The fixture's touch sets modification times, because pages outside the
 * record are ordered by time. The thumbnail test at the end needs no folder and works on tagged
 * images in memory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "utils/PageImageKinds.h"
#include "viewmodels/TestImages.h"
#include "viewmodels/shared/CacheListViewModel.h"
#include "viewmodels/shared/MediaFiles.h"

namespace {

using folivox::testing::solidImage;

using Item = CacheListViewModel::CacheItem;

// Gives each test its own empty cache folder. The folder is declared before the cache, so the
// cache is destroyed while the folder still exists.
class CacheList : public ::testing::Test {
 protected:
  void SetUp() override { cache.setCacheDirectory(dir.path()); }
  QString meta() const { return dir.filePath("cache_meta.json"); }
  QJsonArray metaItems() const {
    QFile file(meta());
    // A missing record gives an empty array, so a size of 0 means either no file or no entries.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object().value("items").toArray();
  }
  void writeMeta(const QByteArray& json) {
    QFile file(meta());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(json);
  }
  // Makes a small PNG if the file is missing, whatever its suffix, and then sets its modification
  // time. Tests use times in the past, some seconds apart, so that the folder order doesn't depend
  // on how fast files are written.
  QString touch(const QString& name, const QDateTime& time) {
    const QString path = dir.filePath(name);
    if (!QFileInfo::exists(path)) solidImage(10, 10).save(path, "PNG");
    QFile file(path);
    // setFileTime needs an open file, and ReadWrite leaves the content as it is where WriteOnly
    // would empty it.
    file.open(QIODevice::ReadWrite);
    file.setFileTime(time, QFileDevice::FileModificationTime);
    return QFileInfo(path).absoluteFilePath();
  }

  QTemporaryDir dir;
  CacheListViewModel cache;
};

TEST_F(CacheList, AddedImagesAreFilesInMetaOrderWithThumbnails) {
  cache.addImage(solidImage(400, 300));
  cache.addImage(solidImage(300, 400));
  ASSERT_EQ(cache.count(), 2);
  const Item first = cache.itemAt(0);
  EXPECT_TRUE(first.filePath.endsWith(".jpg"));
  EXPECT_TRUE(QFileInfo::exists(first.filePath));
  EXPECT_EQ(first.thumbnailPath, MediaFiles::thumbnailPathFor(first.filePath));
  EXPECT_TRUE(QFileInfo::exists(first.thumbnailPath));
  // The thumbnail fits a 200 pixel square and keeps its proportions: 400x300 is halved to 200x150,
  // and 300x400 to 150x200.
  EXPECT_EQ(first.thumbnail.size(), QSize(200, 150));
  EXPECT_EQ(cache.itemAt(1).thumbnail.size(), QSize(150, 200));
  EXPECT_EQ(first.id.size(), 36);
  const QJsonArray items = metaItems();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[1].toObject().value("path").toString(), cache.itemAt(1).filePath);
  QFile file(meta());
  file.open(QIODevice::ReadOnly);
  // QJsonObject sorts its keys, so "checked" comes before "path". The check also pins the compact
  // form without spaces.
  EXPECT_TRUE(file.readAll().startsWith("{\"items\":[{\"checked\":true,\"path\":"));
  // A small image is its own thumbnail.
  cache.addImage(solidImage(150, 100));
  EXPECT_EQ(cache.itemAt(2).thumbnail.size(), QSize(150, 100));
}

// A maximum of two turns the list into a pair of slots. After each image the active slot moves to
// the other one, hence 1, 0, 1, 0. Red and green fill the slots, then blue replaces slot 0 and
// yellow slot 1, which gives two updates and deletes the two files they replace.
TEST_F(CacheList, MergeModeAlternatesTheTwoSlots) {
  cache.setMaxCount(2);
  QSignalSpy slotSpy(&cache, &CacheListViewModel::activeSlotChanged);
  QSignalSpy updated(&cache, &CacheListViewModel::imageUpdated);
  const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
  for (const QColor& color : colors) cache.addImage(solidImage(20, 20, color));
  EXPECT_EQ(cache.count(), 2);
  ASSERT_EQ(slotSpy.size(), 4);
  EXPECT_EQ(slotSpy[0][0].toInt(), 1);
  EXPECT_EQ(slotSpy[1][0].toInt(), 0);
  EXPECT_EQ(slotSpy[2][0].toInt(), 1);
  EXPECT_EQ(slotSpy[3][0].toInt(), 0);
  ASSERT_EQ(updated.size(), 2);
  EXPECT_EQ(updated[0][0].toInt(), 0);
  EXPECT_EQ(updated[1][0].toInt(), 1);
  EXPECT_EQ(cache.itemAt(0).image.pixelColor(0, 0), QColor(Qt::blue));
  EXPECT_EQ(cache.itemAt(1).image.pixelColor(0, 0), QColor(Qt::yellow));
  // Only the two live files remain.
  EXPECT_EQ(QDir(dir.path()).entryList({"*.jpg"}, QDir::Files).size(), 2);
}

TEST_F(CacheList, MergeModeOutOfRangeSlotAndEmptying) {
  cache.setMaxCount(2);
  cache.addImage(solidImage(20, 20));
  cache.addImage(solidImage(20, 20));
  // Slot 5 doesn't exist, so the next image is dropped without a signal and without a change to
  // the list.
  cache.setActiveSlot(5);
  QSignalSpy added(&cache, &CacheListViewModel::imageAdded);
  QSignalSpy updated(&cache, &CacheListViewModel::imageUpdated);
  cache.addImage(solidImage(20, 20, Qt::red));
  EXPECT_EQ(added.size() + updated.size(), 0);
  const QString oldPath = cache.itemAt(0).filePath;
  EXPECT_EQ(cache.addLoadingPlaceholder(solidImage(20, 20)), 0);
  EXPECT_EQ(cache.itemAt(0).filePath, oldPath);  // still owned by the placeholder
  cache.removeAt(0);
  EXPECT_FALSE(QFileInfo::exists(oldPath));
  cache.removeAt(0);
  // An emptied pair has no active slot. The next image starts again at slot 0, and the active slot
  // moves on to 1.
  EXPECT_EQ(cache.activeSlot(), -1);
  cache.addImage(solidImage(20, 20));
  EXPECT_EQ(cache.count(), 1);
  EXPECT_EQ(cache.activeSlot(), 1);
}

// Going from five pages to three removes index 4 and then 3, so the indexes that listeners still
// hold stay valid during the removals. The count is announced once, after the last one.
TEST_F(CacheList, TrimmingEmitsFromTheEndAndDeletesTheFiles) {
  for (int i = 0; i < 5; ++i) cache.addImage(solidImage(20, 20));
  const QString trimmed = cache.itemAt(4).filePath;
  QList<QString> events;
  QObject::connect(&cache, &CacheListViewModel::imageRemoved,
                   [&](int i) { events << QString("removed %1").arg(i); });
  QObject::connect(&cache, &CacheListViewModel::countChanged,
                   [&](int n) { events << QString("count %1").arg(n); });
  cache.setMaxCount(3);
  EXPECT_EQ(events, (QList<QString>{"removed 4", "removed 3", "count 3"}));
  EXPECT_FALSE(QFileInfo::exists(trimmed));
  EXPECT_EQ(metaItems().size(), 3);
  // A second model on the same folder would pick up leftover files, so a count of 3 shows that
  // both the record and the files were trimmed.
  CacheListViewModel reloaded;
  reloaded.setCacheDirectory(dir.path());
  reloaded.reloadFromDisk();
  EXPECT_EQ(reloaded.count(), 3);
}

TEST_F(CacheList, ReloadFollowsTheMetaFileThenTheFolder) {
  const QDateTime base = QDateTime::currentDateTime().addSecs(-100);
  const QString a = touch("a.png", base);
  const QString b = touch("b.png", base.addSecs(10));
  const QString c = touch("c.png", base.addSecs(20));
  touch("notes.md", base);
  const QString gone = dir.filePath("gone.jpg");
  // The record lists c, a, c again and a missing file, an order that contradicts the file times.
  // The reload keeps c and a in that order, drops the repeat and the missing file, and appends b,
  // which the record doesn't name. The .md file is no page and is left out.
  writeMeta(QString(R"({"items":[{"checked":false,"path":"%1"},{"path":"%2"},)"
                    R"({"checked":true,"path":"%1"},{"path":"%3"}]})")
                .arg(c, a, gone)
                .toUtf8());
  QSignalSpy reloaded(&cache, &CacheListViewModel::imagesReloaded);
  cache.reloadFromDisk();
  EXPECT_EQ(reloaded.size(), 1);
  ASSERT_EQ(cache.count(), 3);
  EXPECT_EQ(cache.itemAt(0).filePath, c);
  EXPECT_EQ(cache.itemAt(1).filePath, a);
  EXPECT_EQ(cache.itemAt(2).filePath, b);
  // The later entry of the doubled path wins the checked map; missing "checked" means true.
  EXPECT_TRUE(cache.itemAt(0).checked);
  EXPECT_TRUE(cache.itemAt(1).checked);
  // A reload fills in the thumbnail but not the full image, which keeps a long list small in
  // memory.
  EXPECT_TRUE(cache.itemAt(0).image.isNull());
  EXPECT_FALSE(cache.itemAt(2).thumbnail.isNull());
}

TEST_F(CacheList, MalformedMetaFilesFallBackToTheFolder) {
  const QDateTime base = QDateTime::currentDateTime().addSecs(-100);
  const QString older = touch("z.png", base);
  touch("y.png", base.addSecs(5));
  for (const QByteArray& json : {QByteArray("not json"), QByteArray("[1,2]"),
                                 QByteArray(R"({"items":5})"), QByteArray(R"({"items":[7]})")}) {
    writeMeta(json);
    cache.reloadFromDisk();
    ASSERT_EQ(cache.count(), 2) << json.constData();
    EXPECT_EQ(cache.itemAt(0).filePath, older) << json.constData();
  }
}

// A record that is a pipe or larger than 8 MiB is not read (reading either would never end or
// fill the memory): the folder's order holds, and a pipe is never replaced by a write.
TEST_F(CacheList, PipesAndHugeMetaFilesFallBackToTheFolder) {
  const QDateTime base = QDateTime::currentDateTime().addSecs(-100);
  const QString older = touch("z.png", base);
  const QString newer = touch("y.png", base.addSecs(5));
  // This order is the opposite of the order by time, so the first item tells whether the record or
  // the folder was followed.
  const QByteArray reversed =
      QString(R"({"items":[{"path":"%1"},{"path":"%2"}]})").arg(newer, older).toUtf8();
  writeMeta(reversed);
  cache.reloadFromDisk();
  ASSERT_EQ(cache.count(), 2);
  ASSERT_EQ(cache.itemAt(0).filePath, newer);  // an ordinary record is followed

  // Spaces after the JSON are still valid JSON, so size alone is the reason for refusing this
  // record. It is over 8 MiB by the length of the text.
  writeMeta(reversed + QByteArray(8 << 20, ' '));
  cache.reloadFromDisk();
  ASSERT_EQ(cache.count(), 2);
  EXPECT_EQ(cache.itemAt(0).filePath, older);

  // mkfifo fails if the path exists, so the ordinary record has to go first.
  QFile::remove(meta());
  ASSERT_EQ(::mkfifo(QFile::encodeName(meta()).constData(), 0600), 0);
  cache.reloadFromDisk();
  ASSERT_EQ(cache.count(), 2);
  EXPECT_EQ(cache.itemAt(0).filePath, older);
  // A write that renames a new file over the record would replace the pipe, and the stat below
  // would then no longer find a FIFO.
  cache.setChecked(0, false);  // writes the record
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(meta()).constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(CacheList, DocumentsLoadWithoutThumbnails) {
  QFile pdf(dir.filePath("doc.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
  pdf.write("%PDF-1.4");
  pdf.close();
  cache.reloadFromDisk();
  ASSERT_EQ(cache.count(), 1);
  EXPECT_TRUE(cache.itemAt(0).thumbnailPath.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(MediaFiles::thumbnailPathFor(cache.itemAt(0).filePath)));
}

// A page file cut short (a kill or a full disk during its write) cannot be shown or exported.
TEST_F(CacheList, ACutShortPageLoadsUnreadableAndCannotBeChecked) {
  // A pattern that changes from pixel to pixel compresses poorly, so cutting the file in half
  // loses real picture data and not just the end marker.
  QImage noise(300, 200, QImage::Format_RGB888);
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x)
      noise.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
  const QString whole = touch("a.png", QDateTime::currentDateTime().addSecs(-20));
  const QString cut = dir.filePath("b.png");
  ASSERT_TRUE(noise.save(cut, "PNG"));
  QFile(cut).resize(QFileInfo(cut).size() / 2);
  cache.reloadFromDisk();
  ASSERT_EQ(cache.count(), 2);
  EXPECT_EQ(cache.itemAt(0).filePath, whole);
  EXPECT_FALSE(cache.itemAt(0).unreadable);
  EXPECT_TRUE(cache.itemAt(1).unreadable);
  EXPECT_FALSE(cache.itemAt(1).checked);
  cache.setChecked(1, true);
  // Clearing the marks first makes the following call a real change: it checks the whole page
  // again and has to pass over the cut one.
  cache.setAllChecked(false);
  cache.setAllChecked(true);
  EXPECT_FALSE(cache.itemAt(1).checked);
  ASSERT_EQ(cache.checkedItems().size(), 1);
  EXPECT_EQ(cache.checkedItems().first().filePath, whole);
}

TEST_F(CacheList, ChecksAndSwapsAreWrittenOnlyOnChange) {
  cache.addImage(solidImage(20, 20));
  cache.addImage(solidImage(20, 20));
  QSignalSpy updated(&cache, &CacheListViewModel::imageUpdated);
  // Both pages start out checked, so this changes nothing and must not signal.
  cache.setAllChecked(true);
  EXPECT_EQ(updated.size(), 0);
  cache.setChecked(1, false);
  EXPECT_FALSE(metaItems()[1].toObject().value("checked").toBool());
  EXPECT_EQ(cache.checkedItems().size(), 1);
  const QString first = cache.itemAt(0).filePath;
  cache.swapItems(0, 1);
  EXPECT_EQ(cache.itemAt(1).filePath, first);
  // One update came from setChecked and two from the swap, one for each place.
  EXPECT_EQ(updated.size(), 3);
  cache.clear();
  QSignalSpy cleared(&cache, &CacheListViewModel::cleared);
  // With the record deleted, a needless write by the second clear would show up as a new file. The
  // list is already empty, so neither a signal nor a file is expected.
  QFile::remove(meta());
  cache.clear();
  EXPECT_EQ(cleared.size(), 0);
  EXPECT_FALSE(QFileInfo::exists(meta()));
}

// A page still loading has no file and stays out of the record, so a restart can't find an entry
// without a picture. finishLoadingItem writes the file first seen here and records it.
TEST_F(CacheList, PlaceholdersBecomeFilesWhenFinished) {
  const int index = cache.addLoadingPlaceholder(solidImage(30, 30));
  EXPECT_TRUE(cache.itemAt(index).loading);
  EXPECT_TRUE(cache.itemAt(index).filePath.isEmpty());
  EXPECT_EQ(metaItems().size(), 0);
  cache.finishLoadingItem(index, solidImage(40, 40));
  EXPECT_FALSE(cache.itemAt(index).loading);
  EXPECT_TRUE(QFileInfo::exists(cache.itemAt(index).filePath));
  EXPECT_EQ(metaItems().size(), 1);
}

TEST_F(CacheList, FinalSamplingPagesStayPngsThroughRotation) {
  QImage page = solidImage(40, 20);
  page.setText(BinaryImageEncoding::kFinalSamplingKey, "1");
  cache.addImage(page);
  const Item before = cache.itemAt(0);
  EXPECT_TRUE(CacheListViewModel::isFinalSamplingFile(before.filePath));
  QImage plain = solidImage(20, 40);
  // The new image carries no tag, yet the page must stay a final sampling page because the old one
  // was. It gets a new file name, and the old file and thumbnail are deleted. The caller's image
  // must not gain the tag, as checked below.
  cache.updateImage(0, plain);
  const Item after = cache.itemAt(0);
  EXPECT_TRUE(CacheListViewModel::isFinalSamplingFile(after.filePath));
  EXPECT_NE(after.filePath, before.filePath);
  EXPECT_FALSE(QFileInfo::exists(before.filePath));
  EXPECT_FALSE(QFileInfo::exists(before.thumbnailPath));
  EXPECT_TRUE(plain.text(BinaryImageEncoding::kFinalSamplingKey).isEmpty());
  // An item with only a path holds no picture in memory, so the tag has to come from the file
  // itself.
  Item onDisk;
  onDisk.filePath = after.filePath;
  EXPECT_EQ(CacheListViewModel::loadItemImage(onDisk).text(BinaryImageEncoding::kFinalSamplingKey),
            "1");
  EXPECT_FALSE(CacheListViewModel::isFinalSamplingFile("/x/bookscan-final-ABC.png"));
}

TEST_F(CacheList, AnUnwritableFolderIsReported) {
  CacheListViewModel broken;
  const QString blocker = dir.filePath("file");
  QFile(blocker).open(QIODevice::WriteOnly);
  // The parent of this folder is a regular file, so it can't be created, whatever rights the test
  // runs with. The page still stays in the list, without a path, and one error is reported.
  broken.setCacheDirectory(blocker + "/sub");
  QSignalSpy errors(&broken, &BaseViewModel::errorOccurred);
  broken.addImage(solidImage(20, 20));
  EXPECT_EQ(broken.count(), 1);
  EXPECT_TRUE(broken.itemAt(0).filePath.isEmpty());
  EXPECT_EQ(errors.size(), 1);
}

TEST_F(CacheList, CapturesDuringABackgroundLoadSurviveIt) {
  touch("old.png", QDateTime::currentDateTime().addSecs(-50));
  QSignalSpy reloaded(&cache, &CacheListViewModel::imagesReloaded);
  // The placeholder is added after the load has begun and before its result arrives. The result
  // must be merged in front of it, old.png at 0 and the placeholder at 1, instead of replacing the
  // list.
  cache.reloadFromDiskAsync();
  cache.addLoadingPlaceholder(solidImage(20, 20));
  ASSERT_TRUE(reloaded.wait(5000));
  ASSERT_EQ(cache.count(), 2);
  EXPECT_TRUE(cache.itemAt(1).loading);
}

// One image to reduce: its pixel format, the text tags set on it and the size the thumbnail should
// have.
struct ReductionCase {
  const char* name;
  QImage::Format format;
  QSize size;
  QList<const char*> keys;
  QSize expected;
};

// Tagged pages shrink by exactly eight each way, so 4000x3000 gives 500x375. A width of 4001 is no
// multiple of 8, and that page comes back at full size. Grey and colour pages need a second tag
// besides the bilevel one. Without it the 64x32 page stays as it is, small enough to be its own
// thumbnail.
TEST(CacheListThumbnail, TaggedPagesAreReducedByEight) {
  const ReductionCase cases[] = {
      {"bilevel",
       QImage::Format_Mono,
       {4000, 3000},
       {BinaryImageEncoding::kNativeBilevel8Key},
       {500, 375}},
      {"bilevel off grid",
       QImage::Format_Mono,
       {4001, 3000},
       {BinaryImageEncoding::kNativeBilevel8Key},
       {4001, 3000}},
      {"tone",
       QImage::Format_Grayscale8,
       {64, 32},
       {BinaryImageEncoding::kNativeBilevel8Key, BinaryImageEncoding::kPictureToneKey},
       {8, 4}},
      {"tone untagged",
       QImage::Format_Grayscale8,
       {64, 32},
       {BinaryImageEncoding::kNativeBilevel8Key},
       {64, 32}},
      {"stamp",
       QImage::Format_RGB888,
       {64, 32},
       {BinaryImageEncoding::kNativeBilevel8Key, BinaryImageEncoding::kStampCompositeKey},
       {8, 4}},
      {"plain", QImage::Format_RGB32, {64, 32}, {}, {64, 32}},
  };
  for (const ReductionCase& c : cases) {
    QImage image(c.size, c.format);
    if (c.format == QImage::Format_Mono) image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(0);
    for (const char* key : c.keys) image.setText(key, "1");
    EXPECT_EQ(CacheListViewModel::makeThumbnail(image).size(), c.expected) << c.name;
  }
  // White block -> 255, black -> 0, half-white -> 128.
  QImage page(16, 8, QImage::Format_Mono);
  page.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  page.fill(0);
  for (int y = 0; y < 8; ++y) {
    // One byte holds eight pixels, so the 16 pixel row is two bytes, one for each 8x8 block. The
    // second block is white in 4 of 8 rows, 32 of 64 pixels: 32 * 255 / 64 = 127.5, rounded to
    // 128.
    page.scanLine(y)[0] = 0xff;
    page.scanLine(y)[1] = y < 4 ? 0xff : 0x00;
  }
  page.setText(BinaryImageEncoding::kNativeBilevel8Key, "1");
  const QImage reduced = CacheListViewModel::makeThumbnail(page);
  EXPECT_EQ(reduced.format(), QImage::Format_Grayscale8);
  EXPECT_EQ(reduced.constScanLine(0)[0], 255);
  EXPECT_EQ(reduced.constScanLine(0)[1], 128);
  QImage gray(8, 8, QImage::Format_Grayscale8);
  gray.fill(0);
  gray.scanLine(0)[0] = 64;  // (64 + 32) / 64 = 1
  gray.setText(BinaryImageEncoding::kNativeBilevel8Key, "1");
  gray.setText(BinaryImageEncoding::kPictureToneKey, "1");
  EXPECT_EQ(CacheListViewModel::makeThumbnail(gray).constScanLine(0)[0], 1);
}

}  // namespace
