/*
 * Compares each frame's time with the last admitted one; a refused frame leaves that time
 * unchanged.
 */
#include "services/FrameThrottle.h"

void FrameThrottle::restart() {
  clock_.start();
  lastEmitMs_ = kNone;
}

bool FrameThrottle::admit() {
  if (!clock_.isValid()) restart();
  return admitAt(clock_.elapsed());
}

bool FrameThrottle::admitAt(qint64 nowMs) {
  if (lastEmitMs_ >= 0 && nowMs - lastEmitMs_ < intervalMs()) return false;
  lastEmitMs_ = nowMs;
  return true;
}
