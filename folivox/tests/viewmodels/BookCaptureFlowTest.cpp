/*
 * Runs book captures through the model against a fake scan engine and checks what each leaves
 * behind: list entries, saved pages, originals, JSON records and messages. The fake engine is one
 * shared instance, so a test queues its page results there before it calls performScan. The
 * capture then works on a pool thread, and finishPoolTasks has to come before any check of its
 * outcome. A hook in the queued run lets a test look or act while the engine is still at work.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QSignalSpy>
#include <atomic>
#include <chrono>
#include <thread>

#include "BookFlowRig.h"

using folivox::testing::BookFlowRig;
using folivox::testing::bookPhoto;
using folivox::testing::bookSpread;
using folivox::testing::CameraRig;
using folivox::testing::FakeBookScan;
using folivox::testing::FakeSpreadRun;
using folivox::testing::finishPoolTasks;

namespace {

// Gives an empty object when the record is missing or is not valid JSON. Checks on "success"
// therefore read it with a default of true: a missing record then fails the EXPECT_FALSE instead
// of passing as a recorded failure.
QJsonObject processingRecordOf(const QString& photo) {
  QFile file(photo + ".bookscan.json");
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object();
}

// Waits, bounded, until `flag` is set.
bool waitFor(const std::atomic<bool>& flag) {
  // At most 30000 sleeps of at least 1 ms each, so about 30 seconds or somewhat more. A stuck job
  // then fails the test instead of hanging it.
  for (int i = 0; i < 30000 && !flag.load(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Read once more, since the flag may have been set during the last sleep.
  return flag.load();
}

}  // namespace

TEST(BookCaptureFlow, ACaptureWithoutAFrameSaysWhy) {
  struct Case {
    bool camera;
    const char* message;
  } cases[] = {{false, "相机未初始化"}, {true, "无法获取图像"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.message);
    BookFlowRig rig;
    CameraRig camera;  // not previewing: the camera gives a null frame
    if (test.camera) rig.model.setCameraViewModel(camera.camera.get());
    QSignalSpy busy(&rig.model, &BookViewModel::busyChanged);
    rig.model.scan();
    EXPECT_EQ(rig.model.errorMessage(), QString::fromUtf8(test.message));
    EXPECT_FALSE(rig.model.isBusy());
    EXPECT_EQ(rig.model.scanProcessingCount(), 0);
    EXPECT_EQ(rig.list.count(), 0);
    if (test.camera) {
      EXPECT_EQ(busy.count(), 2);  // on while the frame was taken, then off
    }
    // The camera is declared after the rig and so is destroyed before it. Detaching it here keeps
    // the model from outliving a camera it is still attached to.
    rig.model.setCameraViewModel(nullptr);
  }
}

TEST(BookCaptureFlow, AFileWhereTheSaveFolderGoesKeepsNothingAndSaysSo) {
  BookFlowRig rig;
  const QString blocker = rig.folder.filePath("blocked");
  // An ordinary file of this name makes it impossible to create a folder there, whatever rights
  // the test runs with.
  QFile(blocker).open(QIODevice::WriteOnly);
  rig.model.setSavePath(blocker);
  rig.model.performScan(bookPhoto(), nullptr, nullptr, nullptr, QString(), -1, nullptr);
  EXPECT_EQ(rig.list.count(), 1);  // the placeholder while the job runs
  finishPoolTasks();
  EXPECT_EQ(rig.model.errorMessage(),
            QString::fromUtf8("无法保存原图，请检查保存目录或磁盘空间。"));
  EXPECT_EQ(rig.list.count(), 0);
  EXPECT_FALSE(rig.model.isBusy());
  // The engine is not asked at all when the original could not be stored first.
  EXPECT_TRUE(FakeBookScan::instance().spreadCalls().empty());
}

TEST(BookCaptureFlow, ACancelBeforeTheJobsSwapDropsThePagesAndKeepsTheOriginal) {
  BookFlowRig rig;
  std::atomic<bool> inside{false};
  std::atomic<bool> release{false};
  FakeSpreadRun run = bookSpread(2);
  // Runs inside the fake engine on the pool thread. It reports that the job has arrived and then
  // holds it there, so the cancel below surely comes while the engine is working and before its
  // pages are taken over.
  run.during = [&]() -> std::optional<int> {
    inside.store(true);
    waitFor(release);
    return std::nullopt;  // the engine finishes with its pages
  };
  FakeBookScan::instance().queueSpread(run);
  rig.model.setPageMode(BookPageMode::TwoPagesLeftToRight);
  QSignalSpy cancelled(&rig.model, &BookViewModel::scanCancelled);
  QSignalSpy completed(&rig.model, &BookViewModel::scanCompleted);
  QSignalSpy notices(&rig.model, &BookViewModel::noticeRequested);
  rig.model.performScan(bookPhoto(), nullptr, nullptr, nullptr, QString(), -1, nullptr);
  ASSERT_TRUE(waitFor(inside));
  EXPECT_TRUE(rig.model.canCancelScan());
  // A second trigger while the capture runs changes nothing, not even the message.
  rig.model.clearErrorMessage();
  rig.model.performScan(bookPhoto(), nullptr, nullptr, nullptr, QString(), -1, nullptr);
  EXPECT_TRUE(rig.model.errorMessage().isEmpty());
  EXPECT_EQ(rig.list.count(), 1);

  rig.model.cancelCurrentScan();
  // Cancelling is ruled out as soon as it has been asked for, although the job is still held in
  // the engine.
  EXPECT_FALSE(rig.model.canCancelScan());
  // Must come before finishPoolTasks, or the job would sit in the hook until waitFor gives up.
  release.store(true);
  finishPoolTasks();

  ASSERT_EQ(cancelled.count(), 1);
  const QString original = cancelled.at(0).at(0).toString();
  EXPECT_TRUE(QFileInfo(original).isFile());
  EXPECT_EQ(rig.list.count(), 0);
  EXPECT_EQ(completed.count(), 0);
  EXPECT_TRUE(rig.model.errorMessage().isEmpty());
  // The engine did deliver two pages after the cancel; none of them may reach the save folder.
  EXPECT_TRUE(rig.savedFiles().isEmpty());
  EXPECT_EQ(processingRecordOf(original).value("message").toString(),
            QString::fromUtf8("书页处理已取消，原图已保留。"));
  // The user reads that the scan stopped and where its photo is.
  ASSERT_EQ(notices.count(), 1);
  EXPECT_EQ(notices.at(0).at(0).toString(),
            QString::fromUtf8("扫描已停止，原图已保留：") + original);
  EXPECT_EQ(notices.at(0).at(1).toInt(), 0);  // information
  EXPECT_FALSE(rig.model.isBusy());
  // The original is kept for good: the next capture's clean-up leaves it.
  FakeBookScan::instance().queueSpread(bookSpread(2));
  rig.model.performScan(bookPhoto(), nullptr, nullptr, nullptr, QString(), -1, nullptr);
  finishPoolTasks();
  EXPECT_TRUE(QFileInfo(original).isFile());
}

// While a scan runs its photo carries a mark, which goes once the pages and the record are
// written: a mark found at the next start tells of a scan that a kill cut short.
TEST(BookCaptureFlow, ARunningScanIsMarkedBesideItsPhotoUntilItsRecordIsWritten) {
  BookFlowRig rig;
  const QDir originals(rig.folder.filePath("Originals"));
  QStringList marksDuring;
  FakeSpreadRun run = bookSpread(2);
  run.during = [&]() -> std::optional<int> {
    // Hidden files are included so that a mark whose name starts with a dot would be found too.
    marksDuring = originals.entryList({"*.bookscan-running"}, QDir::Files | QDir::Hidden);
    return std::nullopt;
  };
  FakeBookScan::instance().queueSpread(run);
  rig.model.performScan(bookPhoto(), nullptr, nullptr, nullptr, QString(), -1, nullptr);
  finishPoolTasks();
  ASSERT_EQ(marksDuring.size(), 1);
  // Cutting the suffix off the mark's name gives the photo's name: "x.png.bookscan-running"
  // belongs to "x.png", whose record is "x.png.bookscan.json".
  const QString photo =
      originals.filePath(marksDuring[0].chopped(QString(".bookscan-running").size()));
  EXPECT_FALSE(processingRecordOf(photo).isEmpty());
  EXPECT_TRUE(originals.entryList({"*.bookscan-running"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST(BookCaptureFlow, TwoPagesAsPdfMakeOneDocumentOrTwoCacheItems) {
  // What two PDF pages from one photo lead to in each mode. A single-page scan puts both into one
  // file, with one list entry and one sequence number used. A multi-page scan sends them to the
  // cache as two items, writes no file yet and leaves the number as it was.
  struct Case {
    BookScanMode mode;
    int listItems;
    int cacheItems;
    int files;
    int numberStep;
  } cases[] = {{BookScanMode::SinglePageScan, 1, 0, 1, 1},
               {BookScanMode::MultiPageScan, 0, 2, 0, 0}};
  for (const Case& test : cases) {
    SCOPED_TRACE(int(test.mode));
    BookFlowRig rig;
    rig.model.setPageMode(BookPageMode::TwoPagesRightToLeft);
    rig.model.setOutputFormat(BookOutputFormat::Pdf);
    rig.model.setScanMode(test.mode);
    const int number = rig.model.nextSequenceNumber();
    FakeBookScan::instance().queueSpread(bookSpread(2));
    QSignalSpy completed(&rig.model, &BookViewModel::scanCompleted);
    rig.model.performScan(bookPhoto(), nullptr, nullptr, nullptr, QString(), -1, nullptr);
    finishPoolTasks();
    ASSERT_EQ(completed.count(), 1);
    EXPECT_FALSE(completed.at(0).at(0).value<QImage>().isNull());
    EXPECT_EQ(rig.list.count(), test.listItems);
    EXPECT_EQ(rig.cache.count(), test.cacheItems);
    EXPECT_EQ(rig.savedFiles().size(), test.files);
    if (test.files == 1) {
      EXPECT_TRUE(rig.savedFiles().first().endsWith(".pdf"));
      // The list entry has to point at the file really written, not at a name planned earlier.
      EXPECT_EQ(QFileInfo(rig.list.itemAt(0).filePath).fileName(), rig.savedFiles().first());
    }
    EXPECT_EQ(rig.model.nextSequenceNumber(), number + test.numberStep);
    EXPECT_FALSE(rig.model.isBusy());
    EXPECT_TRUE(rig.model.errorMessage().isEmpty()) << rig.model.errorMessage().toStdString();
  }
}

TEST(BookCaptureFlow, AFailedProcessingKeepsTheOriginalAndPointsToTheReview) {
  BookFlowRig rig;
  FakeSpreadRun run;
  run.status = 2;
  run.error = "engine refused";
  FakeBookScan::instance().queueSpread(run);
  rig.model.performScan(bookPhoto(), nullptr, nullptr, nullptr, QString(), -1, nullptr);
  finishPoolTasks();
  // Guards the first() below, which must not be called on an empty list.
  ASSERT_EQ(rig.originals().size(), 1);
  const QString original = rig.folder.filePath("Originals/" + rig.originals().first());
  const QString message = rig.model.errorMessage();
  EXPECT_TRUE(message.startsWith(QString::fromUtf8("书页处理失败，未生成扫描结果。")));
  EXPECT_TRUE(message.contains(QFileInfo(original).fileName())) << message.toStdString();
  EXPECT_EQ(rig.list.count(), 0);
  EXPECT_FALSE(processingRecordOf(original).value("success").toBool(true));
}

namespace {

// Builds a detection result with one upright rectangle for each (left, right) pair, in the order
// given. All of them span y 10 to 230 in a 320 by 240 picture, so {10, 160} and {160, 310} are two
// pages 150 wide that meet at x = 160. The result is marked valid; a caller that wants a missed
// detection clears the flag afterwards.
BookScanService::PageSplitResult previewOf(std::vector<std::pair<double, double>> columns) {
  BookScanService::PageSplitResult geometry;
  geometry.valid = true;
  geometry.sourceSize = QSize(320, 240);
  geometry.pageCount = int(columns.size());
  for (size_t i = 0; i < columns.size(); ++i) {
    const auto [left, right] = columns[i];
    geometry.quads[i] =
        QPolygonF(QVector<QPointF>{{left, 10}, {right, 10}, {right, 230}, {left, 230}});
  }
  return geometry;
}

// Zero means left and any other value right. The automatic setting, -1, would read as right, so
// callers pass the side that was actually chosen.
QString side(int choice) { return QString::fromUtf8(choice != 0 ? "右页" : "左页"); }

}  // namespace

TEST(BookCaptureFlow, TheCurrentPageLineSaysWhichPageAndWhy) {
  BookFlowRig rig;
  const QString waiting = QString::fromUtf8("当前取页：等待识别书页");
  EXPECT_EQ(rig.model.singlePageStatusText(), waiting);  // nothing detected yet
  // One page outline is present but the result is marked invalid: the flag decides, not the page
  // count, and the line keeps waiting.
  BookScanService::PageSplitResult missed = previewOf({{60, 260}});
  missed.valid = false;
  rig.model.updateSinglePageChoice(missed);
  EXPECT_EQ(rig.model.singlePageStatusText(), waiting);
  rig.model.updateSinglePageChoice(previewOf({{60, 260}}));
  EXPECT_EQ(rig.model.singlePageStatusText(), QString::fromUtf8("当前取页：唯一书页"));
  rig.model.updateSinglePageChoice(previewOf({{10, 160}, {160, 310}}));
  ASSERT_GE(rig.model.singlePageChoice().pageIndex, 0);
  // Which side the automatic choice prefers is left open here. The text only has to name the side
  // that the model itself reports.
  const int automatic = rig.model.singlePageChoice().side;
  EXPECT_EQ(rig.model.singlePageStatusText(),
            QString::fromUtf8("当前取页：%1（自动）").arg(side(automatic)));
  rig.model.setSinglePageSide(0);
  EXPECT_EQ(rig.model.singlePageStatusText(), QString::fromUtf8("当前取页：左页（手动）"));

  // After an automatic single-page capture the side processing chose is kept.
  rig.model.setSinglePageSide(-1);
  FakeSpreadRun run = bookSpread(2);
  // The processed pages take the same columns as the last preview, so left and right mean the same
  // in both.
  run.pages[0].quad = previewOf({{10, 160}}).quads[0];
  run.pages[1].quad = previewOf({{160, 310}}).quads[0];
  FakeBookScan::instance().queueSpread(run);
  rig.model.performScan(bookPhoto(), nullptr, nullptr, nullptr, QString(), -1, nullptr);
  finishPoolTasks();
  ASSERT_EQ(rig.list.count(), 1) << rig.model.errorMessage().toStdString();
  EXPECT_EQ(
      rig.model.singlePageStatusText(),
      QString::fromUtf8("当前取页：%1（已保持）").arg(side(rig.model.singlePageChoice().side)));
  // The kept side must reach the scan parameters as well, not only the status line.
  EXPECT_EQ(rig.model.currentScanParams().singlePageSide, rig.model.singlePageChoice().side);
}

TEST(BookCaptureFlow, PagesThatCannotBeWrittenAreNotListedTheUserIsToldAndTheOriginalKept) {
  BookFlowRig rig;
  rig.model.setPageMode(BookPageMode::TwoPagesLeftToRight);
  rig.model.setNamePrefix("../escape");  // the output service refuses such a name
  const int number = rig.model.nextSequenceNumber();
  FakeBookScan::instance().queueSpread(bookSpread(2));
  rig.model.performScan(bookPhoto(), nullptr, nullptr, nullptr, QString(), -1, nullptr);
  finishPoolTasks();
  EXPECT_EQ(rig.list.count(), 0);
  EXPECT_TRUE(rig.savedFiles().isEmpty());
  // Both numbers stay used although neither page was written, so the next capture does not take
  // them again.
  EXPECT_EQ(rig.model.nextSequenceNumber(), number + 2);
  ASSERT_EQ(rig.originals().size(), 1);
  const QString original = rig.folder.filePath("Originals/" + rig.originals().first());
  const QString message = rig.model.errorMessage();
  EXPECT_TRUE(message.startsWith(QString::fromUtf8("2 个书页未能写入保存目录，未加入列表")))
      << message.toStdString();
  EXPECT_TRUE(message.contains(original)) << message.toStdString();
  // The record says success only for pages on disk.
  EXPECT_FALSE(processingRecordOf(original).value("success").toBool(true));
  EXPECT_EQ(processingRecordOf(original).value("message").toString(),
            QString::fromUtf8("书页未能写入保存目录。"));
  // The next capture's clean-up would delete a released original; this one stays.
  rig.model.setNamePrefix("BOOK");
  FakeBookScan::instance().queueSpread(bookSpread(2));
  rig.model.performScan(bookPhoto(), nullptr, nullptr, nullptr, QString(), -1, nullptr);
  finishPoolTasks();
  // One original is the failed capture's. The other belongs to the capture just finished, whose
  // pages are all written but which goes only when another capture starts.
  EXPECT_EQ(rig.originals().size(), 2);
  EXPECT_EQ(rig.savedFiles().size(), 2);
  EXPECT_EQ(rig.list.count(), 2);
  // Once every page of a capture is written its original goes at the next capture.
  FakeBookScan::instance().queueSpread(bookSpread(2));
  rig.model.performScan(bookPhoto(), nullptr, nullptr, nullptr, QString(), -1, nullptr);
  finishPoolTasks();
  // Three captures leave two originals: the first stays because its pages were never written, the
  // second has been cleaned up, and the third is new.
  EXPECT_EQ(rig.originals().size(), 2);
}

TEST(BookCaptureFlow, WithoutABookServiceThePhotoIsSavedWithoutARecord) {
  BookFlowRig rig;
  rig.model.setBookScanService(nullptr);
  const int number = rig.model.nextSequenceNumber();
  QSignalSpy completed(&rig.model, &BookViewModel::scanCompleted);
  rig.model.performScan(bookPhoto(), nullptr, nullptr, nullptr, QString(), -1, nullptr);
  // Asked before finishPoolTasks, so the answer is not just that of a capture already completed.
  EXPECT_FALSE(rig.model.canCancelScan());  // no token without a service
  finishPoolTasks();
  ASSERT_EQ(completed.count(), 1);
  ASSERT_EQ(rig.list.count(), 1);
  // With no engine to cut out pages, the photo itself is saved as the result and takes one number.
  EXPECT_TRUE(QFileInfo(rig.list.itemAt(0).filePath).isFile());
  EXPECT_EQ(rig.model.nextSequenceNumber(), number + 1);
  ASSERT_EQ(rig.originals().size(), 1);
  EXPECT_FALSE(QFileInfo::exists(rig.folder.filePath("Originals/" + rig.originals().first()) +
                                 ".bookscan.json"));
  EXPECT_TRUE(FakeBookScan::instance().spreadCalls().empty());
}
