// The one animation clock behind every "scanning" sweep on screen: a single 40 ms timer that
// runs only while some widget animates and asks those widgets to repaint, so that all sweeps
// move in step. Each widget paints its own sweep from phase().
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class ScanSweepClock : public QObject {
  Q_OBJECT

 public:
  static constexpr int kIntervalMs = 40;
  static constexpr int kCycleMs = 2400;

  // The live clock, made (a child of the application) on first use and after it was destroyed.
  static ScanSweepClock* instance();

  void setWidgetActive(QWidget* widget, bool active);
  double phase() const { return phase_; }
  void prune();
  void unregisterWidget(QWidget* widget);

  // Phase in [0, 1) at `elapsedMs` after the animation started.
  static double phaseAt(qint64 elapsedMs);
  // Where a sweep line stands, 0 (top) to 1 (bottom) and back, for a phase.
  static double sweepPosition(double phase);

 public slots:
  void tick();

 private:
  ScanSweepClock();

  QTimer timer_;
  QElapsedTimer elapsed_;
  QList<QPointer<QWidget>> widgets_;
  double phase_ = 0.0;
};
