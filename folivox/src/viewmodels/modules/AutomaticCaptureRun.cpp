/*
 * Two timers drive one scene watch: watchTimer_ feeds it live frames for the whole run, while
 * countdownTimer_ is started by a Settled outcome and stopped when the countdown ends or the run
 * stops. The module is reached through hooks_ alone, and the hooks are called without a check, so
 * all of them must be set. Both tick methods can also be called directly, without the timers.
 */
#include "viewmodels/modules/AutomaticCaptureRun.h"

#include <QDebug>

AutomaticCaptureRun::AutomaticCaptureRun(int stableWatches, SceneChangeWatcher::Comparison differs,
                                         const char* tag, Hooks hooks, QObject* parent)
    : QObject(parent),
      watch_(stableWatches, std::move(differs)),
      tag_(tag),
      hooks_(std::move(hooks)),
      watchTimer_(this),
      countdownTimer_(this) {
  watchTimer_.setInterval(kWatchIntervalMs);
  countdownTimer_.setInterval(1000);
  connect(&watchTimer_, &QTimer::timeout, this, &AutomaticCaptureRun::watchOnce);
  connect(&countdownTimer_, &QTimer::timeout, this, &AutomaticCaptureRun::countOnce);
}

void AutomaticCaptureRun::start(int seconds, const QImage& frame) {
  if (running_) return;
  // Set before the announcement, so a listener that asks isRunning() gets the new state; stop()
  // keeps the same order.
  running_ = true;
  watch_.setCountdownLength(seconds);
  watch_.start(frame, hooks_.now());
  watchTimer_.start();
  qInfo().noquote() << tag_ << "Started, interval:" << seconds << "seconds";
  hooks_.announce(true);
}

void AutomaticCaptureRun::stop() {
  if (!running_) return;
  running_ = false;
  watchTimer_.stop();
  countdownTimer_.stop();
  watch_.stop();
  hooks_.showCountdown(0);
  qInfo().noquote() << tag_ << "Stopped";
  hooks_.announce(false);
}

void AutomaticCaptureRun::watchOnce() {
  if (hooks_.paused() || !running_) return;
  const QImage frame = hooks_.liveFrame();
  // A missing frame skips this tick and leaves the watch in the state it had.
  if (frame.isNull()) return;
  switch (watch_.watch(frame, hooks_.now())) {
    case SceneChangeWatcher::Outcome::ReferenceTaken:
      qDebug().noquote() << tag_ << "Reference frame initialized";
      break;
    case SceneChangeWatcher::Outcome::ChangeSeen:
      qDebug().noquote() << tag_ << "Change detected";
      break;
    case SceneChangeWatcher::Outcome::Settled:
      hooks_.showCountdown(watch_.remaining());
      countdownTimer_.start();
      qDebug().noquote() << tag_ << "Stable, countdown:" << watch_.remaining() << "seconds";
      break;
    case SceneChangeWatcher::Outcome::CooldownOver:
      qDebug().noquote() << tag_ << "Cooldown complete, back to idle";
      break;
    case SceneChangeWatcher::Outcome::Nothing:
      break;
  }
}

void AutomaticCaptureRun::countOnce() {
  // While a capture is pending the countdown pauses; the timer keeps running.
  if (hooks_.paused()) return;
  // watchOnce never stops this timer, so a countdown the watch has left is ended here, at the next
  // tick.
  if (!running_ || watch_.state() != SceneChangeWatcher::CountingDown) {
    countdownTimer_.stop();
    return;
  }
  const int remaining = watch_.countDown();
  if (remaining > 0) {
    hooks_.showCountdown(remaining);
    qDebug().noquote() << tag_ << "Countdown:" << remaining;
    return;
  }
  countdownTimer_.stop();
  hooks_.showCountdown(0);
  qDebug().noquote() << tag_ << "Triggering capture";
  hooks_.capture();
  // The clock is read after capture() has returned, so the watch gets the moment after that call,
  // not the one before it.
  watch_.triggered(hooks_.now());
}
