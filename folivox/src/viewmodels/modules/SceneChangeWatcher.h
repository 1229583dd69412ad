// The scene watch behind automatic capture and automatic scanning: compares preview frames with
// a small reference copy of the last changed scene, notices a change, waits until the scene
// has stayed still for a number of watches, counts down and then cools down before it watches
// again. It decides only; the owning view model runs the timers, emits the ticks and captures.
// GUI thread only; every time is the owner's clock in milliseconds.
#pragma once

#include <QImage>
#include <QSize>
#include <functional>

class SceneChangeWatcher {
 public:
  enum State { Idle = 0, Changing = 1, CountingDown = 2, Cooldown = 3 };
  enum class Outcome { Nothing, ReferenceTaken, ChangeSeen, Settled, CooldownOver };
  // True when the comparison copy of a frame differs from the reference.
  using Comparison = std::function<bool(const QImage& frame, const QImage& reference)>;

  static constexpr int kCompareWidth = 320;
  static constexpr int kCompareHeight = 240;
  static constexpr qint64 kCooldownMs = 1000;
  // The mean grey difference above which two copies differ when no SDK comparison is at hand.
  static constexpr float kFallbackMeanDifference = 8.0f;

  SceneChangeWatcher(int stableWatches, Comparison differs);

  // The 320 x 240 RGB copy every comparison works on, aspect ratio ignored, without smoothing.
  static QImage comparisonCopy(const QImage& frame);
  // The mean absolute grey difference of two comparison copies.
  static float meanGreyDifference(const QImage& a, const QImage& b);
  // Whether two comparison copies differ by a mean absolute grey difference above 8.
  static bool meanGreyDiffers(const QImage& a, const QImage& b);
  // Whether two comparison copies differ by a mean absolute difference above 8 over all their
  // colour bytes.
  static bool meanColourDiffers(const QImage& a, const QImage& b);

  // Idle with a fresh state clock; the reference is the copy of `frame` (none when null).
  void start(const QImage& frame, qint64 nowMs);
  // Idle, no reference, no countdown.
  void stop();
  // One watch of a non-null frame; `changed` tells whether a comparison saw a change.
  Outcome watch(const QImage& frame, qint64 nowMs, bool* changed = nullptr);
  // One second of the countdown; the seconds left.
  int countDown() { return --remaining_; }
  // The countdown ended in a capture: cool down from now.
  void triggered(qint64 nowMs);

  void setCountdownLength(int seconds) { countdownLength_ = seconds; }
  int countdownLength() const { return countdownLength_; }
  State state() const { return state_; }
  int remaining() const { return remaining_; }
  int stableCount() const { return stableCount_; }
  const QImage& reference() const { return reference_; }

 private:
  void enter(State state, qint64 nowMs);

  const int stableWatches_;
  Comparison differs_;
  State state_ = Idle;
  QImage reference_;
  qint64 stateSinceMs_ = 0;
  int stableCount_ = 0;
  int remaining_ = 0;
  int countdownLength_ = 0;
};
