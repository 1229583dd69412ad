/*
 * Checks how the book view model turns stored settings into state and back, and how it looks after
 * captured originals. The settings tests pass a "Book" JSON section through ConfigService into
 * loadConfig, then read the getters or what saveConfig wrote. Other tests drive setters and count
 * signals with QSignalSpy, or use real files in temporary folders to follow numbering and
 * retention. The shutdown test puts a scripted scan behind the real BookScanService. The last test
 * calls the free function preserveBookOriginal without a view model.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <functional>
#include <memory>

#include "FakeBookScan.h"
#include "services/BookScanService.h"
#include "services/ConfigService.h"
#include "services/OutputParams.h"
#include "viewmodels/modules/BookViewModel.h"

TEST(BookViewModelSettings, FirstStartUsesTheBlackWhitePngDefaults) {
  ConfigService config;
  config.setModuleConfig("Book", QJsonObject());
  BookViewModel model;
  model.loadConfig(&config);
  EXPECT_EQ(model.outputEffect(), BookOutputEffect::BlackWhite);
  EXPECT_EQ(model.outputFormat(), BookOutputFormat::Png);
  EXPECT_EQ(model.namePrefix(), "IMG");
  EXPECT_TRUE(model.params().preservePictureTone);
  EXPECT_FALSE(model.removeFingers());
  EXPECT_EQ(model.params().singlePageSide, -1);
}

// Each row stores one odd value and checks what loadConfig makes of it. Numbers beyond a range end
// at its nearest limit, so side 5 becomes 1 and side -9 becomes -1, while text in place of the
// interval reads as 0.
TEST(BookViewModelSettings, StoredValuesAreReadWithinTheirRanges) {
  struct Case {
    const char* name;
    QJsonObject stored;
    std::function<void(const BookViewModel&)> expect;
  } cases[] = {
      {"effect 5 is grey", {{"output_effect", 5}},
       [](const BookViewModel& m) { EXPECT_EQ(m.outputEffect(), BookOutputEffect::Grayscale); }},
      {"binary quality 7 is fine", {{"binary_quality", 7}, {"page_mode", 0}},
       [](const BookViewModel& m) { EXPECT_EQ(m.binaryQuality(), BookBinaryQuality::Fine); }},
      {"side 5 is right", {{"single_page_side", 5}},
       [](const BookViewModel& m) { EXPECT_EQ(m.params().singlePageSide, 1); }},
      {"side -9 is automatic", {{"single_page_side", -9}},
       [](const BookViewModel& m) { EXPECT_EQ(m.params().singlePageSide, -1); }},
      {"text interval reads 0", {{"timed_interval", "seven"}},
       [](const BookViewModel& m) { EXPECT_EQ(m.timedInterval(), 0); }},
      {"strengths clamped",
       {{"enhancement", QJsonObject{{"faint_ink_retention", 1.7},
                                    {"speckle_removal", -0.2},
                                    {"bleedthrough_suppression", "high"}}}},
       [](const BookViewModel& m) {
         // 1.7 is cut to 1.0 and -0.2 is raised to 0.0. The text "high" is no number, so that
         // strength gets its default 0.65 instead of 0, and repairStrokes, which the row leaves
         // out, stays on.
         EXPECT_EQ(m.params().enhancement.faintInkRetention, 1.0);
         EXPECT_EQ(m.params().enhancement.speckleRemoval, 0.0);
         EXPECT_EQ(m.params().enhancement.bleedthroughSuppression, 0.65);
         EXPECT_TRUE(m.params().enhancement.repairStrokes);
       }},
  };
  // A new config and model for each row keep one row's values from leaking into the next.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    ConfigService config;
    config.setModuleConfig("Book", test.stored);
    BookViewModel model;
    model.loadConfig(&config);
    test.expect(model);
  }
}

// The stored effect 5 is read as grey and must be written back as 1, so a load followed by a save
// rewrites old values. The section is replaced, not merged, which is why legacy_key disappears. A
// new setting that is saved has to be added to this key list.
TEST(BookViewModelSettings, SaveWritesExactlyTheBookKeys) {
  ConfigService config;
  config.setModuleConfig("Book", QJsonObject{{"output_effect", 5}, {"legacy_key", true}});
  BookViewModel model;
  model.loadConfig(&config);
  model.saveConfig(&config);
  const QJsonObject saved = config.moduleConfig("Book");
  EXPECT_EQ(saved.value("output_effect").toInt(), 1);
  EXPECT_FALSE(saved.contains("legacy_key"));
  QStringList keys = saved.keys();
  keys.sort();
  EXPECT_EQ(keys, (QStringList{"binary_quality", "binary_threshold", "enhancement",
                               "name_prefix", "naming_method", "ocr_language", "output_effect",
                               "output_format", "page_mode", "photo_mode", "preserve_picture_tone",
                               "preserve_stamp_colors", "remove_fingers", "save_path",
                               "scan_mode", "single_page_side", "timed_interval"}));
  EXPECT_EQ(saved.value("enhancement").toObject().size(), 4);
  // Choosing this effect turns the stamp switch on by itself, and the second save has to carry the
  // switch along.
  model.setOutputEffect(BookOutputEffect::BlackWhiteKeepStamps);
  EXPECT_TRUE(model.preserveStampColors());
  model.saveConfig(&config);
  EXPECT_TRUE(config.moduleConfig("Book").value("preserve_stamp_colors").toBool());
}

TEST(BookViewModelSettings, ASequenceFolderGivesTheNextNumber) {
  QTemporaryDir folder;
  // The temporary QFile closes at the end of the statement and leaves an empty file, so the name
  // alone gives the number: 7 + 1 = 8.
  QFile(folder.filePath("BOOK_7.png")).open(QIODevice::WriteOnly);
  BookViewModel model;
  model.setSavePath(folder.path());
  EXPECT_EQ(model.nextSequenceNumber(), 8);
  model.setNamingMethod(BookNamingMethod::DateTime);
  // A scan of the folder would now give 10. The number stays 8 because setting the path under date
  // naming does not count files.
  QFile(folder.filePath("BOOK_9.png")).open(QIODevice::WriteOnly);
  model.setSavePath(folder.path());
  EXPECT_EQ(model.nextSequenceNumber(), 8);
}

// A new model is already in SinglePage, so setting that mode again must be silent. The move to
// MergedSpread then gives one mode signal and one geometry signal.
TEST(BookViewModelSettings, PageModeAndSideChangesSignalOnlyWhenTheyChangeSomething) {
  BookViewModel model;
  QSignalSpy mode(&model, &BookViewModel::pageModeChanged);
  QSignalSpy geometry(&model, &BookViewModel::pageGeometryChanged);
  QSignalSpy selection(&model, &BookViewModel::singlePageSelectionChanged);
  model.setPageMode(BookPageMode::SinglePage);
  EXPECT_EQ(mode.size(), 0);
  model.setPageMode(BookPageMode::MergedSpread);
  EXPECT_EQ(mode.size(), 1);
  EXPECT_EQ(geometry.size(), 1);
  model.setSinglePageSide(2);
  EXPECT_EQ(selection.size(), 0);
  model.setSinglePageSide(0);
  EXPECT_EQ(selection.size(), 1);
  model.setPageMode(BookPageMode::SinglePage);
  // Back to automatic, so the switch below has no chosen side to turn over.
  model.setSinglePageSide(-1);
  model.switchSinglePageSide();  // nothing detected, nothing held: the right page
  EXPECT_EQ(model.params().singlePageSide, 1);
}

// Turning the setting on must make the model forget the originals it would otherwise clean up, and
// each flip, on or off, raises the retention generation by one. No event loop runs here, so the
// change has to reach the model within setValue.
TEST(BookViewModelSettings, KeepingOriginalsEmptiesTheRegistryAndCountsTheChange) {
  QTemporaryDir folder;
  const QString original = QDir(folder.path()).filePath(
      "Originals/" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".png");
  QDir().mkpath(QFileInfo(original).path());
  QFile(original).open(QIODevice::WriteOnly);
  ConfigService config;
  BookViewModel model;
  model.setConfigService(&config);
  EXPECT_FALSE(model.keepOriginals());
  const quint64 before = model.retentionGeneration();
  model.retainedOriginals().track(original);
  model.retainedOriginals().markSaved(original);
  config.setValue("Settings/book_keep_originals", true);
  EXPECT_TRUE(model.keepOriginals());
  EXPECT_EQ(model.retentionGeneration(), before + 1);
  // The file was tracked and marked as saved before the switch, so its survival shows that the
  // registry had let go of it.
  model.retainedOriginals().cleanup(QString());
  EXPECT_TRUE(QFile::exists(original));
  config.setValue("Settings/book_keep_originals", false);
  EXPECT_EQ(model.retentionGeneration(), before + 2);
}

TEST(BookViewModelSettings, ShutdownStopsEveryTimerAndCancelsTheService) {
  folivox::testing::FakeBookScan::instance().reset();
  QTemporaryDir models;
  // The variable is set just around the constructor, which is where the service has to pick up the
  // folder. Unsetting it at once keeps the path out of later tests.
  qputenv("QUENDAL_BOOKSCAN_MODEL_DIR", models.path().toUtf8());
  BookScanService service;
  qunsetenv("QUENDAL_BOOKSCAN_MODEL_DIR");
  auto model = std::make_unique<BookViewModel>();
  model->setBookScanService(&service);
  model->setActive(true);
  // The test adds this timer itself, so shutdown can only find it by going through the model's
  // children. The model owns it and deletes it.
  QTimer* extra = new QTimer(model.get());
  extra->start(1000);
  model->shutdown();
  for (QTimer* timer : model->findChildren<QTimer*>()) EXPECT_FALSE(timer->isActive());
  // The service's next run sees the cancel flag.
  QFile(QDir(models.path()).filePath("bookscan_ctc.onnx")).open(QIODevice::WriteOnly);
  folivox::testing::FakeSpreadRun stopped;
  stopped.status = 4;
  folivox::testing::FakeBookScan::instance().queueSpread(stopped);
  QImage photo(32, 32, QImage::Format_RGB888);
  photo.fill(Qt::white);
  EXPECT_EQ(service
                .processBookAutomatic(photo, BookScanService::PageLayout::Auto, false, false,
                                      false)
                .message,
            QString::fromUtf8("书页处理已取消，原图已保留。"));
  // The model holds a pointer to the service, so it has to go first. The reverse order of
  // declaration would give the same result.
  model.reset();
}

TEST(BookOriginals, APhotoBecomesAUuidNamedPngInOriginals) {
  QTemporaryDir folder;
  ImageProcessParams output;
  output.savePath = folder.path();
  QImage photo(64, 48, QImage::Format_RGB888);
  photo.fill(qRgb(10, 200, 30));
  const QString path = preserveBookOriginal(photo, output, QString());
  ASSERT_FALSE(path.isEmpty());
  const QFileInfo info(path);
  EXPECT_EQ(info.dir().dirName(), "Originals");
  EXPECT_EQ(info.dir().absolutePath(), QDir(folder.filePath("Originals")).absolutePath());
  EXPECT_EQ(info.suffix(), "png");
  EXPECT_EQ(info.completeBaseName(), info.completeBaseName().toLower());
  EXPECT_FALSE(QUuid::fromString(info.completeBaseName()).isNull());
  // QImage treats images of different formats as unequal, and the PNG reader may choose another
  // one, hence the conversion. PNG is lossless, so each pixel must match.
  EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB888), photo);
  // A photo that already has a path is not copied: the path comes back as given, even though no
  // such file exists here.
  EXPECT_EQ(preserveBookOriginal(photo, output, "/elsewhere/photo.jpg"), "/elsewhere/photo.jpg");
  QFile blocker(folder.filePath("blocked"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  output.savePath = folder.filePath("blocked");  // a file where the folder should be
  EXPECT_TRUE(preserveBookOriginal(photo, output, QString()).isEmpty());
}
