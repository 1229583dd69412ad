/*
 * Checks barcode scanning from camera frame to saved file, list entry and signals, and below that
 * the staged recognition and file naming it rests on. Scans run on the global thread pool and
 * finish through queued events, so the fixtures wait for the pool first and deliver events second
 * before anything is asserted. Most view model tests put a drawn page into the fake camera,
 * trigger a scan and then compare the temporary folder, the image list and signal spies. The later
 * fixtures feed preview frames or timer ticks by hand, which keeps detection and automatic
 * scanning independent of real time.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QThreadPool>

#include "services/BarcodeService.h"
#include "services/CaptureProcessor.h"
#include "services/ConfigService.h"
#include "services/DocumentDetector.h"
#include "services/DocumentFrames.h"
#include "services/ImageProcessingService.h"
#include "services/OutputService.h"
#include "support/BarcodePages.h"
#include "support/FakeSdk.h"
#include "support/LogCapture.h"
#include "viewmodels/StillCamera.h"
#include "viewmodels/modules/BarcodeListFiles.h"
#include "viewmodels/modules/BarcodeStagedRecognition.h"
#include "viewmodels/modules/BarcodeViewModel.h"
#include "viewmodels/shared/ImageListPlaceholders.h"
#include "viewmodels/shared/ImageListViewModel.h"
#include "viewmodels/shared/SelectionViewModel.h"

namespace {

using folivox::testing::drawCode;
using folivox::testing::FakeSdk;
using folivox::testing::LogCapture;
using folivox::testing::qrCodeOnADesk;
using folivox::testing::SdkCall;
using folivox::testing::whitePage;

using folivox::testing::StillCamera;

// Codes are 200 pixels wide and start 300 apart, at x = 40 and x = 340. Two fit on the 640 pixel
// page; a third would start at 640, just outside it.
QImage pageWithCodes(const std::vector<std::wstring>& texts) {
  QImage page = whitePage(640, 480);
  for (size_t i = 0; i < texts.size(); ++i) {
    drawCode(page, ZXing::BarcodeFormat::QRCode, texts[i], 40 + 300 * static_cast<int>(i), 140, 200,
             200);
  }
  return page;
}

// A 640 x 480 frame with the QR code "HELLO" in its middle.
QImage helloFrame() {
  // The margins are equal: 220 + 200 + 220 = 640 across and 140 + 200 + 140 = 480 down. The staged
  // recognition tests rely on this position for their custom rectangle.
  QImage frame = whitePage(640, 480);
  drawCode(frame, ZXing::BarcodeFormat::QRCode, "HELLO", 220, 140, 200, 200);
  return frame;
}

// A file that cannot be opened gives an empty list, the same as an empty file. Skipping empty
// parts hides the final newline, and would hide blank lines between codes as well.
QStringList linesOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// The model is declared last and so destroyed first, while the camera, services, list and folder
// it was given still exist. Keep that order when adding members the model points to.
class BarcodeViewModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model.setFrameSource(&camera);
    model.setImageListViewModel(&list);
    model.setBarcodeService(&barcodes);
    model.setOutputService(&output);
    model.setSavePath(folder.path());
    model.setNamePrefix("BC");
  }
  // Runs one scan and delivers its completion.
  void scanOnce() {
    // The worker's result comes back as a queued event. Processing events before the pool is done
    // could find nothing to deliver, and the assertions would then run too early.
    model.scan();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
  }
  // Folders are left out and names are sorted, so whole lists can be compared. The sort is
  // case-sensitive: BC.jpg comes before a_b_c.jpg.
  QStringList files() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }

  QTemporaryDir folder;
  StillCamera camera;
  BarcodeService barcodes;
  OutputService output{nullptr};
  ImageListViewModel list;
  BarcodeViewModel model;
};

TEST_F(BarcodeViewModelTest, AnImageFormatSavesAndListsTheScan) {
  camera.frame = pageWithCodes({L"HELLO"});
  model.setSavePath(folder.path());
  EXPECT_EQ(model.nextSequenceNumber(), 1);
  QSignalSpy recognized(&model, &BarcodeViewModel::barcodeRecognized);
  QSignalSpy completed(&model, &BarcodeViewModel::scanCompleted);
  QSignalSpy busy(&model, &BaseViewModel::busyChanged);
  // No events are processed between the two calls, so the model still counts as busy at the second
  // one even if the worker has already finished.
  model.scan();
  model.scan();  // one scan at a time: dropped
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();

  ASSERT_EQ(recognized.size(), 1);
  const auto results = recognized.at(0).at(0).value<QList<BarcodeResult>>();
  ASSERT_EQ(results.size(), 1);
  EXPECT_EQ(results[0].text, "HELLO");
  ASSERT_EQ(completed.size(), 1);
  EXPECT_FALSE(completed.at(0).at(0).value<QImage>().isNull());
  EXPECT_EQ(files(), QStringList{"BC_001.jpg"});
  ASSERT_EQ(list.count(), 1);
  // The entry has stopped being a loading placeholder and now carries the path of the saved file.
  EXPECT_FALSE(list.itemAt(0).loading);
  EXPECT_EQ(list.itemAt(0).filePath, folder.filePath("BC_001.jpg"));
  EXPECT_EQ(model.nextSequenceNumber(), 2);
  // One change to busy and one back. A second scan that was let through would show up here as
  // further changes.
  EXPECT_EQ(busy.size(), 2);
  EXPECT_FALSE(model.isBusy());
}

TEST_F(BarcodeViewModelTest, TextFormatAppendsOneLinePerCodeAndKeepsOneListItem) {
  camera.frame = pageWithCodes({L"FIRST", L"SECOND"});
  model.setOutputFormat(BarcodeViewModel::Text);
  model.setBarcodeScanMode(BarcodeViewModel::MultipleCodes);
  // The locale's encoding must not decide how codes are written.
  QTextCodec* locale = QTextCodec::codecForLocale();
  // Latin-1 has no Chinese characters, so a writer that followed the locale would lose them and
  // the last line would not read back. The setting is process-wide, hence it is restored before
  // the first ASSERT that could leave the test.
  QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
  scanOnce();
  scanOnce();
  camera.frame = pageWithCodes({L"条码 ü"});
  model.setBarcodeScanMode(BarcodeViewModel::SingleCode);
  scanOnce();
  QTextCodec::setCodecForLocale(locale);

  const QString listFile = folder.filePath("Barcodes.txt");
  QStringList lines = linesOf(listFile);
  // Two scans of two codes and one scan of a single code: 2 * 2 + 1 = 5 lines.
  ASSERT_EQ(lines.size(), 5);
  EXPECT_EQ(lines.last(), QStringLiteral("条码 ü"));
  // The last line is checked for its place and taken off. The other four are sorted first, since
  // the order of two codes within one page is not part of what is tested.
  lines.removeLast();
  lines.sort();
  EXPECT_EQ(lines, (QStringList{"FIRST", "FIRST", "SECOND", "SECOND"}));
  EXPECT_EQ(files(), QStringList{"Barcodes.txt"});  // no image written
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.itemAt(0).filePath, listFile);
  EXPECT_FALSE(list.itemAt(0).thumbnail.isNull());
  EXPECT_EQ(model.nextSequenceNumber(), 4);  // one per handled image
}

TEST_F(BarcodeViewModelTest, ResultsOnlyWithoutCodesSavesNothing) {
  camera.frame = whitePage(640, 480);
  QSignalSpy toasts(&model, &BarcodeViewModel::toastRequested);
  QSignalSpy completed(&model, &BarcodeViewModel::scanCompleted);
  QSignalSpy recognized(&model, &BarcodeViewModel::barcodeRecognized);
  model.setOutputFormat(BarcodeViewModel::Excel);
  scanOnce();
  ASSERT_EQ(toasts.size(), 1);
  EXPECT_EQ(toasts.at(0).at(0).toString(), QStringLiteral("未识别到条码"));
  EXPECT_EQ(toasts.at(0).at(1).toInt(), 2);
  ASSERT_EQ(completed.size(), 1);
  // A scan that finds nothing still completes, with a null image, so whoever waits for
  // scanCompleted is released.
  EXPECT_TRUE(completed.at(0).at(0).value<QImage>().isNull());
  EXPECT_EQ(recognized.size(), 0);  // the page is never handled
  EXPECT_EQ(model.nextSequenceNumber(), 1);

  // Text+JPG still saves the picture, but touches no list file.
  model.setOutputFormat(BarcodeViewModel::TextJpg);
  scanOnce();
  // The spy still holds the toast of the Excel scan, so the newest entry is the one to look at.
  EXPECT_EQ(toasts.last().at(0).toString(), QStringLiteral("未识别到条码"));
  // The number is 001 because the Excel scan before it saved nothing and used up no number.
  EXPECT_EQ(files(), QStringList{"BC_001.jpg"});
  EXPECT_EQ(list.count(), 1);
  EXPECT_TRUE(files().filter("Barcodes").isEmpty());
}

TEST_F(BarcodeViewModelTest, AddressModeShowsButSavesNothing) {
  camera.frame = whitePage(640, 480);
  model.setBarcodeScanMode(BarcodeViewModel::AddressMode);
  QSignalSpy toasts(&model, &BarcodeViewModel::toastRequested);
  scanOnce();
  ASSERT_EQ(toasts.size(), 1);
  EXPECT_EQ(toasts.at(0).at(0).toString(), QStringLiteral("未识别到条码或网址"));
  camera.frame = pageWithCodes({L"https://example.org/"});
  QSignalSpy recognized(&model, &BarcodeViewModel::barcodeRecognized);
  scanOnce();
  EXPECT_EQ(recognized.size(), 1);
  // Still the one toast from the blank page: a page with a code reports through barcodeRecognized
  // instead.
  EXPECT_EQ(toasts.size(), 1);
  EXPECT_TRUE(files().isEmpty());
  EXPECT_EQ(list.count(), 0);  // the placeholders are gone again
  EXPECT_EQ(model.nextSequenceNumber(), 1);
}

TEST_F(BarcodeViewModelTest, ScansThatCannotStartSayWhy) {
  QSignalSpy toasts(&model, &BarcodeViewModel::toastRequested);
  QSignalSpy busy(&model, &BaseViewModel::busyChanged);
  model.scan();  // no frame yet
  model.setBarcodeService(nullptr);
  model.scan();
  ASSERT_EQ(toasts.size(), 2);
  EXPECT_EQ(toasts.at(0).at(0).toString(), QStringLiteral("无法获取摄像头画面"));
  EXPECT_EQ(toasts.at(0).at(1).toInt(), 2);
  // There is still no frame at this second scan, yet the toast is about the service. The service
  // is therefore checked before the frame, and swapping the checks would change the message.
  EXPECT_EQ(toasts.at(1).at(0).toString(), QStringLiteral("条码识别功能不可用"));
  EXPECT_EQ(toasts.at(1).at(1).toInt(), 3);
  // Both refusals happen before the model turns busy, so there is no busy state to take back.
  EXPECT_EQ(busy.size(), 0);
  BarcodeViewModel unbound;
  unbound.setBarcodeService(&barcodes);
  QSignalSpy unboundToasts(&unbound, &BarcodeViewModel::toastRequested);
  // A model without a camera stays silent even though its service is set, unlike one whose camera
  // has no frame.
  unbound.scan();  // no camera at all: nothing
  EXPECT_EQ(unboundToasts.size(), 0);
}

TEST_F(BarcodeViewModelTest, AFailedCaptureEndsTheScanWithItsError) {
  camera.frame = pageWithCodes({L"HELLO"});
  CaptureProcessor processor;
  model.setCaptureProcessor(&processor);
  model.setOutputEffect(2);  // black and white, refused by the SDK below
  // The status is queued in a shared instance and used up by the color mode call the scan is about
  // to make, so it has to be in place before scanOnce().
  FakeSdk::instance().queueStatus(SdkCall::ApplyColorMode, -403);
  QSignalSpy errors(&model, &BaseViewModel::errorOccurred);
  QSignalSpy completed(&model, &BarcodeViewModel::scanCompleted);
  QSignalSpy recognized(&model, &BarcodeViewModel::barcodeRecognized);
  scanOnce();
  // Reset comes before the assertions: a failing ASSERT leaves the test at once, and anything
  // still queued in the shared instance would reach the tests after it.
  FakeSdk::instance().reset();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_FALSE(model.errorMessage().isEmpty());
  EXPECT_EQ(errors.at(0).at(0).toString(), model.errorMessage());
  // A failed scan reports through errorOccurred instead of scanCompleted, so a listener needs both
  // signals to notice every end of a scan.
  EXPECT_EQ(completed.size(), 0);
  EXPECT_EQ(recognized.size(), 0);
  EXPECT_FALSE(model.isBusy());
  // The placeholder reserved for the scan must go too, or the list would show an entry that loads
  // forever.
  EXPECT_EQ(list.count(), 0);
}

TEST_F(BarcodeViewModelTest, CodeContentNamesTheFile) {
  model.setNamingMethod(BarcodeViewModel::CodeContent);
  camera.frame = pageWithCodes({L"a/b:c"});
  scanOnce();
  // The slash and the colon each become an underscore, and the first file of a name gets no
  // number.
  EXPECT_EQ(files(), QStringList{"a_b_c.jpg"});
  camera.frame = whitePage(640, 480);  // no code: the prefix names it
  scanOnce();
  EXPECT_EQ(files(), (QStringList{"BC.jpg", "a_b_c.jpg"}));
}

TEST_F(BarcodeViewModelTest, AListFileThatCannotBeWrittenIsReported) {
  // Opening a folder for writing fails for any user, whereas a read-only file would still be
  // writable for root.
  ASSERT_TRUE(QDir(folder.path()).mkdir("Barcodes.txt"));  // a folder in its place
  camera.frame = pageWithCodes({L"HELLO"});
  model.setOutputFormat(BarcodeViewModel::Text);
  QSignalSpy toasts(&model, &BarcodeViewModel::toastRequested);
  scanOnce();
  ASSERT_EQ(toasts.size(), 1);
  EXPECT_TRUE(toasts.at(0).at(0).toString().contains("Barcodes.txt"));
  EXPECT_EQ(toasts.at(0).at(1).toInt(), 3);
}

// The list file's item is replaced after the image's placeholder was reserved; removing the
// placeholder afterwards must hit the placeholder, not the item that moved into its place.
TEST_F(BarcodeViewModelTest, PlaceholdersAreFoundByIdAfterTheListFileMoves) {
  model.setOutputFormat(BarcodeViewModel::TextJpg);
  const QImage frame = pageWithCodes({L"HELLO"});
  QSignalSpy saveErrors(&output, &OutputService::saveError);
  // Calling handleScanResult directly skips the camera and the thread pool, so each step has
  // finished when the lambda returns. The placeholder is added while the arguments are built,
  // before the list file's item is touched.
  const auto handle = [&](const QString& text) {
    BarcodeResult code;
    code.text = text;
    code.format = "QRCode";
    // A null picture cannot be saved: the list file is written, the picture's item removed.
    model.handleScanResult(QImage(), {code}, ImageListPlaceholders::add(&list, frame));
  };
  handle("HELLO");
  ASSERT_EQ(list.count(), 1);
  ASSERT_EQ(list.itemAt(0).filePath, folder.filePath("Barcodes.txt"));
  // This call works on two entries, the item of Barcodes.txt and the new placeholder. One must be
  // left, and the checks below make sure that it is the file's item and not a loading placeholder.
  handle("NEXT");
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.itemAt(0).filePath, folder.filePath("Barcodes.txt"));
  EXPECT_FALSE(list.itemAt(0).loading);
  EXPECT_EQ(linesOf(folder.filePath("Barcodes.txt")), (QStringList{"HELLO", "NEXT"}));
  // One failed picture per call. The text lines above were written all the same, so a picture that
  // cannot be saved does not cost the code its line.
  EXPECT_EQ(saveErrors.size(), 2);
}

TEST_F(BarcodeViewModelTest, ExcelFormatAppendsRowsToOneWorkbook) {
  camera.frame = pageWithCodes({L"FIRST", L"SECOND"});
  model.setBarcodeScanMode(BarcodeViewModel::MultipleCodes);
  model.setOutputFormat(BarcodeViewModel::ExcelJpg);
  scanOnce();
  const QString workbook = folder.filePath("Barcodes.xlsx");
  ASSERT_TRUE(QFile::exists(workbook));
  // The size stands in for the row count. A second scan that rewrote the same rows instead of
  // appending would leave the workbook about as large as before.
  const qint64 first = QFileInfo(workbook).size();
  model.setOutputFormat(BarcodeViewModel::Excel);
  scanOnce();
  EXPECT_GT(QFileInfo(workbook).size(), first);
  // The second scan used the format without a picture, so there is no BC_002.jpg.
  EXPECT_EQ(files(), (QStringList{"BC_001.jpg", "Barcodes.xlsx"}));
  ASSERT_EQ(list.count(), 2);  // the picture and one item for the workbook
  EXPECT_EQ(list.itemAt(1).filePath, workbook);
}

// Reports the three sheets of the frame below, found on the processor's reduced copy.
class ThreeSheets : public DocumentDetector {
 public:
  MultiDetectionResult detectMultiple(const QImage& image, bool) override {
    // The coordinates below are those of the 1600 pixel wide frame. On a copy 800 pixels wide the
    // scale is 0.5, and the second sheet's left edge moves from 590 to 295.
    const double scale = image.width() / 1600.0;
    MultiDetectionResult found;
    for (int i = 0; i < 3; ++i) {
      DetectionResult sheet;
      sheet.valid = true;
      // Left edges are 60, 590 and 1120, the same rectangles the test draws into its frame. Change
      // both places together, or the crops will miss the codes.
      const QRectF area(60 + 530 * i, 150, 420, 560);
      sheet.polygon = QPolygonF({area.topLeft() * scale, area.topRight() * scale,
                                 area.bottomRight() * scale, area.bottomLeft() * scale});
      sheet.boundingRect = sheet.polygon.boundingRect();
      sheet.confidence = 1.0f;
      found.append(sheet);
    }
    return found;
  }
};

TEST_F(BarcodeViewModelTest, EveryDocumentOfAMultipleCropIsAPage) {
  QImage frame = folivox::testing::documentFrame(
      {1600, 900},
      {QRect(60, 150, 420, 560), QRect(590, 150, 420, 560), QRect(1120, 150, 420, 560)});
  // A code starts 70 pixels inside its 420 pixel sheet and is 280 wide, which leaves 70 on the
  // right as well. A crop that is slightly off still holds the whole code with a quiet margin.
  const char* texts[] = {"ONE", "TWO", "THREE"};
  for (int i = 0; i < 3; ++i)
    drawCode(frame, ZXing::BarcodeFormat::QRCode, texts[i], 130 + 530 * i, 300, 280, 280);
  camera.frame = frame;
  ThreeSheets detector;
  CaptureProcessor processor;
  model.setDocumentDetector(&detector);
  model.setCaptureProcessor(&processor);
  model.setCropSelection(BarcodeViewModel::AutoCropMultiple);
  model.setOutputFormat(BarcodeViewModel::Png);
  QSignalSpy recognized(&model, &BarcodeViewModel::barcodeRecognized);
  QSignalSpy completed(&model, &BarcodeViewModel::scanCompleted);
  QSignalSpy added(&list, &ImageListViewModel::imageAdded);
  scanOnce();
  ASSERT_EQ(recognized.size(), 3);
  // The texts are sorted before comparing because the test demands that each document is read
  // once, not that they arrive from left to right.
  QStringList seen;
  for (const auto& emission : recognized) {
    const auto results = emission.at(0).value<QList<BarcodeResult>>();
    ASSERT_EQ(results.size(), 1);
    seen << results[0].text;
  }
  seen.sort();
  EXPECT_EQ(seen, (QStringList{"ONE", "THREE", "TWO"}));
  EXPECT_EQ(added.size(), 3);
  EXPECT_EQ(files(), (QStringList{"BC_001.png", "BC_002.png", "BC_003.png"}));
  // Three pages were recognized, but the scan as a whole completes once, and with one cropped page
  // rather than the whole camera frame.
  ASSERT_EQ(completed.size(), 1);
  EXPECT_LT(completed.at(0).at(0).value<QImage>().width(), frame.width());
}

TEST_F(BarcodeViewModelTest, ImageFormatsMapToTheOutputServicesWriters) {
  const QImage frame = pageWithCodes({L"HELLO"});
  struct Case {
    int format;
    const char* file;
  } cases[] = {{BarcodeViewModel::Bmp, "BC_001.bmp"},
               {BarcodeViewModel::Png, "BC_002.png"},
               {BarcodeViewModel::Tif, "BC_003.tif"},
               {BarcodeViewModel::PdfImage, "BC_004.pdf"},
               {BarcodeViewModel::TextJpg, "BC_005.jpg"}};
  for (const Case& c : cases) {
    model.setOutputFormat(c.format);
    // No codes and no placeholder id are passed, so the picture must be saved and listed without
    // either. The sequence number goes on across formats, which is why the expected names run from
    // 001 to 005.
    model.handleScanResult(frame, {}, QString());
    EXPECT_TRUE(QFile::exists(folder.filePath(c.file))) << c.file;
  }
  QFile pdf(folder.filePath("BC_004.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
  // Five pictures and nothing more: the text format adds no list file when there are no codes.
  EXPECT_EQ(list.count(), 5);
}

TEST(BarcodeStagedRecognition, StagesFollowTheLimitAndTheCustomRectangle) {
  const BarcodeService service;
  const QImage frame = helloFrame();
  const QImage blank = whitePage(320, 240);
  // With limit 1 a successful fast pass ends the work, and a failed one is followed by a harder
  // pass. With limit 0 both passes run and their results are merged, so the same code read twice
  // counts once. The custom rectangle adds a third pass on the source frame: 240 x 240 grows by 16
  // on the left and right and by 9.6, rounded outward, at top and bottom, giving 272 x 260.
  struct Case {
    QImage image;
    int limit;
    bool customRectangle;
    QPolygonF polygon;
    // The stage names the last pass that ran, not one that succeeded: a blank image ends in
    // "tryHarder" with no results. The quotes belong to the text because the log prints strings
    // quoted.
    const char* stage;
    int attempts;
    int results;
    const char* recognitionSize;
  } cases[] = {
      {frame, 1, false, {}, "\"fast\"", 1, 1, "QSize(640, 480)"},
      {blank, 1, false, {}, "\"tryHarder\"", 2, 0, "QSize(320, 240)"},
      {frame, 0, false, {}, "\"mergedTryHarder\"", 2, 1, "QSize(640, 480)"},
      // Nothing in the crop: the widened rectangle of the source frame holds the code.
      {blank, 1, true, QPolygonF(QRectF(200, 120, 240, 240)), "\"expandedSourceTryHarder\"", 3, 1,
       "QSize(272, 260)"},
      // A rectangle wholly outside the frame gives no third pass.
      {blank, 1, true, QPolygonF(QRectF(900, 900, 50, 50)), "\"tryHarder\"", 2, 0,
       "QSize(320, 240)"},
  };
  for (const Case& c : cases) {
    // A new capture per case keeps the counts below from including the passes of earlier cases.
    LogCapture log;
    BarcodeRecognitionRequest request;
    request.image = c.image;
    request.maxSymbols = c.limit;
    request.customRectangle = c.customRectangle;
    // The source frame holds a code in every case, yet the blank image without a custom rectangle
    // must stay without results. Having a source frame is not enough to get it searched.
    request.sourceFrame = frame;
    request.selectionType = c.polygon.isEmpty() ? 0 : 1;
    request.customPolygon = c.polygon;
    const QList<BarcodeResult> results = recognizeBarcodeStages(&service, request);
    EXPECT_EQ(results.size(), c.results) << c.stage;
    EXPECT_EQ(log.count("[Barcode] recognize "), c.attempts) << c.stage;
    const QStringList done = log.lines().filter("[Barcode] recognition completed");
    // This has to be an ASSERT, as the lines below index into the list.
    ASSERT_EQ(done.size(), 1);
    EXPECT_TRUE(done[0].contains(QStringLiteral("stage= %1").arg(c.stage)))
        << done[0].toStdString();
    EXPECT_TRUE(done[0].contains(QStringLiteral("attempts= %1").arg(c.attempts)));
    EXPECT_TRUE(done[0].contains(QStringLiteral("recognitionSize= %1").arg(c.recognitionSize)))
        << done[0].toStdString();
  }
  BarcodeRecognitionRequest request;
  request.image = frame;
  // Without a service the result is an empty list, even though the image holds a readable code.
  EXPECT_TRUE(recognizeBarcodeStages(nullptr, request).isEmpty());
}

// A plain QR code photographed on a desk and scanned with the module's first-start effect,
// black and white, which hollows the code's large dark modules: the page before the effect is
// read as one more pass.
TEST_F(BarcodeViewModelTest, ACodeTheEffectHollowsReadsOnThePageBeforeTheEffect) {
  camera.frame = qrCodeOnADesk("FOLIVOX DESK");
  CaptureProcessor processor;
  model.setCaptureProcessor(&processor);
  model.setOutputEffect(CaptureProcessor::EffectBinary);
  QSignalSpy recognized(&model, &BarcodeViewModel::barcodeRecognized);
  // The capture must exist before the scan starts, since the stage is known from the log alone.
  LogCapture log;
  scanOnce();
  ASSERT_EQ(recognized.size(), 1);
  const auto results = recognized.at(0).at(0).value<QList<BarcodeResult>>();
  ASSERT_EQ(results.size(), 1);
  EXPECT_EQ(results[0].text, "FOLIVOX DESK");
  const QStringList done = log.lines().filter("[Barcode] recognition completed");
  ASSERT_EQ(done.size(), 1);
  // Attempts one and two read the page after the effect and find nothing; the third reads the page
  // from before it. This also shows that the model hands that page on to the recognition.
  EXPECT_TRUE(done[0].contains("stage= \"unprocessedTryHarder\" attempts= 3"))
      << done[0].toStdString();
}

TEST(BarcodeStagedRecognition, TheImageBeforeTheEffectIsReadOnlyWhenNothingElseReads) {
  const BarcodeService service;
  const QImage frame = helloFrame();
  const QImage blank = whitePage(320, 240);
  // The frame has the code and the blank has none, so the result shows which image was read. The
  // unprocessed image is tried after both passes over the processed one came back empty, also with
  // limit 0, where a merged result of one code is already enough to skip it. A null unprocessed
  // image means there is no such pass, leaving two attempts.
  struct Case {
    const char* name;
    QImage image;
    QImage unprocessed;
    int limit;
    bool customRectangle;
    const char* stage;
    int attempts;
    int results;
  } cases[] = {
      {"processed reads", frame, blank, 1, false, "\"fast\"", 1, 1},
      {"several codes found", frame, blank, 0, false, "\"mergedTryHarder\"", 2, 1},
      {"only the unprocessed reads", blank, frame, 1, false, "\"unprocessedTryHarder\"", 3, 1},
      {"several codes, only the unprocessed", blank, frame, 0, false, "\"unprocessedTryHarder\"", 3,
       1},
      {"nothing reads", blank, blank, 1, false, "\"unprocessedTryHarder\"", 3, 0},
      {"no effect ran", blank, QImage(), 1, false, "\"tryHarder\"", 2, 0},
      // The widened rectangle read the frame as the camera gave it already.
      {"custom rectangle", blank, blank, 1, true, "\"expandedSourceTryHarder\"", 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    BarcodeRecognitionRequest request;
    request.image = c.image;
    request.unprocessed = c.unprocessed;
    request.maxSymbols = c.limit;
    request.customRectangle = c.customRectangle;
    request.sourceFrame = frame;
    request.selectionType = c.customRectangle ? 1 : 0;
    // This is the rectangle of the stages test, lying around the code in the frame's middle, so
    // the widened crop can read it.
    request.customPolygon = c.customRectangle ? QPolygonF(QRectF(200, 120, 240, 240)) : QPolygonF();
    EXPECT_EQ(recognizeBarcodeStages(&service, request).size(), c.results);
    EXPECT_EQ(log.count("[Barcode] recognize "), c.attempts);
    const QStringList done = log.lines().filter("[Barcode] recognition completed");
    ASSERT_EQ(done.size(), 1);
    EXPECT_TRUE(done[0].contains(QStringLiteral("stage= %1").arg(c.stage)))
        << done[0].toStdString();
  }
}

TEST(BarcodeStagedRecognition, TheCustomRectangleIsWidenedWithinTheFrame) {
  const QSize frame(2000, 1500);
  // Each side moves out by 4 % of the selection's width or height, but by at least 16 pixels
  // across and 8 down. For 1000 x 500 that is 40 and 20, giving 1080 x 540. For 100 x 50 the
  // shares would be 4 and 2, so the minimums apply and give 132 x 66. At the corner the part
  // outside the frame is cut off, leaving 100 + 16 by 50 + 8.
  struct Case {
    QRectF selection;
    QRect widened;
  } cases[] = {
      {QRectF(500, 500, 100, 50), QRect(484, 492, 132, 66)},      // the minimums 16 and 8
      {QRectF(500, 500, 1000, 500), QRect(460, 480, 1080, 540)},  // 4 % per side
      {QRectF(0, 0, 100, 50), QRect(0, 0, 116, 58)},              // clipped at the edge
      {QRectF(2100, 1600, 50, 50), QRect()},                      // outside
  };
  for (const Case& c : cases) {
    // A selection with no overlap must give a null rectangle, which is how the recognition can
    // tell that there is nothing more to search.
    EXPECT_EQ(widenedBarcodeRect(QPolygonF(c.selection), frame), c.widened) << c.selection.x();
  }
}

TEST(BarcodeFileNames, CodeTextBecomesASafeName) {
  // Characters not usable in file names become one underscore each, so the five after the z give
  // five. Tabs and line breaks count among them. Spaces and dots are trimmed from both ends, and
  // if nothing is left the fallback name is used. The result is cut at 100 characters.
  struct Case {
    QString text;
    QString stem;
  } cases[] = {
      {"a/b:c", "a_b_c"},
      {R"(x\y*z?"<>|)", "x_y_z_____"},
      {"tab\there\nline", "tab_here_line"},
      {"  ..name.. ", "name"},
      {"...", "IMG"},
      {"", "IMG"},
      {QString(150, 'x'), QString(100, 'x')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BarcodeListFiles::fileStemFromCode(c.text, "IMG"), c.stem) << c.text.toStdString();
  }
  // A character outside the basic plane is not cut in half at the limit.
  const QString wide = QString(99, 'x') + QString::fromUtf8("😀");
  // The emoji takes two UTF-16 units, so the text is 101 long and a cut at 100 would leave half of
  // a surrogate pair. The whole character is dropped, which gives 99.
  EXPECT_EQ(BarcodeListFiles::fileStemFromCode(wide, "IMG"), QString(99, 'x'));
}

TEST_F(BarcodeViewModelTest, OutputParametersFollowTheChoices) {
  // Pairs of the view model's format number and the output service's. The two numberings differ,
  // so passing the number through unchanged would save the wrong type; formats 5 to 8 share the
  // value 0 with format 2.
  struct Case {
    int format;
    int expected;
  } formats[] = {{0, 2}, {1, 1}, {2, 0}, {3, 3}, {4, 4}, {5, 0}, {6, 0}, {7, 0}, {8, 0}};
  for (const Case& c : formats) {
    model.setOutputFormat(c.format);
    EXPECT_EQ(model.buildOutputParams().outputFormat, c.expected) << c.format;
  }
  // Indexed by naming method. Methods 2 and 3 both end in rule 2, so the output service cannot
  // tell them apart by the rule.
  const int rules[] = {0, 1, 2, 2};
  for (int method = 0; method < 4; ++method) {
    model.setNamingMethod(method);
    EXPECT_EQ(model.buildOutputParams().namingRule, rules[method]) << method;
    EXPECT_EQ(model.buildOutputParams().customPrefix, "BC");  // no results yet
  }
  ConfigService config;
  model.setConfigService(&config);
  model.setOutputFormat(BarcodeViewModel::Jpg);
  // One field carries the quality for two formats: the JPEG setting for Jpg and the PDF image
  // setting for PdfImage. Png takes neither and gets 95 even with a config service set.
  EXPECT_EQ(model.buildOutputParams().jpegQuality, config.jpegQuality());
  model.setOutputFormat(BarcodeViewModel::PdfImage);
  EXPECT_EQ(model.buildOutputParams().jpegQuality, config.pdfImageQuality());
  model.setOutputFormat(BarcodeViewModel::Png);
  EXPECT_EQ(model.buildOutputParams().jpegQuality, 95);
  EXPECT_EQ(model.buildOutputParams().savePath, folder.path());
}

TEST_F(BarcodeViewModelTest, SettingsObject) {
  ConfigService config;
  BarcodeViewModel fresh;
  fresh.setSavePath(folder.path());
  QSignalSpy prefix(&fresh, &BarcodeViewModel::namePrefixChanged);
  QSignalSpy interval(&fresh, &BarcodeViewModel::timedIntervalChanged);
  fresh.loadConfig(&config);  // first start: no "Barcode" object
  EXPECT_EQ(fresh.cropSelection(), BarcodeViewModel::AutoCrop);
  EXPECT_EQ(fresh.outputEffect(), 2);
  EXPECT_EQ(fresh.outputFormat(), BarcodeViewModel::Jpg);
  EXPECT_EQ(fresh.namePrefix(), "IMG");
  EXPECT_EQ(fresh.timedInterval(), 5);
  EXPECT_EQ(fresh.namingMethod(), 0);
  // Loading changes the prefix once. The interval already had its default of 5, and setting an
  // equal value sends no signal.
  EXPECT_EQ(prefix.size(), 1);
  EXPECT_EQ(interval.size(), 0);

  // The temporary QFile creates an empty file and closes it at the end of the statement. Its
  // number 41 is what makes the next sequence number 42 once the prefix DOC is loaded.
  QFile(folder.filePath("DOC_041.png")).open(QIODevice::WriteOnly);
  config.setModuleConfig("Barcode", QJsonObject{{"barcode_scan_mode", 1},
                                                {"photo_mode", 2},
                                                {"timed_interval", "7"},
                                                {"crop_selection", 4},
                                                {"output_format", 6},
                                                {"naming_method", 0},
                                                {"name_prefix", "DOC"},
                                                {"save_path", "/no/such/folder"},
                                                {"other", true}});
  model.loadConfig(&config);
  EXPECT_EQ(model.barcodeScanMode(), 1);
  EXPECT_EQ(model.photoMode(), 2);
  // QJsonValue::toInt() does not convert the string "7" and falls back to 0, so the interval
  // becomes neither 7 nor its earlier 5.
  EXPECT_EQ(model.timedInterval(), 0);  // not a number
  EXPECT_EQ(model.cropSelection(), 4);
  EXPECT_EQ(model.outputFormat(), 6);
  EXPECT_EQ(model.namePrefix(), "DOC");
  EXPECT_EQ(model.savePath(), folder.path());  // the missing folder is ignored
  EXPECT_EQ(model.nextSequenceNumber(), 42);

  // The saved object has to contain more than was loaded: output_effect was not in it before. The
  // unknown key "other" must survive too, so saving has to update the stored object rather than
  // replace it.
  model.saveConfig(&config);
  const QJsonObject saved = config.moduleConfig("Barcode");
  for (const char* key :
       {"barcode_scan_mode", "photo_mode", "timed_interval", "crop_selection", "output_effect",
        "output_format", "naming_method", "name_prefix", "save_path", "other"}) {
    EXPECT_TRUE(saved.contains(key)) << key;
  }
  // The folder really in use is written back, which replaces the missing one that loading ignored.
  EXPECT_EQ(saved.value("save_path").toString(), folder.path());
  EXPECT_EQ(saved.value("crop_selection").toInt(), 4);
}

// ---- live preview detection and the crop selection ----

class BarcodePreviewTest : public BarcodeViewModelTest {
 protected:
  // The base fixture binds camera, list and services first. The model must also be active, because
  // frames that reach an inactive model are not searched.
  void SetUp() override {
    BarcodeViewModelTest::SetUp();
    model.setDocumentDetector(&detector);
    model.setSelectionViewModel(&selection);
    model.setActive(true);
  }
  void frameArrives(const QImage& frame) {
    // The slot is called by name, so renaming it or changing its parameter still compiles and
    // shows up at run time only. Detection then runs on the pool, with the same wait and event
    // order as a scan.
    QMetaObject::invokeMethod(&model, "onFrameReceived", Q_ARG(QImage, frame));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
  }

  DocumentDetector detector;
  SelectionViewModel selection;
};

TEST_F(BarcodePreviewTest, DetectionRunsOnAReducedCopyAndIsScaledBack) {
  model.setCropSelection(BarcodeViewModel::AutoCrop);
  QSignalSpy detections(&model, &BarcodeViewModel::detectionUpdated);
  // The copy is a third of the frame: 1920 / 640 = 3. The sheet spans 600 to 1320 across and 240
  // to 840 down, and the tolerance of 12 frame pixels is 4 pixels on the copy.
  frameArrives(folivox::testing::documentFrame({1920, 1080}, {QRect(600, 240, 720, 600)}));
  ASSERT_EQ(detections.size(), 1);
  const auto found = detections.at(0).at(0).value<DetectionResult>();
  ASSERT_TRUE(found.hasQuad());
  // Found on a 640 x 360 copy, reported in frame pixels.
  EXPECT_NEAR(found.boundingRect.left(), 600, 12);
  EXPECT_NEAR(found.boundingRect.right(), 1320, 12);
  EXPECT_NEAR(found.boundingRect.bottom(), 840, 12);
  EXPECT_TRUE(model.currentDetection().hasQuad());
}

TEST_F(BarcodePreviewTest, ALateDetectionAfterAChangeIsDropped) {
  model.setCropSelection(BarcodeViewModel::AutoCrop);
  QSignalSpy detections(&model, &BarcodeViewModel::detectionUpdated);
  QSignalSpy lists(&model, &BarcodeViewModel::multiDetectionUpdated);
  QMetaObject::invokeMethod(
      &model, "onFrameReceived",
      Q_ARG(QImage, folivox::testing::documentFrame({640, 480}, {QRect(100, 80, 400, 300)})));
  // Changing the crop clears both kinds of result at once, so an old outline does not stay on
  // screen until the running pass ends.
  model.setCropSelection(BarcodeViewModel::NoCrop);  // while the pass runs
  ASSERT_EQ(detections.size(), 1);                   // the empty result, at once
  EXPECT_FALSE(detections.at(0).at(0).value<DetectionResult>().valid);
  EXPECT_EQ(lists.size(), 1);
  // The late result needs this chance to arrive. Without the wait and the event processing, the
  // count below would stay at one even if the model did not drop it.
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
  EXPECT_EQ(detections.size(), 1);
  EXPECT_FALSE(model.currentDetection().valid);
  EXPECT_FALSE(detector.isEnabled());
}

TEST_F(BarcodePreviewTest, CustomCropsPrepareAnEditableSelection) {
  model.setCropSelection(BarcodeViewModel::CustomRectangle);  // no frame yet: only the type
  EXPECT_EQ(selection.selectionType(), SelectionRegion::Rectangle);
  EXPECT_TRUE(selection.currentPolygon().isEmpty());
  frameArrives(whitePage(1000, 500));
  // The default leaves a tenth of the frame free on each side: for 1000 x 500 that is 100 and 50,
  // so 800 x 400 remain.
  EXPECT_EQ(selection.currentPolygon().boundingRect(), QRectF(100, 50, 800, 400));

  model.setCropSelection(BarcodeViewModel::CustomPolygon);
  EXPECT_EQ(selection.selectionType(), SelectionRegion::Polygon);
  selection.createDefaultRectangle(QPointF(300, 200), 100, 100);  // the user's own
  const QPolygonF drawn = selection.currentPolygon();
  // Another frame must not bring the default back over a selection that already exists, or a drawn
  // crop would be lost with the next preview picture.
  frameArrives(whitePage(1000, 500));
  EXPECT_EQ(selection.currentPolygon(), drawn);

  model.setCropSelection(BarcodeViewModel::NoCrop);
  EXPECT_FALSE(selection.hasSelection());
}

TEST_F(BarcodePreviewTest, DeactivationClearsTheOutlineAndReactivationDetectsAtOnce) {
  model.setCropSelection(BarcodeViewModel::AutoCropMultiple);
  EXPECT_TRUE(detector.isEnabled());
  EXPECT_TRUE(detector.isMultiDetection());
  // The spies are made after the crop selection was set, so they count from the deactivation on
  // and not the signals of the setup.
  QSignalSpy detections(&model, &BarcodeViewModel::detectionUpdated);
  QSignalSpy lists(&model, &BarcodeViewModel::multiDetectionUpdated);
  model.setActive(false);
  EXPECT_FALSE(detector.isEnabled());
  EXPECT_EQ(detections.size(), 1);
  EXPECT_EQ(lists.size(), 1);
  frameArrives(folivox::testing::documentFrame({640, 480}, {QRect(40, 80, 250, 300)}));
  EXPECT_EQ(lists.size(), 1);  // inactive: nothing detected

  model.setActive(true);
  EXPECT_TRUE(detector.isEnabled());
  frameArrives(folivox::testing::documentFrame(
      {640, 480}, {QRect(40, 80, 250, 300), QRect(350, 80, 250, 300)}));
  // One list came from the clearing at deactivation and one from the first frame after
  // reactivation. The frame sent in between added none.
  ASSERT_EQ(lists.size(), 2);
  EXPECT_EQ(lists.last().at(0).value<MultiDetectionResult>().size(), 2);
  EXPECT_TRUE(model.currentDetection().hasQuad());
}

// ---- automatic scanning ----

class BarcodeAutoScanTest : public BarcodeViewModelTest {
 protected:
  // A tick looks at whatever the camera shows at that moment, so tests call showPage() first and
  // then tick.
  void detectTick() { QMetaObject::invokeMethod(&model, "onAutoDetectTimer"); }
  // The ticks are called here, never by the running timers: only the scan's queued completion
  // is delivered, so no timer event sneaks in.
  void captureTick() {
    QMetaObject::invokeMethod(&model, "onAutoCaptureTimer");
    QThreadPool::globalInstance()->waitForDone();
    // Restricting delivery to the model's queued calls matters because startAutoScan() may have
    // real timers running, which processEvents() would also serve.
    QCoreApplication::sendPostedEvents(&model, QEvent::MetaCall);
  }
  void showPage(QColor colour) {
    camera.frame = whitePage(640, 480);
    camera.frame.fill(colour);
  }
};

TEST_F(BarcodeAutoScanTest, AStillNewPageCountsDownAndScans) {
  model.setTimedInterval(3);
  model.setOutputFormat(BarcodeViewModel::Png);
  showPage(Qt::white);
  QSignalSpy running(&model, &BarcodeViewModel::autoScanStateChanged);
  QSignalSpy ticks(&model, &BarcodeViewModel::countdownTick);
  model.startAutoScan();
  // The second start must be ignored, which the single state signal below proves.
  model.startAutoScan();
  ASSERT_EQ(running.size(), 1);
  detectTick();  // takes the reference only
  EXPECT_EQ(model.autoScanState(), BarcodeViewModel::AutoIdle);
  detectTick();
  EXPECT_EQ(model.autoScanState(), BarcodeViewModel::AutoIdle);  // unchanged
  showPage(Qt::darkGray);
  detectTick();
  EXPECT_EQ(model.autoScanState(), BarcodeViewModel::AutoChanging);
  // The tick that noticed the change does not count as still. Four equal looks after it are one
  // too few, and the fifth starts the countdown.
  for (int i = 0; i < 4; ++i) detectTick();
  EXPECT_EQ(model.autoScanState(), BarcodeViewModel::AutoChanging);
  detectTick();  // the fifth still look
  EXPECT_EQ(model.autoScanState(), BarcodeViewModel::AutoCountdown);
  showPage(Qt::black);  // a change during the countdown does not cancel it
  detectTick();
  EXPECT_EQ(model.autoScanState(), BarcodeViewModel::AutoCountdown);
  captureTick();
  captureTick();
  EXPECT_TRUE(files().isEmpty());
  // The countdown shows 3 when it starts and drops by one per tick. The third tick reaches 0 and
  // scans, which is why no file exists after two.
  captureTick();
  EXPECT_EQ(model.autoScanState(), BarcodeViewModel::AutoCaptured);
  QList<int> seconds;
  for (const auto& tick : ticks) seconds << tick.at(0).toInt();
  EXPECT_EQ(seconds, (QList<int>{3, 2, 1, 0}));
  EXPECT_EQ(files(), QStringList{"BC_001.png"});

  model.stopAutoScan();
  EXPECT_FALSE(model.isAutoScanning());
  EXPECT_EQ(ticks.last().at(0).toInt(), 0);
  // One signal for the start and one for the stop.
  EXPECT_EQ(running.size(), 2);
  model.stopAutoScan();  // not running: nothing
  EXPECT_EQ(running.size(), 2);
}

TEST_F(BarcodeAutoScanTest, APageThatKeepsChangingNeverCountsDown) {
  model.startAutoScan();
  // The first tick takes white as the reference, and each later page differs from the one before
  // it. A still page would need six ticks from change to countdown, so twelve leave ample room for
  // a wrong count to show.
  for (int i = 0; i < 12; ++i) {
    showPage(i % 2 == 0 ? Qt::white : Qt::black);
    detectTick();
  }
  EXPECT_EQ(model.autoScanState(), BarcodeViewModel::AutoChanging);
  BarcodeViewModel cameraless;
  QSignalSpy running(&cameraless, &BarcodeViewModel::autoScanStateChanged);
  cameraless.startAutoScan();
  // Without a camera the start is refused quietly: the state does not change and no signal is
  // sent.
  EXPECT_FALSE(cameraless.isAutoScanning());
  EXPECT_EQ(running.size(), 0);
}

TEST_F(BarcodeAutoScanTest, TheGreyDifferenceDecidesAChange) {
  showPage(QColor(100, 100, 100));
  model.startAutoScan();
  detectTick();
  // With the reference at 100, a difference of 3 is still noise and 4 is a change, both brighter
  // and darker. The order matters too: if the check moved the reference to 103, the 97 after it
  // would differ by 6 and count as changed.
  struct Case {
    int grey;
    bool changed;
  } cases[] = {{103, false}, {97, false}, {104, true}, {96, true}};
  for (const Case& c : cases) {
    QImage frame = whitePage(640, 480);
    frame.fill(QColor(c.grey, c.grey, c.grey));
    EXPECT_EQ(model.hasFrameChanged(frame), c.changed) << c.grey;
  }
  // A null frame counts as unchanged, so a camera that drops out for a moment does not start a
  // countdown.
  EXPECT_FALSE(model.hasFrameChanged(QImage()));
}

TEST_F(BarcodeAutoScanTest, TheProcessingServiceDecidesAChangeWhenSet) {
  ImageProcessingService processing;
  model.setImageProcessingService(&processing);
  showPage(QColor(100, 100, 100));
  model.startAutoScan();
  detectTick();
  // At 320 x 240 both sides are halved, so the 50 x 30 patch covers 25 * 15 = 375 pixels, well
  // below 2000. The 320 x 240 patch further down covers 160 * 120 = 19200.
  QImage small = camera.frame.copy();  // fewer than 2000 pixels change at 320 x 240
  // The painter is a temporary that ends with the statement, so the drawing is finished before the
  // image is compared.
  QPainter(&small).fillRect(0, 0, 50, 30, Qt::white);
  EXPECT_FALSE(model.hasFrameChanged(small));
  QImage large = camera.frame.copy();  // a quarter of the picture
  QPainter(&large).fillRect(0, 0, 320, 240, Qt::white);
  EXPECT_TRUE(model.hasFrameChanged(large));
}

}  // namespace
