/*
 * Runs the document view model through scanning, automatic scanning, live preview and export, with
 * a test camera, a scripted detector and a hand-driven clock. A shown frame goes through
 * performScan to a pool task, and its result lands either as a file in the output folder or as a
 * page in one of two caches, depending on the scan mode. exportCache then turns the checked pages
 * into files. Work finishes on the pool, so tests call finishPoolTasks before they look at
 * results, and checks made before that call cover what happens at once. Output and cache folders
 * are separate, so savedFiles lists output alone.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "ModuleTestRig.h"
#include "ScriptedDetector.h"
#include "TestImages.h"
#include "services/CaptureProcessor.h"
#include "services/ConfigService.h"
#include "services/DocumentFrames.h"
#include "services/ImageProcessingService.h"
#include "services/OutputService.h"
#include "viewmodels/modules/DocumentViewModel.h"
#include "viewmodels/modules/PhotoSettingsViewModel.h"
#include "viewmodels/shared/CacheListViewModel.h"
#include "viewmodels/shared/ImageListViewModel.h"
#include "viewmodels/shared/SelectionViewModel.h"

using folivox::testing::CameraRig;
using folivox::testing::documentFrame;
using folivox::testing::finishPoolTasks;
using folivox::testing::holdTimers;
using folivox::testing::intArguments;
using folivox::testing::quad;
using folivox::testing::ScriptedDetector;
using folivox::testing::solidImage;
using folivox::testing::TestClock;
using DVM = DocumentViewModel;

namespace {

// Wires a complete model for each test. The capture processor is built but not attached, and the
// one test that needs it does so itself. The model is declared last, so it is destroyed before the
// objects it points to.
class DocumentViewModelTest : public ::testing::Test {
 protected:
  DocumentViewModelTest() {
    documentCache.setCacheDirectory(cacheFolder.filePath("document"));
    idCardCache.setCacheDirectory(cacheFolder.filePath("document_idc"));
    // Two is the limit that switches a cache to its pair of alternating slots, one for each side
    // of a card.
    idCardCache.setMaxCount(2);
    model.setCacheViewModel(&documentCache);
    model.setIdCardCacheViewModel(&idCardCache);
    model.setImageListViewModel(&list);
    model.setImageProcessingService(&processing);
    model.setOutputService(&output);
    model.setDetector(&detector);
    model.setSelectionViewModel(&selection);
    model.setPhotoSettingsViewModel(&photoSettings);
    model.setSavePath(folder.path());
    model.setCameraViewModel(rig.camera.get());
    // Time moves only when a test adds to clock.ms.
    model.setClockSource(clock.source());
  }
  // Pool tasks may still use the members, so they have to end before the members are destroyed.
  ~DocumentViewModelTest() override { finishPoolTasks(); }

  QStringList savedFiles() const { return QDir(folder.path()).entryList(QDir::Files); }
  void scanAndWait() {
    model.performScan();
    finishPoolTasks();
  }
  // Fills the current cache with these images, as scans in a cache mode do.
  void cacheImages(const QList<QImage>& images) {
    // Each scan is finished before the next frame is shown, because a scan requested while one is
    // pending is ignored.
    for (const QImage& image : images) {
      rig.show(image);
      scanAndWait();
    }
  }

  CameraRig rig;
  QTemporaryDir folder;
  QTemporaryDir cacheFolder;
  TestClock clock;
  CacheListViewModel documentCache;
  CacheListViewModel idCardCache;
  ImageListViewModel list;
  ImageProcessingService processing;
  // Takes the address of processing, which therefore has to be declared above it.
  OutputService output{&processing};
  ScriptedDetector detector;
  SelectionViewModel selection;
  CaptureProcessor processor;
  PhotoSettingsViewModel photoSettings;
  DocumentViewModel model;
};

TEST_F(DocumentViewModelTest, AFirstRunCropsOneDocumentToBlackAndWhiteJpg) {
  ConfigService config;
  model.loadConfig(&config);
  EXPECT_EQ(model.cropSelection(), DVM::AutoCropOne);
  EXPECT_EQ(model.outputEffect(), DVM::BlackWhiteEffect);
  EXPECT_EQ(model.outputFormat(), DVM::JpgFormat);
  EXPECT_EQ(model.namePrefix(), "IMG");
  EXPECT_EQ(model.scanMode(), DVM::SinglePage);
  EXPECT_EQ(model.photoMode(), DVM::ManualPhoto);
  EXPECT_EQ(model.timedInterval(), 5);
  EXPECT_EQ(model.namingMethod(), DVM::SequenceNaming);
  EXPECT_EQ(model.ocrLanguage(), "ChinesePRC,English");
}

TEST_F(DocumentViewModelTest,
       StoredSettingsAreTakenAsTheyAreExceptEmptyLanguagesAndMissingFolders) {
  ConfigService config;
  // The empty language and the missing folder are replaced, the first by the default and the
  // second by the folder already set. The other values are kept as stored: 42 seconds, format 9
  // and an empty prefix, which is not the same as a missing one that would give IMG.
  config.setModuleConfig("Document", QJsonObject{{"ocr_language", ""},
                                                 {"save_path", "/no/such/folder"},
                                                 {"timed_interval", 42},
                                                 {"output_format", 9},
                                                 {"name_prefix", ""}});
  model.loadConfig(&config);
  EXPECT_EQ(model.ocrLanguage(), "ChinesePRC,English");
  EXPECT_EQ(model.savePath(), folder.path());
  EXPECT_EQ(model.timedInterval(), 42);
  EXPECT_EQ(int(model.outputFormat()), 9);
  EXPECT_EQ(model.buildProcessParams().outputFormat, FormatJpg);  // unknown: the default
  EXPECT_TRUE(model.namePrefix().isEmpty());
  model.saveConfig(&config);
  const QJsonObject stored = config.moduleConfig("Document");
  EXPECT_EQ(stored.size(), 10);
  EXPECT_EQ(stored.value("timed_interval").toInt(), 42);
  EXPECT_EQ(stored.value("save_path").toString(), folder.path());
}

TEST_F(DocumentViewModelTest, TheDocumentFormatsMapToTheOutputFormats) {
  const struct {
    DVM::DocumentOutputFormat document;
    OutputFormat output;
  } cases[] = {{DVM::BmpFormat, FormatBmp}, {DVM::PngFormat, FormatPng},
               {DVM::JpgFormat, FormatJpg}, {DVM::TifFormat, FormatTif},
               {DVM::PdfFormat, FormatPdf}, {DVM::OcrWordFormat, FormatDocx}};
  for (const auto& c : cases) {
    model.setOutputFormat(c.document);
    EXPECT_EQ(model.buildProcessParams().outputFormat, c.output) << c.document;
  }
  ConfigService config;
  model.setConfigService(&config);
  model.setOutputFormat(DVM::PdfFormat);
  // For PDF output the image quality comes from the config's own PDF setting, so the config
  // service has to be attached first.
  EXPECT_EQ(model.buildProcessParams().jpegQuality, config.pdfImageQuality());
  model.setNamePrefix("DOC");
  EXPECT_EQ(model.buildProcessParams().customPrefix, "DOC");
  EXPECT_EQ(model.buildProcessParams().savePath, folder.path());
}

// cacheCountChanged follows a change of cache, so going from one merge mode to another is silent.
// cacheEnabledChanged came with each of the three mode changes, even where the value stayed true.
TEST_F(DocumentViewModelTest, MergeScanModesUseTheIdCardCache) {
  QSignalSpy count(&model, &DVM::cacheCountChanged);
  QSignalSpy enabled(&model, &DVM::cacheEnabledChanged);
  EXPECT_FALSE(model.cacheEnabled());
  model.setScanMode(DVM::IdCard);
  EXPECT_EQ(model.currentCache(), &idCardCache);
  EXPECT_EQ(count.size(), 1);
  model.setScanMode(DVM::TwoSidedTopBottom);
  EXPECT_EQ(count.size(), 1);  // the same cache
  model.setScanMode(DVM::MultiPage);
  EXPECT_EQ(model.currentCache(), &documentCache);
  EXPECT_EQ(count.size(), 2);
  EXPECT_TRUE(model.cacheEnabled());
  EXPECT_EQ(enabled.size(), 3);
}

TEST_F(DocumentViewModelTest, SeveralDocumentsAreSavedInOrderOrCollectedInTheCache) {
  processor.setDetector(&detector);
  model.setCaptureProcessor(&processor);
  model.setCropSelection(DVM::AutoCropSeveral);
  // The scripted outlines match the three rectangles drawn in the frame below, and the files are
  // expected in the order of this answer.
  detector.answer({quad(40, 40, 190, 140), quad(250, 40, 400, 140), quad(40, 250, 190, 350)});
  rig.show(documentFrame(
      {640, 480}, {QRect(40, 40, 150, 100), QRect(250, 40, 150, 100), QRect(40, 250, 150, 100)}));
  model.setNamePrefix("DOC");
  model.setSavePath(folder.path());
  QSignalSpy completed(&model, &DVM::scanCompleted);
  scanAndWait();
  EXPECT_EQ(savedFiles(), (QStringList{"DOC_001.jpg", "DOC_002.jpg", "DOC_003.jpg"}));
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(list.itemAt(0).filePath, folder.filePath("DOC_001.jpg"));
  EXPECT_EQ(model.nextSequenceNumber(), 4);
  // Three documents from one frame are still one scan, so completion is signalled once.
  EXPECT_EQ(completed.size(), 1);

  // In a cache mode the same frame adds three pages and no files, and the file number stays at 4
  // because nothing was named yet.
  model.setScanMode(DVM::MultiPage);
  scanAndWait();
  EXPECT_EQ(savedFiles().size(), 3);
  EXPECT_EQ(documentCache.count(), 3);
  EXPECT_EQ(model.cacheCount(), 3);
  EXPECT_EQ(model.nextSequenceNumber(), 4);
}

TEST_F(DocumentViewModelTest, OcrWithoutLanguagesIsRefusedBeforeAnyTask) {
  rig.show(solidImage(64, 48));
  model.setOutputFormat(DVM::OcrWordFormat);
  // Only a separator and blanks, so the list holds no language although the string isn't empty.
  model.setOcrLanguage(" , ");
  QSignalSpy errors(&output, &OutputService::saveError);
  QSignalSpy completed(&model, &DVM::scanCompleted);
  model.performScan();
  // These checks come before finishPoolTasks on purpose: the refusal has to happen inside
  // performScan, with no list item, no running count and no busy state left behind. The wait below
  // then shows that no task completes late.
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(model.scanProcessingCount(), 0);
  EXPECT_FALSE(model.isBusy());
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0][0].toString(), "请先选择 OCR 识别语言");
  finishPoolTasks();
  EXPECT_TRUE(completed.isEmpty());
}

TEST_F(DocumentViewModelTest, AFailedSaveLeavesNoItemPointingAtNoFile) {
  // No folder can be created under /proc, so the save fails for any user. The list item made for
  // the scan must be taken out again and the running count must return to 0.
  model.setSavePath("/proc/folivox-not-writable");
  rig.show(solidImage(64, 48));
  QSignalSpy errors(&model, &BaseViewModel::errorOccurred);
  QSignalSpy completed(&model, &DVM::scanCompleted);
  scanAndWait();
  EXPECT_EQ(list.count(), 0);
  EXPECT_TRUE(completed.isEmpty());
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0][0].toString(), "保存图像失败");
  EXPECT_EQ(model.scanProcessingCount(), 0);
}

TEST_F(DocumentViewModelTest, AScanIntoAFullDiskIsKeptUntilALaterScanSavesIt) {
  model.keepUnsavedCapturesIn(cacheFolder.filePath("unsaved"));
  QSignalSpy errors(&model, &BaseViewModel::errorOccurred);
  rig.show(solidImage(64, 48, Qt::darkRed));
  folivox::testing::FakeSdk::instance().setDiskFull(true);
  scanAndWait();
  // The fake is shared by the whole test program, so the switch is turned back before an ASSERT
  // could leave the test early.
  folivox::testing::FakeSdk::instance().setDiskFull(false);
  EXPECT_EQ(list.count(), 0);
  // Hidden files are listed too, so a half-written temporary file would be noticed.
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0][0].toString(), "图像保存失败，已暂存，下次拍摄时将再次保存");
  EXPECT_EQ(QDir(cacheFolder.filePath("unsaved")).entryList(QDir::Files).size(), 1);

  rig.show(solidImage(64, 48, Qt::darkBlue));
  errors.clear();
  scanAndWait();
  EXPECT_TRUE(errors.isEmpty());
  // The failed scan used up number 1, which is not given out again. The second scan saves its own
  // page and the kept one, hence 002 and 003, and empties the holding folder.
  EXPECT_EQ(savedFiles(), (QStringList{"DOC_002.jpg", "DOC_003.jpg"}));
  EXPECT_EQ(list.count(), 2);
  EXPECT_TRUE(QDir(cacheFolder.filePath("unsaved")).entryList(QDir::Files).isEmpty());
}

// Without a frame a scan still announces its start and turns busy on and off, two signals, but
// adds no item and takes no file number. Of the two calls made back to back later, the second
// finds a scan pending and does nothing.
TEST_F(DocumentViewModelTest, AScanWhilePendingDoesNothingAndANullFrameOnlyFlipsBusy) {
  QSignalSpy started(&model, &DVM::scanStarted);
  QSignalSpy busy(&model, &BaseViewModel::busyChanged);
  model.performScan();  // no frame yet
  EXPECT_EQ(started.size(), 1);
  EXPECT_EQ(busy.size(), 2);
  EXPECT_EQ(list.count(), 0);
  rig.show(solidImage(64, 48));
  model.performScan();
  model.performScan();
  EXPECT_EQ(started.size(), 2);
  finishPoolTasks();
  EXPECT_EQ(savedFiles(), QStringList{"DOC_001.jpg"});
}

TEST_F(DocumentViewModelTest, APageThatSettlesIsScannedAfterTheCountdown) {
  const QImage page1 = solidImage(640, 480, QColor(200, 200, 200));
  const QImage page2 = solidImage(640, 480, QColor(60, 60, 60));
  rig.show(page1);
  model.setTimedInterval(3);
  QSignalSpy ticks(&model, &DVM::countdownTick);
  QSignalSpy started(&model, &DVM::scanStarted);
  QSignalSpy state(&model, &DVM::autoScanStateChanged);
  model.startAutoScan();
  model.startAutoScan();  // already running
  EXPECT_EQ(state.size(), 1);
  // With the real timers held, the slots run only when the test calls them by name, so the outcome
  // doesn't depend on the speed of the machine.
  holdTimers(model);
  const auto watch = [&](const QImage& frame) {
    rig.show(frame);
    clock.ms += 200;
    QMetaObject::invokeMethod(&model, "onAutoDetectTimer");
  };
  watch(page1);  // the reference
  // The first look at page2 is the change. Four more looks bring the clock 800 ms past it and
  // nothing happens yet. The fifth, at 1000 ms, starts the countdown with 3.
  watch(page2);
  for (int i = 0; i < 4; ++i) watch(page2);
  EXPECT_TRUE(ticks.isEmpty());
  watch(page2);
  EXPECT_EQ(intArguments(ticks), QList<int>{3});
  // Three timer calls count 2, 1, 0, and the scan starts at 0, which gives four ticks in all.
  for (int i = 0; i < 3; ++i) QMetaObject::invokeMethod(&model, "onAutoCaptureTimer");
  EXPECT_EQ(intArguments(ticks), (QList<int>{3, 2, 1, 0}));
  EXPECT_EQ(started.size(), 1);
  EXPECT_EQ(model.autoScanState(), 3);
  finishPoolTasks();
  clock.ms += 1000;
  // The page just scanned is still there, so another look ends the cycle at state 0 without a
  // second scan.
  watch(page2);
  EXPECT_EQ(model.autoScanState(), 0);

  // The other page settles in the same way, one look for the change and five more, so stopAutoScan
  // arrives during a countdown. It has to send a last tick of 0, so that no number stays on
  // screen.
  watch(page1);
  for (int i = 0; i < 5; ++i) watch(page1);
  model.stopAutoScan();
  EXPECT_EQ(ticks.last()[0].toInt(), 0);
  EXPECT_FALSE(state.last()[0].toBool());
  EXPECT_EQ(model.autoScanState(), 0);
}

TEST_F(DocumentViewModelTest, AutomaticScanningNeedsACamera) {
  DocumentViewModel cameraless;
  QSignalSpy state(&cameraless, &DVM::autoScanStateChanged);
  cameraless.startAutoScan();
  EXPECT_FALSE(cameraless.isAutoScanning());
  EXPECT_TRUE(state.isEmpty());
}

TEST_F(DocumentViewModelTest, PreviewResultsOfAnOlderGenerationOrDuringAScanAreDropped) {
  model.setActive(true);
  model.setCropSelection(DVM::AutoCropOne);
  detector.answer({quad(10, 10, 100, 100)});
  QSignalSpy updated(&model, &DVM::detectionUpdated);
  rig.show(solidImage(640, 480));
  // The pass started by show is still on its way. Changing the selection there and back leaves the
  // same value as before, so only the generation can reveal that its result is out of date.
  model.setCropSelection(DVM::AutoCropSeveral);
  model.setCropSelection(DVM::AutoCropOne);
  finishPoolTasks();
  // The two changes each emptied the outline once; the stale result is not among them.
  for (const QList<QVariant>& arguments : updated)
    EXPECT_FALSE(arguments[0].value<DetectionResult>().valid);

  rig.show(solidImage(640, 480, Qt::white));  // a forced pass
  finishPoolTasks();
  ASSERT_FALSE(updated.isEmpty());
  EXPECT_TRUE(updated.last()[0].value<DetectionResult>().valid);
  EXPECT_EQ(model.currentDetection().polygon, quad(10, 10, 100, 100));

  model.setActive(false);
  EXPECT_FALSE(detector.isEnabled());
  const int passes = detector.seenSizes().size();
  // A whole minute passes on the test clock, so a limit on how often passes run can't be the
  // reason that no new one starts. The inactive model is.
  clock.ms += 60000;
  rig.show(solidImage(640, 480, Qt::black));
  finishPoolTasks();
  EXPECT_EQ(detector.seenSizes().size(), passes);
}

TEST_F(DocumentViewModelTest, CustomSelectionsAreReadyAndOthersCleared) {
  model.setActive(true);
  model.setCropSelection(DVM::CustomRectangleCrop);
  EXPECT_EQ(selection.selectionType(), SelectionRegion::Rectangle);
  rig.show(solidImage(1000, 500));
  // The first rectangle leaves a tenth of the frame free on each side: for 1000x500 it starts at
  // 100, 50 and measures 800x400.
  EXPECT_EQ(selection.currentPolygon().boundingRect(), QRectF(100, 50, 800, 400));
  model.setCropSelection(DVM::NoCropSelection);
  EXPECT_TRUE(selection.currentPolygon().isEmpty());
}

// Adds a fixed prefix and spies on both export signals. The spies are built after the base
// fixture, so the model they watch already exists.
class DocumentExportTest : public DocumentViewModelTest {
 protected:
  DocumentExportTest() {
    model.setNamePrefix("DOC");
    model.setSavePath(folder.path());
  }
  QSignalSpy started{&model, &DVM::exportStarted};
  QSignalSpy completed{&model, &DVM::exportCompleted};
};

TEST_F(DocumentExportTest, ThreeCheckedPagesOfFiveBecomeOnePdf) {
  model.setScanMode(DVM::MultiPage);
  // Cached pages start out checked, so taking the mark from pages 1 and 3 leaves 0, 2 and 4.
  cacheImages({solidImage(60, 40), solidImage(60, 40), solidImage(60, 40), solidImage(60, 40),
               solidImage(60, 40)});
  documentCache.setChecked(1, false);
  documentCache.setChecked(3, false);
  for (int n = 1; n <= 3; ++n)
    QFile(folder.filePath(QString("DOC_00%1.jpg").arg(n))).open(QIODevice::WriteOnly);
  // The three files were made without the model, and setting the same folder again is expected to
  // count them: highest number 3, next 4.
  model.setSavePath(folder.path());
  EXPECT_EQ(model.nextSequenceNumber(), 4);
  model.setOutputFormat(DVM::PdfFormat);
  model.exportCache();
  // Item and number are taken as soon as exportCache returns, before the PDF is written. Three
  // pages share one file, so the number goes from 4 to 5 only.
  EXPECT_EQ(list.count(), 1);  // one placeholder
  EXPECT_EQ(model.nextSequenceNumber(), 5);
  finishPoolTasks();
  ASSERT_EQ(completed.size(), 1);
  EXPECT_EQ(completed[0][0].toString(), folder.filePath("DOC_004.pdf"));
  EXPECT_TRUE(QFile::exists(folder.filePath("DOC_004.pdf")));
  EXPECT_EQ(list.itemAt(0).filePath, folder.filePath("DOC_004.pdf"));
}

// In contrast to PDF, each checked page takes its own list item and its own number at once, so the
// next number is 4 before any file exists. Completion is still signalled once for the whole
// export.
TEST_F(DocumentExportTest, ImageFormatsWriteOneFilePerCheckedPage) {
  model.setScanMode(DVM::MultiPage);
  cacheImages({solidImage(60, 40), solidImage(60, 40), solidImage(60, 40)});
  model.exportCache();
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(model.nextSequenceNumber(), 4);
  finishPoolTasks();
  EXPECT_EQ(savedFiles(), (QStringList{"DOC_001.jpg", "DOC_002.jpg", "DOC_003.jpg"}));
  EXPECT_EQ(list.itemAt(2).filePath, folder.filePath("DOC_003.jpg"));
  EXPECT_EQ(completed.size(), 1);
}

TEST_F(DocumentExportTest, ATiffExportShowsThePageFilesItWrote) {
  model.setScanMode(DVM::MultiPage);
  cacheImages({solidImage(60, 40), solidImage(60, 40)});
  model.setOutputFormat(DVM::TifFormat);
  model.exportCache();
  finishPoolTasks();
  // The export takes one number, 001, and the pages are told apart by a second one. The list ends
  // with an item for each page file, and the completion signal carries the first of them.
  EXPECT_EQ(savedFiles(), (QStringList{"DOC_001_001.tif", "DOC_001_002.tif"}));
  ASSERT_EQ(completed.size(), 1);
  EXPECT_EQ(completed[0][0].toString(), folder.filePath("DOC_001_001.tif"));
  ASSERT_EQ(list.count(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(QFile::exists(list.itemAt(i).filePath));
}

// Side by side, the widths add up with the gap, 1000 + 10 + 900 = 1910, and the larger height,
// 800, counts. One above the other, the heights add up, 700 + 10 + 800 = 1510, and the larger
// width, 1000, counts. The second page begins right after the gap, at 1010 or 710, aligned to the
// top or left edge.
TEST_F(DocumentExportTest, TwoSidedPagesAreMergedWithATenPixelGap) {
  const struct {
    DVM::ScanMode mode;
    QSize size;
    QPoint secondAt;
  } cases[] = {{DVM::TwoSidedLeftRight, QSize(1910, 800), QPoint(1010, 0)},
               {DVM::TwoSidedTopBottom, QSize(1000, 1510), QPoint(0, 710)}};
  for (const auto& c : cases) {
    model.setScanMode(c.mode);
    // Both modes use the same pair of slots, so pages from the first round have to go before the
    // second.
    idCardCache.clear();
    cacheImages({solidImage(1000, 700, Qt::red), solidImage(900, 800, Qt::blue)});
    model.setOutputFormat(DVM::PngFormat);
    completed.clear();
    model.exportCache();
    finishPoolTasks();
    ASSERT_EQ(completed.size(), 1) << c.mode;
    const QImage page(completed[0][0].toString());
    EXPECT_EQ(page.size(), c.size) << c.mode;
    EXPECT_EQ(page.pixelColor(c.secondAt), QColor(Qt::blue)) << c.mode;
    // Five pixels back from the second page is the middle of the gap, at 1005, 0 or 0, 705, which
    // must be white.
    EXPECT_EQ(page.pixelColor(c.secondAt - QPoint(c.mode == DVM::TwoSidedLeftRight ? 5 : 0,
                                                  c.mode == DVM::TwoSidedTopBottom ? 5 : 0)),
              QColor(Qt::white))
        << c.mode;
  }
}

TEST_F(DocumentExportTest, TheTwoSidesOfACardShareOneA4Page) {
  model.setScanMode(DVM::IdCard);
  cacheImages({solidImage(1000, 700, Qt::red), solidImage(900, 800, Qt::blue)});
  cacheImages({solidImage(1000, 700, Qt::green)});  // a third scan replaces the active slot
  EXPECT_EQ(idCardCache.count(), 2);
  model.setOutputFormat(DVM::PngFormat);
  model.exportCache();
  finishPoolTasks();
  ASSERT_EQ(completed.size(), 1);
  const QImage page(completed[0][0].toString());
  // A4 at 300 dots per inch, whatever the size of the scans. Both sides go on this one page, so a
  // single file and a single number are used.
  EXPECT_EQ(page.size(), QSize(2480, 3508));
  EXPECT_EQ(savedFiles(), QStringList{"DOC_001.png"});
  EXPECT_EQ(model.nextSequenceNumber(), 2);
}

// Three exports start and then find nothing they can do: no checked page, only one side of a card,
// and text recognition without a language. Only the last reports an error, and none takes a number
// or leaves a list item.
TEST_F(DocumentExportTest, NothingToExportStopsAfterTheStart) {
  model.setScanMode(DVM::MultiPage);
  cacheImages({solidImage(60, 40)});
  documentCache.setChecked(0, false);
  model.exportCache();
  model.setScanMode(DVM::IdCard);
  cacheImages({solidImage(60, 40)});
  model.exportCache();  // one card side
  model.setScanMode(DVM::MultiPage);
  // The page is checked again so that the empty language is the one thing that stops this export.
  documentCache.setChecked(0, true);
  model.setOutputFormat(DVM::OcrExcelFormat);
  model.setOcrLanguage("");
  QSignalSpy errors(&output, &OutputService::saveError);
  model.exportCache();
  finishPoolTasks();
  EXPECT_EQ(started.size(), 3);
  EXPECT_TRUE(completed.isEmpty());
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(errors.size(), 1);
  EXPECT_EQ(model.nextSequenceNumber(), 1);

  // A model with no cache attached returns before it announces a start.
  DocumentViewModel unwired;
  QSignalSpy unwiredStarted(&unwired, &DVM::exportStarted);
  unwired.exportCache();
  EXPECT_TRUE(unwiredStarted.isEmpty());
}

}  // namespace
