// Decides per preview frame whether it deserves a new detection pass: quickly after a scene
// change, otherwise at a slow pace that adapts to how long a pass takes. Held by value by each
// view model that runs preview detection; GUI thread only.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QSize>

struct PreviewDetectionGate {
  static constexpr int kThumbnailWidth = 64;
  static constexpr int kThumbnailHeight = 48;

  QElapsedTimer clock;  // started by the owner; every time below is its elapsed milliseconds
  QImage lastThumbnail;
  QSize lastFrameSize;
  qint64 lastStartMs = 0;
  qint64 lastFinishMs = 0;
  qint64 retryAtMs = 0;
  qint64 minIntervalMs = 2000;
  bool inFlight = false;
  bool hasFinished = false;
  bool forceNext = false;

  // True: the caller starts one detection pass now.
  bool shouldDetect(const QImage& frame, qint64 nowMs);
  // The first step when a pass's result arrives, also for results then thrown away.
  void markFinished(qint64 nowMs);
  void requestImmediate() { forceNext = true; }
};
