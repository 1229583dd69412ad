/*
 * Holds the active widgets weakly and runs one timer while the list has entries. Registering
 * starts the timer, and each tick recomputes the phase before it requests repaints.
 */
#include "views/shared/ScanSweepClock.h"

#include <QCoreApplication>
#include <algorithm>

ScanSweepClock::ScanSweepClock() : QObject(QCoreApplication::instance()), timer_(this) {
  timer_.setInterval(kIntervalMs);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &ScanSweepClock::tick);
}

ScanSweepClock* ScanSweepClock::instance() {
  static QPointer<ScanSweepClock> clock;
  if (clock.isNull()) clock = new ScanSweepClock;
  return clock;
}

// At 3000 ms the remainder is 600, so the phase is 0.25; sweepPosition turns that into 0.5,
// halfway down.
double ScanSweepClock::phaseAt(qint64 elapsedMs) {
  return double(elapsedMs % kCycleMs) / double(kCycleMs);
}

double ScanSweepClock::sweepPosition(double phase) {
  return phase < 0.5 ? 2.0 * phase : 2.0 - 2.0 * phase;
}

void ScanSweepClock::prune() {
  widgets_.erase(std::remove_if(widgets_.begin(), widgets_.end(),
                                [](const QPointer<QWidget>& widget) { return widget.isNull(); }),
                 widgets_.end());
}

void ScanSweepClock::unregisterWidget(QWidget* widget) {
  widgets_.erase(
      std::remove_if(widgets_.begin(), widgets_.end(),
                     [widget](const QPointer<QWidget>& entry) { return entry == widget; }),
      widgets_.end());
}

void ScanSweepClock::setWidgetActive(QWidget* widget, bool active) {
  // Destroyed widgets leave null entries; without this they would keep the timer running.
  prune();
  if (!active) {
    unregisterWidget(widget);
  } else if (widget != nullptr && !widgets_.contains(widget)) {
    widgets_.append(widget);
  }
  if (widgets_.isEmpty()) {
    timer_.stop();
    // Only the first widget starts the cycle; one that joins later takes up the running phase.
    phase_ = 0.0;
  } else if (!timer_.isActive()) {
    elapsed_.start();
    phase_ = 0.0;
    timer_.start();
  }
  // Repaints once even on deactivation, so the last painted sweep disappears.
  if (widget != nullptr) widget->update();
}

void ScanSweepClock::tick() {
  prune();
  if (widgets_.isEmpty()) {
    timer_.stop();
    return;
  }
  phase_ = phaseAt(elapsed_.elapsed());
  for (const QPointer<QWidget>& widget : widgets_) {
    if (!widget.isNull()) widget->update();
  }
}
