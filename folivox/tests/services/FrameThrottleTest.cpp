#include <gtest/gtest.h>

#include <vector>

#include "services/FrameThrottle.h"

namespace {

// Frames at 30 per second (every 33 ms, with jitter) reach the GUI at most every 66 ms; the
// first frame after a restart always does.
TEST(FrameThrottle, HandsOnAtMostOneFramePerInterval) {
  FrameThrottle throttle(15);
  EXPECT_EQ(throttle.intervalMs(), 66);
  const std::vector<qint64> arrivals = {0, 33, 65, 66, 99, 131, 133, 170, 198, 199, 1000};
  const std::vector<bool> handedOn = {true, false, false, true, false, false,
                                      true, false, false, true, true};
  for (size_t i = 0; i < arrivals.size(); ++i) {
    EXPECT_EQ(throttle.admitAt(arrivals[i]), handedOn[i]) << arrivals[i];
  }
  throttle.forgetLastFrame();
  EXPECT_TRUE(throttle.admitAt(1001));
  EXPECT_FALSE(throttle.admitAt(1002));
}

TEST(FrameThrottle, ACapBelowOneMeansThirtyThreeMilliseconds) {
  EXPECT_EQ(FrameThrottle(0).intervalMs(), 33);
  EXPECT_EQ(FrameThrottle(30).intervalMs(), 33);
}

TEST(FrameThrottle, TheFirstFrameStartsTheClock) {
  FrameThrottle throttle;
  EXPECT_FALSE(throttle.isClockValid());
  EXPECT_TRUE(throttle.admit());
  EXPECT_TRUE(throttle.isClockValid());
}

}  // namespace
