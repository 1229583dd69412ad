#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "FakeBookScan.h"
#include "ModuleTestRig.h"
#include "TestImages.h"
#include "services/BookScanService.h"
#include "viewmodels/modules/BookSceneObserver.h"
#include "viewmodels/modules/BookViewModel.h"

using folivox::testing::CameraRig;
using folivox::testing::FakeBookScan;
using folivox::testing::finishPoolTasks;
using folivox::testing::holdTimers;
using folivox::testing::intArguments;
using folivox::testing::TestClock;
using Geometry = BookScanService::PageSplitResult;

namespace {

// A page-like scene: a light page with dark text bands on a darker desk.
QImage bookScene(int shift = 0, int bandOffset = 0) {
  QImage image(320, 240, QImage::Format_RGB888);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const bool page = x > 40 && x < 280 && y > 20 && y < 220;
      const bool text = page && ((y + bandOffset) / 8) % 3 == 0 && x > 60 && x < 260;
      const int v = std::clamp((text ? 40 : page ? 210 : 90) + shift, 0, 255);
      image.setPixel(x, y, qRgb(v, v, v));
    }
  }
  return image;
}

Geometry validPages() {
  Geometry geometry;
  geometry.valid = true;
  geometry.pageCount = 2;
  geometry.sourceSize = QSize(320, 240);
  geometry.quads = {QPolygonF({{10, 10}, {160, 10}, {160, 200}, {10, 200}}),
                    QPolygonF({{160, 10}, {310, 10}, {310, 200}, {160, 200}})};
  geometry.outlines = geometry.quads;
  return geometry;
}

