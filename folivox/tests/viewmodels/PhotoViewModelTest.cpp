/*
 * Drives the photo view model through whole captures with a fake camera, a scripted detector and a
 * clock the tests move. A frame shown by the rig reaches the model through the camera view model;
 * a capture then puts a placeholder in the list, saves on the global thread pool and finishes
 * through a queued completion. Results may therefore be checked only after the pool is done and
 * events have been processed. Timer-driven modes are tested by calling the timer slots by name, so
 * no test waits for real intervals.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "LogCapture.h"
#include "ModuleTestRig.h"
#include "ScriptedDetector.h"
#include "TestImages.h"
#include "services/CaptureProcessor.h"
#include "services/DocumentFrames.h"
#include "services/ImageProcessingService.h"
#include "services/OutputService.h"
#include "viewmodels/modules/PhotoSettingsViewModel.h"
#include "viewmodels/modules/PhotoViewModel.h"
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

namespace {

// Wires a model to real list, settings and output objects around the fake camera. The capture
// processor is a member but is not connected here; the multiple-crop test does that itself.
class PhotoViewModelTest : public ::testing::Test {
 protected:
  PhotoViewModelTest() {
    settings.setSavePath(folder.path());
    model.setCameraViewModel(rig.camera.get());
    model.setImageListViewModel(&list);
    model.setOutputService(&output);
    model.setSettingsViewModel(&settings);
    model.setDetector(&detector);
    model.setSelectionViewModel(&selection);
    model.setClockSource(clock.source());
  }
  // Waits before any member is destroyed, because a task still on the pool may be using the output
  // service, the folder or the model.
  ~PhotoViewModelTest() override { finishPoolTasks(); }

  // The names come back sorted, so tests can compare the whole list, and hidden files are not
  // included.
  QStringList savedFiles() const { return QDir(folder.path()).entryList(QDir::Files); }
  // A capture with everything it starts finished.
  void captureAndWait() {
    model.performCapture();
    finishPoolTasks();
  }

  // Members are destroyed in reverse order, so the model, declared last, goes first while
  // everything it was given still exists. Keep it last when adding members.
  CameraRig rig;
  QTemporaryDir folder;
  TestClock clock;
  ImageListViewModel list;
  OutputService output{nullptr};
  PhotoSettingsViewModel settings;
  ScriptedDetector detector;
  SelectionViewModel selection;
  CaptureProcessor processor;
  PhotoViewModel model;
};

TEST_F(PhotoViewModelTest, ACaptureIsSavedOnThePoolAndFillsItsPlaceholder) {
  model.refreshSequenceNumber();
  // The temporary QFile closes at the end of the statement and leaves an empty file behind.
  // Numbering goes by file names, so the next scan finds 6 and continues with 7.
  QFile(folder.filePath("IMG_006.jpg")).open(QIODevice::WriteOnly);
  model.refreshSequenceNumber();
  EXPECT_EQ(model.nextSequenceNumber(), 7);
  rig.show(solidImage(320, 240, Qt::darkCyan));
  QSignalSpy started(&model, &PhotoViewModel::captureStarted);
  QSignalSpy completed(&model, &PhotoViewModel::captureCompleted);
  QSignalSpy busy(&model, &BaseViewModel::busyChanged);
  // The placeholder is in the list as soon as the call returns, before the save has finished.
  model.performCapture();
  EXPECT_EQ(list.count(), 1);
  EXPECT_TRUE(list.itemAt(0).loading);
  model.performCapture();  // refused: the first is pending
  EXPECT_EQ(started.size(), 1);
  // The completion fills the existing placeholder, so the count stays 1 while the item gains its
  // path and loses its loading state.
  finishPoolTasks();
  ASSERT_EQ(completed.size(), 1);
  EXPECT_EQ(list.count(), 1);
  EXPECT_FALSE(list.itemAt(0).loading);
  EXPECT_EQ(list.itemAt(0).filePath, folder.filePath("IMG_007.jpg"));
  EXPECT_TRUE(QFile::exists(folder.filePath("IMG_007.jpg")));
  EXPECT_EQ(model.nextSequenceNumber(), 8);
  EXPECT_EQ(busy.size(), 2);  // up with the frame, down when the task is done
  EXPECT_FALSE(model.isBusy());
}

TEST_F(PhotoViewModelTest, EveryDocumentOfAMultipleCropIsSavedWithItsOwnNumber) {
  processor.setDetector(&detector);
  model.setCaptureProcessor(&processor);
  model.setActive(true);
  model.setCropMode(2);
  const QRect a(40, 40, 150, 100), b(250, 40, 150, 100), c(40, 250, 150, 100);
  // These outlines match the three rectangles drawn in the frame: 40 + 150 gives the right edge
  // 190, and 40 + 100 the bottom edge 140.
  detector.answer({quad(40, 40, 190, 140), quad(250, 40, 400, 140), quad(40, 250, 190, 350)});
  rig.show(documentFrame({640, 480}, {a, b, c}));
  finishPoolTasks();  // the preview detection of that frame
  QSignalSpy completed(&model, &PhotoViewModel::captureCompleted);
  captureAndWait();
  EXPECT_EQ(savedFiles(), (QStringList{"IMG_001.jpg", "IMG_002.jpg", "IMG_003.jpg"}));
  EXPECT_EQ(list.count(), 3);
  // Three files are saved, but the capture is reported as complete once. The width check allows 3
  // pixels for the edges of the crop.
  ASSERT_EQ(completed.size(), 1);
  EXPECT_NEAR(completed[0][0].value<QImage>().width(), 150, 3);
  EXPECT_EQ(model.nextSequenceNumber(), 4);
}

TEST_F(PhotoViewModelTest, FailuresAreReportedAndLeaveNoPlaceholder) {
  QSignalSpy errors(&model, &BaseViewModel::errorOccurred);
  // Without a frame the capture ends with an error and uses no number, which the check for 2
  // further down relies on.
  captureAndWait();  // no frame at all
  EXPECT_EQ(errors.last()[0].toString(), "无法获取图像");
  EXPECT_EQ(list.count(), 0);

  // No folder can be created under /proc, so the save fails whatever rights the test runs with.
  settings.setSavePath("/proc/folivox-not-writable");
  rig.show(solidImage(64, 48));
  errors.clear();
  captureAndWait();
  EXPECT_EQ(list.count(), 0);
  ASSERT_EQ(errors.size(), 2);  // the image, then the capture as a whole
  EXPECT_EQ(errors[0][0].toString(), "保存图像失败");
  EXPECT_EQ(errors[1][0].toString(), "保存图像失败");
  // The failed save has used up number 1, so the next capture would get 2.
  EXPECT_EQ(model.nextSequenceNumber(), 2);

  // A model without a camera reports an error for each of the two calls and does not enter
  // automatic capture.
  PhotoViewModel cameraless;
  QSignalSpy cameralessErrors(&cameraless, &BaseViewModel::errorOccurred);
  cameraless.performCapture();
  cameraless.startAutoCapture(3);
  EXPECT_EQ(cameralessErrors.size(), 2);
  EXPECT_EQ(cameralessErrors[0][0].toString(), "相机未初始化");
  EXPECT_FALSE(cameraless.isAutoCapturing());
}

// The SDK's writer fails as on a full disk: the capture is kept in the cache (or in memory when
// the cache takes nothing either), the user is told, and the next capture saves it first.
TEST_F(PhotoViewModelTest, ACaptureIntoAFullDiskIsKeptUntilALaterCaptureSavesIt) {
  ImageProcessingService processing;
  OutputService sdkOutput(&processing);  // JPEG through the SDK's writer
  model.setOutputService(&sdkOutput);
  QTemporaryDir cache;
  const struct {
    const char* name;
    QString folder;
    int keptFiles;
  } cases[] = {{"in the cache", cache.filePath("unsaved"), 1},
               {"in memory", "/proc/folivox-no-cache/unsaved", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    list.clear();
    // The second case must start like the first: without this cleanup its numbering would continue
    // after the files saved by the first case instead of starting at 1.
    for (const QString& name : QDir(folder.path()).entryList(QDir::Files)) {
      QFile::remove(folder.filePath(name));
    }
    model.refreshSequenceNumber();
    model.keepUnsavedCapturesIn(c.folder);
    QSignalSpy errors(&model, &BaseViewModel::errorOccurred);
    rig.show(solidImage(64, 48, Qt::darkRed));
    folivox::testing::FakeSdk::instance().setDiskFull(true);
    {
      // The capture runs inside this scope, so the log holds the messages of the failing save
      // alone.
      folivox::testing::LogCapture log;
      captureAndWait();
      EXPECT_TRUE(log.contains("No space left on device"));
      EXPECT_TRUE(log.contains("Capture not saved, kept in"));
    }
    folivox::testing::FakeSdk::instance().setDiskFull(false);
    EXPECT_EQ(list.count(), 0);
    // Hidden files are listed too, so a partly written temporary file left in the output folder
    // would fail the check.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0][0].toString(), "图像保存失败，已暂存，下次拍摄时将再次保存");
    // A folder that does not exist lists as empty, which gives the expected 0 for the memory case.
    EXPECT_EQ(QDir(c.folder).entryList(QDir::Files).size(), c.keptFiles);
    EXPECT_EQ(model.unsavedCaptures()->count(), 1);

    rig.show(solidImage(64, 48, Qt::darkBlue));
    errors.clear();
    captureAndWait();
    EXPECT_TRUE(errors.isEmpty());
    // The failed attempt used number 1; the kept capture comes first.
    ASSERT_EQ(savedFiles(), (QStringList{"IMG_002.jpg", "IMG_003.jpg"}));
    // Colour tells the two captures apart: dark red has no blue and dark blue has 128, so 64
    // separates them with room for JPEG loss. The kept red capture must be number 2 and the new
    // blue one number 3.
    EXPECT_LT(QImage(folder.filePath("IMG_002.jpg")).pixelColor(5, 5).blue(), 64);
    EXPECT_GT(QImage(folder.filePath("IMG_003.jpg")).pixelColor(5, 5).blue(), 64);
    // The kept capture joins the list as well once it is saved, and the store and its folder are
    // empty again.
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(model.unsavedCaptures()->count(), 0);
    EXPECT_TRUE(QDir(c.folder).entryList(QDir::Files).isEmpty());
  }
}

TEST_F(PhotoViewModelTest, APreviewIsSearchedAtMost640WideAndTheOutlineScaledBack) {
  model.setActive(true);
  model.setCropMode(1);
  EXPECT_TRUE(detector.isEnabled());
  // The outline is in the coordinates of the reduced image. A frame 1920 wide is searched at 640,
  // a factor of 3, so the corner 100, 50 becomes 300, 150 and 500, 300 becomes 1500, 900.
  detector.answer({quad(100, 50, 500, 300)});
  QSignalSpy updated(&model, &PhotoViewModel::detectionUpdated);
  rig.show(solidImage(1920, 1080));
  finishPoolTasks();
  EXPECT_EQ(detector.seenSizes(), QList<QSize>{QSize(640, 360)});
  ASSERT_EQ(updated.size(), 1);
  EXPECT_EQ(updated[0][0].value<DetectionResult>().polygon, quad(300, 150, 1500, 900));
  EXPECT_EQ(model.currentDetection().polygon, quad(300, 150, 1500, 900));

  // A pass that meets a crop-mode change is dropped, but its pause still begins.
  clock.ms += 20000;
  rig.show(solidImage(1920, 1080, Qt::white));
  // The mode changes before the completion is processed, so the outline found for the old mode
  // must not be published and the update count stays at 1.
  model.setCropMode(0);
  finishPoolTasks();
  EXPECT_EQ(updated.size(), 1);
  EXPECT_FALSE(detector.isEnabled());

  model.setActive(false);
  model.setCropMode(1);
  EXPECT_FALSE(detector.isEnabled());  // only an active model switches it on
}

TEST_F(PhotoViewModelTest, CustomCropModesKeepASelectionReady) {
  model.setActive(true);
  // The rectangle cannot be placed without knowing the frame size, so the polygon stays empty
  // until the first frame arrives.
  model.setCropMode(4);  // before any frame: the type alone
  EXPECT_EQ(selection.selectionType(), SelectionRegion::Rectangle);
  EXPECT_TRUE(selection.currentPolygon().isEmpty());
  rig.show(solidImage(1000, 500));
  // The default selection leaves a tenth of the frame free on each side: 1000 by 500 gives an
  // origin of 100, 50 and a size of 800 by 400.
  EXPECT_EQ(selection.currentPolygon().boundingRect(), QRectF(100, 50, 800, 400));
  EXPECT_TRUE(detector.seenSizes().isEmpty());
}

TEST_F(PhotoViewModelTest, TimedCaptureSettingsAreClamped) {
  // The ranges differ: the interval runs from 500 to 10000, the countdown ends at 10, and
  // automatic capture keeps its own interval between 3 and 10.
  model.setCaptureInterval(100);
  EXPECT_EQ(model.captureInterval(), 500);
  model.setCaptureInterval(20000);
  EXPECT_EQ(model.captureInterval(), 10000);
  model.setCountdownSeconds(30);
  EXPECT_EQ(model.countdownSeconds(), 10);
  model.startAutoCapture(1);
  EXPECT_EQ(model.autoCaptureInterval(), 3);
  model.stopAutoCapture();
  model.startAutoCapture(60);
  EXPECT_EQ(model.autoCaptureInterval(), 10);
}

TEST_F(PhotoViewModelTest, ACountdownOfZeroCapturesAtOnceAndARunningOneCanBeCancelled) {
  rig.show(solidImage(64, 48));
  QSignalSpy ticks(&model, &PhotoViewModel::countdownTick);
  QSignalSpy started(&model, &PhotoViewModel::captureStarted);
  model.setCountdownSeconds(0);
  // With zero seconds the capture starts inside this call and no tick is emitted.
  model.captureWithCountdown();
  EXPECT_EQ(started.size(), 1);
  EXPECT_TRUE(ticks.isEmpty());
  finishPoolTasks();

  model.setCountdownSeconds(2);
  model.captureWithCountdown();
  // The start itself emits 2, the first timer call emits 1, and the second captures without
  // emitting a 0.
  QMetaObject::invokeMethod(&model, "onCountdownTimer");
  QMetaObject::invokeMethod(&model, "onCountdownTimer");
  EXPECT_EQ(intArguments(ticks), (QList<int>{2, 1}));
  EXPECT_EQ(started.size(), 2);
  EXPECT_FALSE(model.isCountingDown());
  finishPoolTasks();

  model.captureWithCountdown();
  // Cancelling emits a 0, which a finished countdown did not. The second cancel finds nothing
  // running and adds no tick.
  model.cancelCountdown();
  model.cancelCountdown();  // nothing runs any more
  EXPECT_EQ(intArguments(ticks), (QList<int>{2, 1, 2, 0}));
}

TEST_F(PhotoViewModelTest, AContinuousCaptureStartsAtOnceAndTheModeSwitchStopsIt) {
  rig.show(solidImage(64, 48));
  QSignalSpy state(&model, &PhotoViewModel::continuousCaptureStateChanged);
  QSignalSpy started(&model, &PhotoViewModel::captureStarted);
  model.setContinuousMode(true);
  EXPECT_FALSE(model.isContinuousCapturing());  // switching it on starts nothing
  model.startContinuousCapture();
  // Comes after the start, because holding stops timers that already run; a start with an interval
  // made later would set them going again.
  holdTimers(model);
  EXPECT_EQ(started.size(), 1);
  QMetaObject::invokeMethod(&model, "onContinuousCaptureTimer");  // still pending: lost
  EXPECT_EQ(started.size(), 1);
  finishPoolTasks();
  // With the first capture finished, the same timer call now starts a second one. A tick lost
  // earlier is not made up for.
  QMetaObject::invokeMethod(&model, "onContinuousCaptureTimer");
  EXPECT_EQ(started.size(), 2);
  finishPoolTasks();
  // Leaving the mode also ends the running series. The two state signals are the start and this
  // stop.
  model.setContinuousMode(false);
  EXPECT_FALSE(model.isContinuousCapturing());
  ASSERT_EQ(state.size(), 2);
  EXPECT_FALSE(state[1][0].toBool());
}

TEST_F(PhotoViewModelTest, AutomaticCaptureWaitsForEightStillWatchesThenCountsDown) {
  const QImage desk = solidImage(640, 480, QColor(40, 40, 40));
  const QImage sheet = solidImage(640, 480, QColor(230, 230, 230));
  // A desk frame is shown before automatic capture starts, so that the model has a picture to
  // compare with and the first watch sees no change.
  rig.show(desk);
  QSignalSpy ticks(&model, &PhotoViewModel::countdownTick);
  QSignalSpy started(&model, &PhotoViewModel::captureStarted);
  model.startAutoCapture(3);
  holdTimers(model);
  // One watch shows a frame, moves the clock by 200 ms and then calls the slot, so the model sees
  // the new frame and the later time together.
  const auto watch = [&](const QImage& frame) {
    rig.show(frame);
    clock.ms += 200;
    QMetaObject::invokeMethod(&model, "onAutoDetectTimer");
  };
  watch(desk);
  EXPECT_EQ(model.autoCaptureState(), 0);
  // The first sheet differs from the desk and marks the scene as changing; it is not one of the
  // still watches. Seven more equal frames are not enough, and the eighth starts the countdown
  // with tick 3.
  watch(sheet);
  EXPECT_EQ(model.autoCaptureState(), 1);
  for (int i = 0; i < 7; ++i) watch(sheet);
  EXPECT_TRUE(ticks.isEmpty());
  watch(sheet);
  EXPECT_EQ(intArguments(ticks), QList<int>{3});
  watch(desk);  // taking the sheet away does not stop the countdown
  QMetaObject::invokeMethod(&model, "onAutoCaptureTimer");
  QMetaObject::invokeMethod(&model, "onAutoCaptureTimer");
  EXPECT_TRUE(started.isEmpty());
  // The third timer call emits 0 and captures at once, unlike the manual countdown, which captures
  // without a 0.
  QMetaObject::invokeMethod(&model, "onAutoCaptureTimer");
  EXPECT_EQ(intArguments(ticks), (QList<int>{3, 2, 1, 0}));
  EXPECT_EQ(started.size(), 1);
  EXPECT_EQ(model.autoCaptureState(), 3);
  // While the capture is pending the watches are skipped; the cooldown ends at the first
  // watch after it when a second has passed.
  clock.ms += 2000;
  // Two seconds have passed, but this watch is skipped because the capture is pending, so the
  // state stays 3. The first watch after the pool is done returns it to 0.
  QMetaObject::invokeMethod(&model, "onAutoDetectTimer");
  EXPECT_EQ(model.autoCaptureState(), 3);
  finishPoolTasks();
  watch(desk);
  EXPECT_EQ(model.autoCaptureState(), 0);

  model.stopAutoCapture();
  EXPECT_EQ(ticks.last()[0].toInt(), 0);
  EXPECT_FALSE(model.isAutoCapturing());
}

TEST_F(PhotoViewModelTest, AMovingHandKeepsTheSceneChanging) {
  rig.show(solidImage(640, 480, Qt::black));
  model.startAutoCapture(3);
  holdTimers(model);
  QSignalSpy ticks(&model, &PhotoViewModel::countdownTick);
  // Neighbouring frames differ each time, and the black frame at the start differs from the first
  // one too. Thirty watches are far more than the eight still ones needed, yet the state stays 1
  // and no countdown begins.
  for (int i = 0; i < 30; ++i) {
    rig.show(solidImage(640, 480, i % 2 ? Qt::white : Qt::darkGray));
    clock.ms += 200;
    QMetaObject::invokeMethod(&model, "onAutoDetectTimer");
  }
  EXPECT_EQ(model.autoCaptureState(), 1);
  EXPECT_TRUE(ticks.isEmpty());
}

}  // namespace
