/*
 * Checks the shared clock behind the sweep animations: its cycle arithmetic, and the single timer
 * that runs while widgets are registered as active. The clock is one shared object made on demand,
 * so the fixture deletes it around a test to keep registrations from leaking into the next.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWidget>

#include "views/shared/ScanSweepClock.h"

namespace {

bool running() { return ScanSweepClock::instance()->findChild<QTimer*>()->isActive(); }

class ScanSweepClockTest : public ::testing::Test {
 protected:
  // Each test starts from a fresh, idle clock.
  void SetUp() override { delete ScanSweepClock::instance(); }
  void TearDown() override { delete ScanSweepClock::instance(); }
};

TEST(ScanSweepClockMaths, PhaseRunsThroughA2400MsCycleAndTheSweepGoesAndReturns) {
  // The phase is the elapsed time modulo 2400, over 2400: 3000 leaves 600, so 0.25. The sweep
  // climbs to 1 at half the cycle and falls back, so 0.25 and 0.75 both give 0.5.
  const struct {
    qint64 elapsedMs;
    double phase;
    double position;
  } cases[] = {
      {0, 0.0, 0.0},     {600, 0.25, 0.5}, {1200, 0.5, 1.0},
      {1800, 0.75, 0.5}, {2400, 0.0, 0.0}, {3000, 0.25, 0.5},
  };
  for (const auto& c : cases) {
    const double phase = ScanSweepClock::phaseAt(c.elapsedMs);
    EXPECT_DOUBLE_EQ(phase, c.phase) << c.elapsedMs;
    EXPECT_DOUBLE_EQ(ScanSweepClock::sweepPosition(phase), c.position) << c.elapsedMs;
  }
}

TEST_F(ScanSweepClockTest, OneTimerAt40MsThatRunsOnlyWhileSomethingAnimates) {
  ScanSweepClock* clock = ScanSweepClock::instance();
  auto* timer = clock->findChild<QTimer*>();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 40);
  EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(clock->parent(), QCoreApplication::instance());

  QWidget card;
  QWidget strip;
  clock->setWidgetActive(&card, true);
  clock->setWidgetActive(&card, true);  // one entry only
  EXPECT_TRUE(running());
  clock->setWidgetActive(&strip, true);
  clock->setWidgetActive(&strip, false);
  EXPECT_TRUE(running());
  clock->setWidgetActive(&card, false);
  EXPECT_FALSE(running());
  EXPECT_EQ(clock->phase(), 0.0);
  clock->setWidgetActive(nullptr, true);
  EXPECT_FALSE(running());
}

TEST_F(ScanSweepClockTest, ARestartBeginsAtPhaseZero) {
  ScanSweepClock* clock = ScanSweepClock::instance();
  QWidget card;
  clock->setWidgetActive(&card, true);
  ASSERT_TRUE(QTest::qWaitFor([clock] { return clock->phase() > 0.0; }));
  // A widget that joins a running clock picks up its phase.
  QWidget late;
  clock->setWidgetActive(&late, true);
  EXPECT_GT(clock->phase(), 0.0);
  clock->setWidgetActive(&late, false);
  clock->setWidgetActive(&card, false);
  // The timer stopped when the last widget left, so this call starts a new cycle instead of
  // resuming the old phase.
  clock->setWidgetActive(&card, true);
  EXPECT_EQ(clock->phase(), 0.0);
  EXPECT_TRUE(running());
}

TEST_F(ScanSweepClockTest, ADeletedWidgetIsDroppedAtTheNextTick) {
  ScanSweepClock* clock = ScanSweepClock::instance();
  auto* card = new QWidget;
  clock->setWidgetActive(card, true);
  ASSERT_TRUE(running());
  delete card;
  EXPECT_TRUE(running());
  // Deleting a widget does not tell the clock, so the timer still runs above; the tick removes the
  // dead entry and stops as none are left. Calling it directly spares the 40 ms wait.
  clock->tick();
  EXPECT_FALSE(running());
}

TEST_F(ScanSweepClockTest, AfterTheClockIsDestroyedAFreshIdleOneIsMade) {
  QWidget card;
  ScanSweepClock::instance()->setWidgetActive(&card, true);
  delete ScanSweepClock::instance();
  ScanSweepClock* fresh = ScanSweepClock::instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(running());
  EXPECT_EQ(fresh->phase(), 0.0);
}

}  // namespace