TEST(BookSceneObserver, OnlyARealChangeOfTheSceneCounts) {
  struct Case {
    const char* name;
    QImage next;
    bool changed;
  } cases[] = {
      {"the same scene", bookScene(), false},
      {"a lamp switched on: all 40 levels brighter", bookScene(40), false},
      {"a lamp switched off", bookScene(-50), false},
      {"the text moved: a turned page", bookScene(0, 12), true},
      {"another frame size", bookScene().scaled(640, 480), true},
      {"no frame at all", QImage(), true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    BookSceneObserver observer;
    EXPECT_FALSE(observer.update(bookScene()));  // the first frame is no change
    EXPECT_EQ(observer.update(test.next), test.changed);
  }
  BookSceneObserver empty;
  EXPECT_FALSE(empty.update(QImage()));  // nothing known, nothing changed
}

TEST(BookSceneObserver, AValidResultIsKeptThroughTwoMissesOrTwelveSeconds) {
  BookSceneObserver observer;
  observer.noteValid(1000);
  EXPECT_TRUE(observer.noteMiss(2000));
  EXPECT_TRUE(observer.noteMiss(3000));
  EXPECT_FALSE(observer.noteMiss(4000));  // the third miss
  observer.noteValid(5000);
  EXPECT_FALSE(observer.expire(16000));  // no miss yet: a kept result does not age
  EXPECT_TRUE(observer.noteMiss(6000));
  EXPECT_FALSE(observer.expire(16999));
  EXPECT_TRUE(observer.expire(17000));
  EXPECT_FALSE(observer.expire(18000));  // once
  observer.noteValid(20000);
  EXPECT_FALSE(observer.noteMiss(32000));  // a first miss after twelve seconds
}

// The busy flag is the view model's own; tests hold it as a running capture does.
class HoldableBook : public BookViewModel {
 public:
  using BaseViewModel::setBusy;
};

// A camera rig with one device, so the preview can run.
struct PreviewingRig : CameraRig {
  PreviewingRig() {
    folivox::testing::FakeSdk::instance().addDevice(folivox::testing::namedCamera("book"));
    service = std::make_unique<CameraService>();
    camera = std::make_unique<SharedCameraViewModel>();
    camera->setCameraService(service.get());
    QCoreApplication::processEvents();
  }
};

class BookPreviewTest : public ::testing::Test {
 protected:
  BookPreviewTest() {
    FakeBookScan::instance().reset();
    qputenv("QUENDAL_BOOKSCAN_MODEL_DIR", models.path().toUtf8());
    service = std::make_unique<BookScanService>();
    model.setClockSource(clock.source());
    model.setBookScanService(service.get());
    model.setCameraViewModel(rig.camera.get());
    model.setActive(true);
    holdTimers(model);
    rig.camera->setCurrentDeviceIndex(0);
    rig.camera->startPreview();
    EXPECT_TRUE(rig.camera->isPreviewRunning());
    rig.show(bookScene());
  }
  ~BookPreviewTest() override {
    finishPoolTasks();
    qunsetenv("QUENDAL_BOOKSCAN_MODEL_DIR");
    FakeBookScan::instance().reset();
  }
  // Every geometry the overlay is given from now on.
  const QList<Geometry>& shownGeometries() {
    QObject::connect(&model, &BookViewModel::pageGeometryChanged,
                     [this](const Geometry& geometry) { shown_ << geometry; });
    return shown_;
  }
  void tick() {
    clock.ms += 250;
    QMetaObject::invokeMethod(&model, "onPreviewDetectionTimer");
  }
  // Automatic capture started with its timers held: the test calls their steps.
  void startHeldAutoScan() {
    model.startAutoScan();
    holdTimers(model);
  }
  // One watch of the automatic capture, 200 ms after the last, with `frame` on the camera.
  void watch(const QImage& frame) {
    rig.show(frame);
    clock.ms += 200;
    QMetaObject::invokeMethod(&model, "onAutoDetectTimer");
  }
  void countdownSecond() { QMetaObject::invokeMethod(&model, "onAutoCaptureTimer"); }

  QTemporaryDir models;
  PreviewingRig rig;
  TestClock clock;
  std::unique_ptr<BookScanService> service;
  HoldableBook model;
  QList<Geometry> shown_;
};

TEST_F(BookPreviewTest, TwoMissesKeepThePagesAndTheThirdClearsThem) {
  const QList<Geometry>& shown = shownGeometries();
  const quint64 generation = model.sceneGeneration();
  model.observePreviewFrame(bookScene());
  model.applyPreviewDetection(validPages(), generation);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(model.previewGeometry().valid);
  model.applyPreviewDetection(Geometry(), generation);
  model.applyPreviewDetection(Geometry(), generation);
  EXPECT_EQ(shown.size(), 1);
  EXPECT_TRUE(model.previewGeometry().valid);
  model.applyPreviewDetection(Geometry(), generation);
  ASSERT_EQ(shown.size(), 2);
  EXPECT_FALSE(shown.last().valid);
  EXPECT_FALSE(model.previewGeometry().valid);
}

TEST_F(BookPreviewTest, MissesForTwelveSecondsOrAChangedSceneClearThePages) {
  model.observePreviewFrame(bookScene());
  model.applyPreviewDetection(validPages(), model.sceneGeneration());
  model.applyPreviewDetection(Geometry(), model.sceneGeneration());
  clock.ms += 11999;
  model.observePreviewFrame(bookScene());
  EXPECT_TRUE(model.previewGeometry().valid);
  clock.ms += 1;
  model.observePreviewFrame(bookScene());
  EXPECT_FALSE(model.previewGeometry().valid);

  model.applyPreviewDetection(validPages(), model.sceneGeneration());
  const quint64 before = model.sceneGeneration();
  model.observePreviewFrame(bookScene(0, 12));
  EXPECT_EQ(model.sceneGeneration(), before + 1);
  EXPECT_FALSE(model.previewGeometry().valid);
  model.applyPreviewDetection(validPages(), before);  // started on the old scene
  EXPECT_FALSE(model.previewGeometry().valid);
}

// The detector's answer for the book scene: one page.
quendal::bookscan::DetectionResult onePage() {
  quendal::bookscan::DetectionResult detection;
  detection.valid = true;
  detection.needsReview = false;
  detection.sourceWidth = 320;
  detection.sourceHeight = 240;
  quendal::bookscan::PageGeometry page;
  page.quad = {cv::Point2f(40, 20), cv::Point2f(280, 20), cv::Point2f(280, 220),
               cv::Point2f(40, 220)};
  page.outline = {page.quad.begin(), page.quad.end()};
  detection.pages = {page};
  return detection;
}

TEST_F(BookPreviewTest, ADetectionOnThePoolShowsItsPagesUnlessTheSceneMovedOn) {
  const quendal::bookscan::DetectionResult detection = onePage();
  auto& fake = FakeBookScan::instance();
  fake.queueDetection(detection);
  fake.queuePictureRefinement(0, {});
  const QList<Geometry>& shown = shownGeometries();
  tick();
  finishPoolTasks();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(model.previewGeometry().valid);
  EXPECT_EQ(model.singlePageChoice().pageIndex, 0);
  // Preview passes use the single-page layout choice of page mode 0.
  EXPECT_EQ(fake.detectLayouts().back(), quendal::bookscan::Layout::Automatic);

  // A scene change while the next pass runs: its result is dropped, the gate still freed.
  fake.queueDetection(detection);
  fake.queuePictureRefinement(0, {});
  clock.ms += 10000;
  tick();
  rig.show(bookScene(0, 12));
  tick();  // sees the change and clears the pages
  EXPECT_FALSE(model.previewGeometry().valid);
  finishPoolTasks();
  EXPECT_FALSE(model.previewGeometry().valid);
  clock.ms += 10000;
  fake.queueDetectionFailure("no book");
  tick();
  finishPoolTasks();
  EXPECT_EQ(fake.detectLayouts().size(), 3u);  // the gate let the third pass start
}

TEST_F(BookPreviewTest, ADetectionEndingDuringACaptureChangesNothingButFreesTheGate) {
  auto& fake = FakeBookScan::instance();
  fake.queueDetection(onePage());
  fake.queuePictureRefinement(0, {});
  const QList<Geometry>& shown = shownGeometries();
  tick();
  model.setBusy(true);
  finishPoolTasks();
  EXPECT_TRUE(shown.isEmpty());
  tick();  // no pass starts while the capture runs
  EXPECT_EQ(fake.detectLayouts().size(), 1u);
  model.setBusy(false);
  clock.ms += 5000;  // an unchanged scene is looked at again after five seconds
  fake.queueDetection(onePage());
  fake.queuePictureRefinement(0, {});
  tick();
  finishPoolTasks();
  EXPECT_EQ(fake.detectLayouts().size(), 2u);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown.last().valid);
}

