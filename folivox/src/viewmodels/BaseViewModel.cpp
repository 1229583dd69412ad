/*
 * Busy is derived from a flag and a counter, so each change notes isBusy() first and lets
 * emitBusyIfChanged compare afterwards; busyChanged then marks real transitions only. Stopping is
 * one-way: nothing here resets stopping_, and once it is set setActive(true) has no effect and
 * canStartScan refuses. shutdownAndWait builds on this to finish the tasks handed to trackFuture.
 */
#include "viewmodels/BaseViewModel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

BaseViewModel::BaseViewModel(QObject* parent) : QObject(parent) {}

void BaseViewModel::loadConfig(ConfigService*) {}
void BaseViewModel::saveConfig(ConfigService*) {}

void BaseViewModel::setActive(bool active) { active_ = active && !stopping_.load(); }

void BaseViewModel::shutdown() {
  stopping_.exchange(true);
  active_ = false;
  for (QTimer* timer : findChildren<QTimer*>()) timer->stop();
}

void BaseViewModel::setErrorMessage(const QString& message) {
  errorMessage_ = message;
  emit errorOccurred(message);
}

void BaseViewModel::trackFuture(const QFuture<void>& future) {
  // Finished futures are dropped at each call, so the list does not grow with every task ever
  // started.
  pendingFutures_.erase(std::remove_if(pendingFutures_.begin(), pendingFutures_.end(),
                                       [](const QFuture<void>& f) { return f.isFinished(); }),
                        pendingFutures_.end());
  pendingFutures_.append(future);
}

void BaseViewModel::shutdownAndWait() {
  shutdown();
  // Blocks the calling thread, so a tracked task must not itself wait for that thread's event
  // loop.
  for (QFuture<void>& future : pendingFutures_) future.waitForFinished();
  pendingFutures_.clear();
  // Completion handlers queued by the finished tasks run now, while this object still exists.
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
  shutdown();  // those handlers may have started timers
}

bool BaseViewModel::canStartScan() const { return !isBusy() && !stopping_.load(); }

void BaseViewModel::emitBusyIfChanged(bool wasBusy) {
  if (isBusy() != wasBusy) emit busyChanged(isBusy());
}

void BaseViewModel::setBusy(bool busy) {
  const bool wasBusy = isBusy();
  busy_ = busy;
  emitBusyIfChanged(wasBusy);
}

void BaseViewModel::beginScanProcessing() {
  const bool wasBusy = isBusy();
  ++processingCount_;
  scanProcessing_ = true;
  emit scanFrameCaptured();
  // Two overlapping scans count 1, 2, 1, 0: scanProcessingChanged is sent at the first 1 and at 0,
  // not in between.
  if (processingCount_ == 1) emit scanProcessingChanged();
  emitBusyIfChanged(wasBusy);
}

void BaseViewModel::endScanProcessing() {
  // An unmatched end is ignored, so the count never falls below zero.
  if (processingCount_ == 0) return;
  const bool wasBusy = isBusy();
  --processingCount_;
  if (processingCount_ == 0) {
    scanProcessing_ = false;
    emit scanProcessingChanged();
  }
  emitBusyIfChanged(wasBusy);
}
