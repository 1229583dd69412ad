// How many camera frames reach the GUI: at most one per 1000 / maxFps ms (66 ms at 15 per
// second), the first after every restart always. Not thread-safe; the camera service holds its
// frame mutex around every call.
#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

class FrameThrottle {
 public:
  explicit FrameThrottle(int maxFps = 15) : maxFps_(maxFps) {}

  // Forgets the last hand-on and restarts the clock (a preview start).
  void restart();
  // Forgets the last hand-on (a stop or release); the next frame is handed on.
  void forgetLastFrame() { lastEmitMs_ = kNone; }
  bool isClockValid() const { return clock_.isValid(); }
  qint64 elapsedMs() const { return clock_.isValid() ? clock_.elapsed() : 0; }
  // Whether the frame arriving now is handed on; starts a clock that is not running.
  bool admit();
  // The same at a given clock time, for callers that keep their own time.
  bool admitAt(qint64 nowMs);
  int intervalMs() const { return maxFps_ >= 1 ? 1000 / maxFps_ : 33; }

 private:
  static constexpr qint64 kNone = -1000;

  QElapsedTimer clock_;
  qint64 lastEmitMs_ = kNone;
  int maxFps_;
};