TEST_F(BookPreviewTest, APageThatChangesAndSettlesCountsDownTheTimedInterval) {
  model.setTimedInterval(3);
  QSignalSpy ticks(&model, &BookViewModel::countdownTick);
  startHeldAutoScan();
  watch(bookScene());  // the reference
  for (int i = 0; i < 6; ++i) watch(bookScene());
  EXPECT_TRUE(ticks.isEmpty());  // nothing changed
  watch(bookScene(0, 12));
  for (int i = 0; i < 4; ++i) watch(bookScene(0, 12));
  EXPECT_TRUE(ticks.isEmpty());
  watch(bookScene(0, 12));  // the fifth still watch
  EXPECT_EQ(intArguments(ticks), QList<int>{3});
  watch(bookScene());  // movement does not restart a running countdown
  for (int i = 0; i < 3; ++i) countdownSecond();
  EXPECT_EQ(intArguments(ticks), (QList<int>{3, 2, 1, 0}));
  finishPoolTasks();
  model.stopAutoScan();
  EXPECT_EQ(ticks.last()[0].toInt(), 0);
}

// A countdown that ends while the last scan is still processed waits for it, so the settled
// page is scanned once the last scan is done rather than dropped.
TEST_F(BookPreviewTest, ACountdownHeldByARunningScanScansTheSettledPageAfterIt) {
  model.setTimedInterval(2);
  QSignalSpy ticks(&model, &BookViewModel::countdownTick);
  QSignalSpy started(&model, &BookViewModel::scanStarted);
  startHeldAutoScan();
  watch(bookScene());                                   // the reference
  for (int i = 0; i < 6; ++i) watch(bookScene(0, 12));  // a turned page, settled
  ASSERT_EQ(intArguments(ticks), QList<int>{2});
  model.setBusy(true);  // the last scan is still processed
  for (int i = 0; i < 3; ++i) countdownSecond();
  EXPECT_EQ(intArguments(ticks), QList<int>{2});
  EXPECT_EQ(started.count(), 0);
  model.setBusy(false);
  for (int i = 0; i < 2; ++i) countdownSecond();
  EXPECT_EQ(intArguments(ticks), (QList<int>{2, 1, 0}));
  EXPECT_EQ(started.count(), 1);
  finishPoolTasks();
  model.stopAutoScan();
}

}  // namespace
