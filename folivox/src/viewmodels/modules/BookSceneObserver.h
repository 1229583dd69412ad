// Watches the book preview for a changed scene and keeps the last valid page detection on
// screen through short gaps: a detection that misses now and then does not make the pages
// flicker away, but a third miss in a row, 12 seconds of misses or a changed scene drop them.
// A uniform brightness change (a lamp switched on) is no scene change. GUI thread only; every
// time is the owner's clock in milliseconds.
#pragma once

#include <QImage>
#include <QSize>

class BookSceneObserver {
 public:
  static constexpr int kThumbnailWidth = 64;
  static constexpr int kThumbnailHeight = 48;
  static constexpr qint64 kRetainMs = 12000;

  // True when the scene changed; a null frame forgets the scene (a change when one was known).
  bool update(const QImage& frame);
  // Forgets the scene and any kept result.
  void clear();

  // A valid detection arrived at `nowMs`: it is kept from now.
  void noteValid(qint64 nowMs);
  // An invalid one arrived; true while the last valid result is still kept.
  bool noteMiss(qint64 nowMs);
  // The kept result has missed for 12 seconds: no longer kept, true once.
  bool expire(qint64 nowMs);

  bool retained() const { return retained_; }
  int misses() const { return misses_; }

 private:
  QImage thumbnail_;
  QSize frameSize_;
  bool retained_ = false;
  int misses_ = 0;
  qint64 retainedAtMs_ = 0;
};
