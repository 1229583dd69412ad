/*
 * Feeds grey frames with made-up times to the watcher that notices a new sheet and waits until it
 * lies still. A watch compares the frame with the reference: a difference starts the Changing
 * state, enough still watches in a row lead to CountingDown, and the caller then steps the
 * countdown and reports the trigger. A cooldown follows before the watcher is Idle again. Times
 * are passed in by the caller, so nothing here waits.
 */
#include <gtest/gtest.h>

#include "TestImages.h"
#include "viewmodels/modules/SceneChangeWatcher.h"

using folivox::testing::solidImage;
using Outcome = SceneChangeWatcher::Outcome;

namespace {

QImage greyFrame(int level) { return solidImage(640, 480, QColor(level, level, level)); }

SceneChangeWatcher meanGreyWatcher(int stableWatches) {
  return SceneChangeWatcher(stableWatches, &SceneChangeWatcher::meanGreyDiffers);
}

// The copy has a fixed size whatever the shape of the source: a 16:9 frame is squeezed into 4:3. A
// null image gives a null copy.
TEST(SceneChangeWatcher, ComparisonCopiesAre320By240Rgb) {
  const QImage copy = SceneChangeWatcher::comparisonCopy(solidImage(1920, 1080));
  EXPECT_EQ(copy.size(), QSize(320, 240));
  EXPECT_EQ(copy.format(), QImage::Format_RGB888);
  EXPECT_TRUE(SceneChangeWatcher::comparisonCopy(QImage()).isNull());
}

TEST(SceneChangeWatcher, TheFallbackNeedsAMeanGreyDifferenceAbove8) {
  const QImage base = SceneChangeWatcher::comparisonCopy(greyFrame(100));
  EXPECT_FALSE(SceneChangeWatcher::meanGreyDiffers(base, base));
  // 108 - 100 is exactly 8, which is not yet a difference; 109 is.
  EXPECT_FALSE(SceneChangeWatcher::meanGreyDiffers(
      SceneChangeWatcher::comparisonCopy(greyFrame(108)), base));
  EXPECT_TRUE(SceneChangeWatcher::meanGreyDiffers(
      SceneChangeWatcher::comparisonCopy(greyFrame(109)), base));
  // A mean of 8.01: one pixel row in a hundred differs by one grey level more.
  QImage slightly = SceneChangeWatcher::comparisonCopy(greyFrame(108));
  // Rows 0, 100 and 200 rise from 108 to 110, so the mean difference is 8 + 2 * 3 / 240 = 8.025,
  // just past the limit.
  for (int x = 0; x < 320; ++x) {
    for (int y = 0; y < 240; y += 100) slightly.setPixel(x, y, qRgb(110, 110, 110));
  }
  EXPECT_TRUE(SceneChangeWatcher::meanGreyDiffers(slightly, base));
  // A null image counts as no difference, so a missing frame cannot start a change.
  EXPECT_FALSE(SceneChangeWatcher::meanGreyDiffers(QImage(), base));
}

TEST(SceneChangeWatcher, AChangeThenStillWatchesSettleCountDownAndCoolDown) {
  SceneChangeWatcher watcher = meanGreyWatcher(8);
  watcher.setCountdownLength(3);
  // Started without a reference, the watcher takes the first frame it sees as one and compares
  // from the second on.
  watcher.start(QImage(), 0);
  EXPECT_EQ(watcher.watch(greyFrame(50), 200), Outcome::ReferenceTaken);
  EXPECT_EQ(watcher.watch(greyFrame(50), 400), Outcome::Nothing);
  bool changed = false;
  EXPECT_EQ(watcher.watch(greyFrame(200), 600, &changed), Outcome::ChangeSeen);
  EXPECT_TRUE(changed);
  EXPECT_EQ(watcher.state(), SceneChangeWatcher::Changing);
  // Seven still watches, at 800 to 2000 ms, only raise the count; the eighth, at 600 + 200 * 8 =
  // 2200, settles.
  for (int i = 1; i < 8; ++i) {
    EXPECT_EQ(watcher.watch(greyFrame(200), 600 + 200 * i), Outcome::Nothing) << i;
    EXPECT_EQ(watcher.stableCount(), i);
  }
  EXPECT_EQ(watcher.watch(greyFrame(200), 2200), Outcome::Settled);
  EXPECT_EQ(watcher.state(), SceneChangeWatcher::CountingDown);
  EXPECT_EQ(watcher.remaining(), 3);
  // Taking the sheet away during the countdown changes nothing.
  EXPECT_EQ(watcher.watch(greyFrame(50), 2400), Outcome::Nothing);
  // The countdown moves only when the caller steps it, and reaching 0 does not leave the state:
  // triggered does that.
  EXPECT_EQ(watcher.countDown(), 2);
  EXPECT_EQ(watcher.countDown(), 1);
  EXPECT_EQ(watcher.countDown(), 0);
  watcher.triggered(5000);
  EXPECT_EQ(watcher.state(), SceneChangeWatcher::Cooldown);
  // The cooldown lasts 1000 ms from the trigger at 5000, so 5999 is still inside it and 6000 ends
  // it.
  EXPECT_EQ(watcher.watch(greyFrame(50), 5999), Outcome::Nothing);
  EXPECT_EQ(watcher.watch(greyFrame(50), 6000), Outcome::CooldownOver);
  EXPECT_EQ(watcher.state(), SceneChangeWatcher::Idle);
  // The reference is now the frame that ended the cooldown.
  EXPECT_EQ(watcher.watch(greyFrame(50), 6200), Outcome::Nothing);
}

TEST(SceneChangeWatcher, AMovingSceneStaysChangingAndTheReferenceFollowsIt) {
  SceneChangeWatcher watcher = meanGreyWatcher(5);
  // With a reference given at the start, the first watch can already report a change.
  watcher.start(greyFrame(0), 0);
  EXPECT_EQ(watcher.watch(greyFrame(40), 200), Outcome::ChangeSeen);
  for (int step = 2; step < 20; ++step) {
    // The levels run 200, 40, 100, 240, 0, 140 and repeat, so neighbouring frames are at least 60
    // apart and five still watches in a row never come about.
    EXPECT_EQ(watcher.watch(greyFrame(40 * (step % 2) + 100 * (step % 3)), 200 * step),
              Outcome::Nothing);
  }
  EXPECT_EQ(watcher.state(), SceneChangeWatcher::Changing);
  // Stopping also drops the reference, so an old scene is not compared with a later one.
  watcher.stop();
  EXPECT_EQ(watcher.state(), SceneChangeWatcher::Idle);
  EXPECT_TRUE(watcher.reference().isNull());
}

}  // namespace
