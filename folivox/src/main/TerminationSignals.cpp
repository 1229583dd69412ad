/*
 * Turns requests arriving on the pipe into a Qt signal emitted from the event loop; with a pipe
 * that is not open, no notifier exists and nothing is ever emitted.
 */
#include "main/TerminationSignals.h"

#include <QSocketNotifier>

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  if (!pipe_.isOpen()) return;
  notifier_ = new QSocketNotifier(pipe_.readDescriptor(), QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    const int signalNumber = pipe_.takeRequest();
    if (signalNumber >= 0) emit terminationRequested(signalNumber);
  });
}

// Deleted by hand because QObject would delete its children only after pipe_ is gone, while the
// notifier still watches that pipe's descriptor.
TerminationSignals::~TerminationSignals() { delete notifier_; }
