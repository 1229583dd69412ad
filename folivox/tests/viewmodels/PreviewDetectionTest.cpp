/*
 * Drives the throttled document detection of the preview with a hand-set clock and scripted
 * detector answers. A frame goes into begin, which either refuses it or returns a request;
 * detectSingle or detectMultiple runs that request, and finish ends the pass and sets the pause
 * before the next one. Generations tie a request to the last restart, so a late result can be told
 * apart. The last test covers how a custom crop mode prepares a SelectionViewModel.
 */
#include <gtest/gtest.h>

#include "ScriptedDetector.h"
#include "TestImages.h"
#include "viewmodels/modules/CustomCropSelection.h"
#include "viewmodels/modules/PreviewDetection.h"
#include "viewmodels/shared/SelectionViewModel.h"

using folivox::testing::quad;
using folivox::testing::ScriptedDetector;
using folivox::testing::solidImage;

namespace {

struct ManualClock {
  qint64 ms = 10000;
};

// The clock source keeps a reference to the caller's clock, so the clock has to outlive the
// returned object; the tests declare it first for that reason.
PreviewDetection detectionOn(ManualClock& clock) {
  PreviewDetection detection;
  detection.setClockSource([&clock] { return clock.ms; });
  return detection;
}

TEST(PreviewDetection, WideFramesAreReducedTo640AndTheCornersScaledBack) {
  ManualClock clock;
  PreviewDetection detection = detectionOn(clock);
  ScriptedDetector detector;
  detector.answer({quad(10, 20, 300, 200)});

  auto request = detection.begin(solidImage(1920, 1080), false);
  ASSERT_TRUE(request.has_value());
  // 1920 / 640 = 3, so the height becomes 1080 / 3 = 360 and both scales are 3.
  EXPECT_EQ(request->image.size(), QSize(640, 360));
  EXPECT_DOUBLE_EQ(request->scaleX, 3.0);
  EXPECT_DOUBLE_EQ(request->scaleY, 3.0);
  const DetectionResult single = PreviewDetection::detectSingle(&detector, *request);
  // The scripted corners are in pixels of the reduced image; times 3 they are frame pixels again,
  // 300 becoming 900 and 200 becoming 600.
  EXPECT_EQ(single.polygon, quad(30, 60, 900, 600));
  EXPECT_EQ(single.boundingRect, QRectF(30, 60, 870, 540));
  const MultiDetectionResult multi = PreviewDetection::detectMultiple(&detector, *request);
  ASSERT_EQ(multi.size(), 1);
  EXPECT_EQ(multi[0].polygon, quad(30, 60, 900, 600));
  EXPECT_EQ(detector.seenSizes(), (QList<QSize>{QSize(640, 360), QSize(640, 360)}));
  EXPECT_EQ(detector.cropsAsked(), 0);
}

TEST(PreviewDetection, NarrowFramesAreDetectedAsTheyAre) {
  ManualClock clock;
  PreviewDetection detection = detectionOn(clock);
  ScriptedDetector detector;
  detector.answer({quad(10, 20, 300, 200)});
  // 640 is the widest frame that is not reduced, so the corners come back unscaled.
  auto request = detection.begin(solidImage(640, 480), true);
  ASSERT_TRUE(request.has_value());
  EXPECT_TRUE(request->multi);
  EXPECT_EQ(request->image.size(), QSize(640, 480));
  EXPECT_EQ(PreviewDetection::detectSingle(&detector, *request).polygon, quad(10, 20, 300, 200));
}

TEST(PreviewDetection, OnePassAtATimeAndThePauseIsTwiceItsDurationWithin2To10Seconds) {
  // Twice the duration, held between both limits: 300 gives 600 and is raised to 2000, 4000 gives
  // 8000, 7000 gives 14000 and is cut to 10000.
  const struct {
    qint64 durationMs;
    qint64 pauseMs;
  } cases[] = {{300, 2000}, {4000, 8000}, {7000, 10000}, {0, 2000}};
  for (const auto& c : cases) {
    ManualClock clock;
    PreviewDetection detection = detectionOn(clock);
    const QImage frame = solidImage(320, 240);
    ASSERT_TRUE(detection.begin(frame, false).has_value());
    // Refused because the first pass has not been finished, although the clock has not been held
    // back by a pause yet.
    EXPECT_FALSE(detection.begin(solidImage(320, 240, Qt::white), false).has_value());
    clock.ms += c.durationMs;
    detection.finish();
    EXPECT_EQ(detection.gate().minIntervalMs, c.pauseMs) << c.durationMs;
    EXPECT_EQ(detection.gate().retryAtMs, clock.ms + c.pauseMs) << c.durationMs;
    // Even a changed scene waits for the pause.
    clock.ms += c.pauseMs - 1;
    EXPECT_FALSE(detection.begin(solidImage(320, 240, Qt::white), false).has_value());
    // The pause ends exactly at retryAtMs: one millisecond earlier is refused, the moment itself
    // is accepted.
    clock.ms += 1;
    EXPECT_TRUE(detection.begin(solidImage(320, 240, Qt::white), false).has_value());
  }
}

TEST(PreviewDetection, ARestartMakesPassesStaleAndForcesTheNextFrame) {
  ManualClock clock;
  PreviewDetection detection = detectionOn(clock);
  const QImage frame = solidImage(320, 240);
  auto first = detection.begin(frame, false);
  ASSERT_TRUE(first.has_value());
  detection.finish();
  EXPECT_TRUE(detection.isCurrent(first->generation));
  EXPECT_FALSE(detection.begin(frame, false).has_value());  // the pause
  // A forced restart drops the pause and the remembered thumbnail, so the very same frame is
  // accepted below without the clock moving.
  detection.restart(true);
  EXPECT_FALSE(detection.isCurrent(first->generation));
  EXPECT_TRUE(detection.gate().lastThumbnail.isNull());
  auto forced = detection.begin(frame, false);
  ASSERT_TRUE(forced.has_value());
  EXPECT_TRUE(detection.isCurrent(forced->generation));
  detection.finish();
  detection.restart(false);
  EXPECT_FALSE(detection.begin(frame, false).has_value());  // not forced: the pause holds
}

TEST(CustomCropSelection, TheTypeComesFirstAndACentredSelectionOnceTheFrameSizeIsKnown) {
  SelectionViewModel selection;
  CustomCropSelection::prepare(&selection, 4, QSize());
  EXPECT_EQ(selection.selectionType(), SelectionRegion::Rectangle);
  // Without a frame size the type is stored but there is no polygon to place yet, hence
  // incomplete.
  EXPECT_TRUE(CustomCropSelection::isIncomplete(selection));
  CustomCropSelection::prepare(&selection, 3, QSize(1000, 500));
  EXPECT_EQ(selection.selectionType(), SelectionRegion::Polygon);
  EXPECT_FALSE(CustomCropSelection::isIncomplete(selection));
  // A tenth of the frame is left free on each side: 100 of 1000 across and 50 of 500 down.
  EXPECT_EQ(selection.currentPolygon().boundingRect(), QRectF(100, 50, 800, 400));
  CustomCropSelection::prepare(&selection, 1, QSize(1000, 500));  // not a custom mode
  EXPECT_EQ(selection.selectionType(), SelectionRegion::Polygon);
}

}  // namespace
