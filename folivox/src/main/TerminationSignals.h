// SIGTERM and SIGINT (a session logout, Ctrl+C) end the application as closing its main
// window does: the event loop quits with 0 and the ordered shut-down runs.
#pragma once

#include <QObject>

#include "termination/TerminationPipe.h"

class QSocketNotifier;

class TerminationSignals : public QObject {
  Q_OBJECT

 public:
  explicit TerminationSignals(QObject* parent = nullptr);
  ~TerminationSignals() override;

 signals:
  void terminationRequested(int signalNumber);

 private:
  platform::termination::TerminationPipe pipe_;
  QSocketNotifier* notifier_ = nullptr;
};
