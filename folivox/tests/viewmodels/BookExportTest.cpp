/*
 * Exports cached book pages into a temporary save folder and checks the file names, the list
 * entries and how long the original photo is kept. exportCache sets up placeholders and sequence
 * numbers at once, while the files are written on the pool, so tests look before and after
 * finishPoolTasks. The original stays on a waiting list until each page cached from it has been
 * exported; only then may the clean-up delete it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>

#include "ModuleTestRig.h"
#include "TestImages.h"
#include "services/OutputService.h"
#include "viewmodels/modules/BookViewModel.h"
#include "viewmodels/shared/CacheListViewModel.h"
#include "viewmodels/shared/ImageListViewModel.h"

using folivox::testing::finishPoolTasks;
using folivox::testing::solidImage;

namespace {

// Wires a model to a cache, a list and an output service. The model is declared after them, so it
// is destroyed first and does not outlive what it was given. The spies come last because they are
// built on the model.
class BookExportTest : public ::testing::Test {
 protected:
  BookExportTest() {
    cache.setCacheDirectory(cacheFolder.filePath("book"));
    model.setCacheListViewModel(&cache);
    model.setImageListViewModel(&list);
    model.setOutputService(&output);
    model.setNamePrefix("BOOK");
    model.setScanMode(BookScanMode::MultiPageScan);
    // Leaves BOOK_001.png to BOOK_011.png in the folder before it becomes the save path, so the
    // first free number is 12. Crossing from one digit to two also shows that the zero padding is
    // understood.
    for (int n = 1; n <= 11; ++n)
      QFile(folder.filePath(QString("BOOK_%1.png").arg(n, 3, 10, QChar('0'))))
          .open(QIODevice::WriteOnly);
    model.setSavePath(folder.path());
  }
  // Waits here because the members are still alive in this body. A test that stopped early at an
  // ASSERT may have left tasks running that use them.
  ~BookExportTest() override { finishPoolTasks(); }

  // Three cached pages of one original that waits for their export.
  QString cacheThreePagesOfOneOriginal() {
    // Each page has its own colour, so a test can tell from a written file which page went into
    // it.
    for (QColor colour : {Qt::red, Qt::green, Qt::blue}) cache.addImage(solidImage(60, 40, colour));
    QDir().mkpath(folder.filePath("Originals"));
    const QString original =
        folder.filePath("Originals/" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".png");
    solidImage(80, 60).save(original);
    QStringList ids;
    // Takes the id of whatever the cache holds, not just of the three pages added above. The cache
    // must therefore be empty on entry, or older pages would be tied to this original too.
    for (const auto& item : cache.items()) ids << item.id;
    model.retainedOriginals().track(original);
    model.retainedOriginals().markCached(original, ids);
    return original;
  }
  // The files of the save folder but the eleven the fixture put there.
  QStringList written(const QString& filter) const {
    QStringList files = QDir(folder.path()).entryList({filter}, QDir::Files, QDir::Name);
    for (int n = 1; n <= 11; ++n) files.removeAll(QString("BOOK_%1.png").arg(n, 3, 10, QChar('0')));
    return files;
  }

  QTemporaryDir folder;
  QTemporaryDir cacheFolder;
  CacheListViewModel cache;
  ImageListViewModel list;
  OutputService output{nullptr};
  BookViewModel model;
  QSignalSpy started{&model, &BookViewModel::exportStarted};
  QSignalSpy completed{&model, &BookViewModel::exportCompleted};
};

TEST_F(BookExportTest, ThreePngPagesTakeTheNextThreeNumbers) {
  const QString original = cacheThreePagesOfOneOriginal();
  ASSERT_EQ(model.nextSequenceNumber(), 12);
  model.setOutputFormat(BookOutputFormat::Png);
  model.exportCache();
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(model.nextSequenceNumber(), 15);  // reserved before the files exist
  finishPoolTasks();
  EXPECT_EQ(written("*.png"), (QStringList{"BOOK_012.png", "BOOK_013.png", "BOOK_014.png"}));
  EXPECT_EQ(list.itemAt(2).filePath, folder.filePath("BOOK_014.png"));
  // The third file holds the third page, so the export kept the cache order. PNG is lossless,
  // which allows an exact colour comparison.
  EXPECT_EQ(QImage(list.itemAt(2).filePath).pixelColor(1, 1), QColor(Qt::blue));
  ASSERT_EQ(completed.size(), 1);
  EXPECT_EQ(completed[0][0].toString(), folder.filePath("BOOK_012.png"));
  // Every page of the original is out: it is released and the clean-up deletes it.
  EXPECT_TRUE(model.retainedOriginals().awaitingExport().isEmpty());
  model.retainedOriginals().cleanup(QString());
  EXPECT_FALSE(QFile::exists(original));
}

TEST_F(BookExportTest, CombinedFormatsReserveOneNumber) {
  struct Case {
    const char* name;
    BookOutputFormat format;
    QStringList files;  // written, in name order
  } cases[] = {
      {"one PDF of three pages", BookOutputFormat::Pdf, {"BOOK_012.pdf"}},
      // The TIF writer stores each page beside the requested name: every page is listed.
      {"TIF pages",
       BookOutputFormat::Tif,
       {"BOOK_013_001.tif", "BOOK_013_002.tif", "BOOK_013_003.tif"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const QString original = cacheThreePagesOfOneOriginal();
    model.setOutputFormat(test.format);
    // The numbers run on between the cases: the PDF takes 12 and the TIF pages 13, even though the
    // PDF is deleted at the end of its round.
    const int before = model.nextSequenceNumber();
    const int listedBefore = list.count();
    model.exportCache();
    EXPECT_EQ(list.count(), listedBefore + 1);  // one placeholder
    EXPECT_EQ(model.nextSequenceNumber(), before + 1);
    finishPoolTasks();
    const QString suffix = test.format == BookOutputFormat::Pdf ? "*.pdf" : "*.tif";
    EXPECT_EQ(written(suffix), test.files);
    // The single placeholder gives way to one entry per written file. For TIF the list goes from 1
    // to 2 with the placeholder and ends at 4.
    EXPECT_EQ(list.count(), listedBefore + test.files.size());
    for (int i = 0; i < test.files.size(); ++i)
      EXPECT_EQ(list.itemAt(listedBefore + i).filePath, folder.filePath(test.files[i]));
    EXPECT_EQ(completed.last()[0].toString(), folder.filePath(test.files[0]));
    EXPECT_TRUE(model.retainedOriginals().awaitingExport().isEmpty());
    // The next round's helper call needs an empty cache, or it would tie these pages to the new
    // original.
    cache.clear();
    model.retainedOriginals().cleanup(QString());
    EXPECT_FALSE(QFile::exists(original));
    for (const QString& file : written(suffix)) QFile::remove(folder.filePath(file));
  }
}

TEST_F(BookExportTest, NothingIsReservedWhenNothingCanBeExported) {
  QSignalSpy errors(&output, &OutputService::saveError);
  cacheThreePagesOfOneOriginal();
  model.setOutputFormat(BookOutputFormat::OcrWord);
  model.setOcrLanguage("");
  model.exportCache();
  // exportStarted is sent even when the export is then refused, so it does not prove that anything
  // will be written.
  EXPECT_EQ(started.size(), 1);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0][0].toString(), QString::fromUtf8("请先选择 OCR 识别语言"));
  cache.setAllChecked(false);
  model.setOutputFormat(BookOutputFormat::Png);
  model.exportCache();
  EXPECT_EQ(started.size(), 2);
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(model.nextSequenceNumber(), 12);
  finishPoolTasks();
  EXPECT_TRUE(completed.isEmpty());
  // A refused export must not release the original, as its pages are still only in the cache.
  EXPECT_EQ(model.retainedOriginals().awaitingExport().size(), 1);

  BookViewModel unwired;  // no cache list and no output service
  QSignalSpy unwiredStarted(&unwired, &BookViewModel::exportStarted);
  unwired.exportCache();
  EXPECT_TRUE(unwiredStarted.isEmpty());
}

TEST_F(BookExportTest, APageThatCannotBeReadIsLeftOutWithAMessage) {
  cacheThreePagesOfOneOriginal();
  // Its thumbnail was made before the file was damaged: only the export finds out.
  QFile(cache.itemAt(1).filePath).resize(20);
  cache.reloadFromDisk();
  // The damaged page has to be still listed and ticked, or the export would pass over it without
  // trying to read it.
  ASSERT_EQ(cache.checkedItems().size(), 3);
  model.setOutputFormat(BookOutputFormat::Png);
  model.exportCache();
  finishPoolTasks();
  EXPECT_EQ(model.errorMessage(), QString::fromUtf8("1 个缓存书页无法读取，未导出。"));
  EXPECT_EQ(written("*.png").size(), 2);
  EXPECT_EQ(list.count(), 2);
  // The original still has a page that was not exported.
  EXPECT_EQ(model.retainedOriginals().awaitingExport().size(), 1);
}

TEST_F(BookExportTest, AnOriginalWithPagesLeftInTheCacheStaysUntilTheyAreExported) {
  const QString original = cacheThreePagesOfOneOriginal();
  cache.setChecked(2, false);
  model.exportCache();
  finishPoolTasks();
  // The waiting list is keyed by the normalized path. Two of the three pages are out, so only the
  // unticked page's id remains.
  EXPECT_EQ(model.retainedOriginals().awaitingExport().value(
                BookOriginalRetention::normalizePath(original)),
            QStringList{cache.items()[2].id});
  // Exported pages stay in the cache, so index 2 is still the third page.
  cache.setAllChecked(false);
  cache.setChecked(2, true);
  model.exportCache();
  // A capture adds another page of the same original while the export runs.
  QStringList ids{cache.items()[2].id, "a-new-page"};
  model.retainedOriginals().markCached(original, ids);
  finishPoolTasks();
  // The finished export may strike off only the page it wrote. "a-new-page" was added after it
  // began, so the original goes on waiting.
  EXPECT_EQ(model.retainedOriginals().awaitingExport().size(), 1);
}

}  // namespace
