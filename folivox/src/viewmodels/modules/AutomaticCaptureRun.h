// The automatic capture of the photo, document, barcode and book modules, run around their scene
// watch: the live frame is watched five times a second and, once the scene has changed and settled,
// a countdown of one tick a second ends in one capture, after which the watch cools down. Both wait
// while the module is busy or stopping. The module starts and stops the run and says what a capture
// is; its log lines carry the module's tag.
#pragma once

#include <QImage>
#include <QObject>
#include <QTimer>
#include <functional>

#include "viewmodels/modules/SceneChangeWatcher.h"

class AutomaticCaptureRun : public QObject {
  Q_OBJECT

 public:
  static constexpr int kWatchIntervalMs = 200;

  struct Hooks {
    std::function<QImage()> liveFrame;       // null without a camera or a frame
    std::function<bool()> paused;            // the module is busy or stopping
    std::function<void()> capture;           // one capture, without the capture sound
    std::function<void(int)> showCountdown;  // 0 clears the overlay
    std::function<void(bool running)> announce;
    std::function<qint64()> now;  // the module's clock, milliseconds
  };

  AutomaticCaptureRun(int stableWatches, SceneChangeWatcher::Comparison differs, const char* tag,
                      Hooks hooks, QObject* parent);

  bool isRunning() const { return running_; }
  int state() const { return watch_.state(); }
  int countdownLength() const { return watch_.countdownLength(); }
  // The comparison copy new frames are compared with; null before the first watch.
  const QImage& reference() const { return watch_.reference(); }

  // Runs with a countdown of `seconds` from the reference `frame` (none when null); nothing
  // when it runs already.
  void start(int seconds, const QImage& frame);
  // The countdown length the next settled scene counts down from.
  void setCountdownLength(int seconds) { watch_.setCountdownLength(seconds); }
  // The countdown is cleared; nothing when it does not run.
  void stop();
  // One watch of the live frame and one second of the countdown, as the timers call them.
  void watchOnce();
  void countOnce();

 private:
  SceneChangeWatcher watch_;
  const char* tag_;
  Hooks hooks_;
  QTimer watchTimer_;
  QTimer countdownTimer_;
  bool running_ = false;
};
