#include "viewmodels/modules/BookSceneObserver.h"

#include <cmath>

namespace {

QImage bookSceneThumbnail(const QImage& frame) {
  return frame
      .scaled(BookSceneObserver::kThumbnailWidth, BookSceneObserver::kThumbnailHeight,
              Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_Grayscale8);
}

// The difference left after the mean shift is taken out: large in total or in many places.
bool bookScenesDiffer(const QImage& now, const QImage& before) {
  const int w = now.width();
  const int h = now.height();
  double shift = 0;
  for (int y = 0; y < h; ++y) {
    const uchar* a = now.constScanLine(y);
    const uchar* b = before.constScanLine(y);
    for (int x = 0; x < w; ++x) shift += int(a[x]) - int(b[x]);
  }
  shift /= double(w) * h;
  double total = 0;
  int strong = 0;
  for (int y = 0; y < h; ++y) {
    const uchar* a = now.constScanLine(y);
    const uchar* b = before.constScanLine(y);
    for (int x = 0; x < w; ++x) {
      const double e = std::abs(int(a[x]) - int(b[x]) - shift);
      total += e;
      if (e > 18) ++strong;
    }
  }
  return total > 7.5 * w * h || strong > 0.16 * w * h;
}

}  // namespace

bool BookSceneObserver::update(const QImage& frame) {
  if (frame.isNull()) {
    const bool known = !thumbnail_.isNull();
    clear();
    return known;
  }
  QImage thumbnail = bookSceneThumbnail(frame);
  const bool first = thumbnail_.isNull();
  const bool changed =
      !first && (frame.size() != frameSize_ || bookScenesDiffer(thumbnail, thumbnail_));
  if (first || changed) {
    thumbnail_ = std::move(thumbnail);
    frameSize_ = frame.size();
    retained_ = false;
    misses_ = 0;
  }
  return changed;
}

void BookSceneObserver::clear() {
  thumbnail_ = QImage();
  frameSize_ = QSize();
  retained_ = false;
  misses_ = 0;
}

void BookSceneObserver::noteValid(qint64 nowMs) {
  retained_ = true;
  misses_ = 0;
  retainedAtMs_ = nowMs;
}

bool BookSceneObserver::noteMiss(qint64 nowMs) {
  const int before = misses_++;
  if (before >= 2 || nowMs - retainedAtMs_ >= kRetainMs) retained_ = false;
  return retained_;
}

bool BookSceneObserver::expire(qint64 nowMs) {
  if (!retained_ || misses_ <= 0 || nowMs - retainedAtMs_ < kRetainMs) return false;
  retained_ = false;
  return true;
}
