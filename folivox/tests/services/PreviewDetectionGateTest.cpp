/*
 * Drives the gate with hand-passed millisecond times and flat grey frames, so no real clock or
 * camera is involved. A true result from shouldDetect() starts a pass, and markFinished() must end
 * it before another frame can be accepted. The cases then probe what holds a frame back: a running
 * pass, the spacing after it, and a scene that still looks like the last one examined.
 */
#include <gtest/gtest.h>

#include "services/PreviewDetectionGate.h"

namespace {

QImage grey(int level, QSize size = QSize(320, 240)) {
  QImage frame(size, QImage::Format_RGB32);
  frame.fill(qRgb(level, level, level));
  return frame;
}

// A gate whose first pass ran from 0 to `durationMs` on a grey 100 frame.
PreviewDetectionGate gateAfterPass(qint64 durationMs) {
  // The accepted call matters: markFinished() changes nothing unless a pass is in flight.
  PreviewDetectionGate gate;
  EXPECT_TRUE(gate.shouldDetect(grey(100), 0));
  gate.markFinished(durationMs);
  return gate;
}

}  // namespace

TEST(PreviewDetectionGate, SpacingIsTwiceThePassWithinTwoToTenSeconds) {
  struct Case {
    qint64 durationMs, spacingMs;
  } cases[] = {{3000, 6000}, {300, 2000}, {8000, 10000}, {0, 2000}};
  for (const Case& c : cases) {
    PreviewDetectionGate gate = gateAfterPass(c.durationMs);
    EXPECT_EQ(gate.minIntervalMs, c.spacingMs) << c.durationMs;
    // A 3000 ms pass gives 6000 ms of spacing, so 8999 is refused and 9000 accepted. Grey 200 is
    // far from grey 100, so the unchanged-scene rule cannot be what refuses it.
    const qint64 end = c.durationMs + c.spacingMs;
    EXPECT_FALSE(gate.shouldDetect(grey(200), end - 1)) << c.durationMs;
    EXPECT_TRUE(gate.shouldDetect(grey(200), end)) << c.durationMs;
  }
}

TEST(PreviewDetectionGate, RefusesNullFramesAndFramesWhileAPassRuns) {
  PreviewDetectionGate gate;
  EXPECT_FALSE(gate.shouldDetect(QImage(), 0));
  EXPECT_TRUE(gate.shouldDetect(grey(100), 0));
  gate.requestImmediate();
  // Time, brightness and size would all let this frame through, so only the running pass can
  // refuse it, even after requestImmediate().
  EXPECT_FALSE(gate.shouldDetect(grey(200, QSize(640, 480)), 60000));
  gate.markFinished(100);
  EXPECT_FALSE(gate.inFlight);
  gate.markFinished(5000);  // no pass in flight: nothing changes
  EXPECT_EQ(gate.lastFinishMs, 100);
}

TEST(PreviewDetectionGate, UnchangedSceneIsReexaminedEveryQuarterSecondUntilFiveSeconds) {
  PreviewDetectionGate gate = gateAfterPass(500);  // spacing 2 s: free from 2500
  EXPECT_FALSE(gate.shouldDetect(grey(100), 2500));
  EXPECT_EQ(gate.retryAtMs, 2750);
  EXPECT_FALSE(gate.shouldDetect(grey(200), 2749));  // even a change waits for the retry
  // 5250 is 4750 ms after the finish at 500, still short of the five seconds that let an unchanged
  // scene through.
  EXPECT_FALSE(gate.shouldDetect(grey(100), 5250));
  EXPECT_TRUE(gate.shouldDetect(grey(100), 5500));  // 5 s after the finish
}

TEST(PreviewDetectionGate, SceneChangeNeedsAMeanDifferenceAboveFiveLevels) {
  struct Case {
    QImage frame;
    bool passes;
  } cases[] = {
      {grey(105), false},                  // exactly 5 levels
      {grey(106), true},                   // 6 levels
      {grey(100, QSize(640, 480)), true},  // same picture, other size
  };
  for (const Case& c : cases) {
    // Each case needs its own gate because an accepted frame starts a pass. At 2100 the spacing
    // has just ended and the five-second limit is far off, so the picture alone decides.
    PreviewDetectionGate gate = gateAfterPass(100);
    EXPECT_EQ(gate.shouldDetect(c.frame, 2100), c.passes) << c.frame.pixelColor(0, 0).red();
  }
}

TEST(PreviewDetectionGate, ImmediateRequestPassesInsideTheSpacingOnce) {
  PreviewDetectionGate gate = gateAfterPass(100);
  gate.requestImmediate();
  EXPECT_TRUE(gate.shouldDetect(grey(100), 200));
  EXPECT_FALSE(gate.forceNext);
  gate.markFinished(300);
  // The accepted call used up the request, so the normal two-second spacing after 300 applies
  // again.
  EXPECT_FALSE(gate.shouldDetect(grey(100), 400));
}
