/*
 * Lets a detection pass start when a small grey thumbnail of the frame differs enough from the one
 * kept at the last start, on request, or once the scene has stood still for five seconds.
 * shouldDetect then holds back further frames until markFinished, which derives the next spacing
 * from how long the pass took.
 */
#include "services/PreviewDetectionGate.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr qint64 kRetryMs = 250;
constexpr qint64 kUnchangedSceneMs = 5000;
constexpr qint64 kShortestSpacingMs = 2000;
constexpr qint64 kLongestSpacingMs = 10000;
constexpr qint64 kChangePerPixel = 5;  // mean grey difference above which the scene changed

QImage thumbnailOf(const QImage& frame) {
  return frame
      .scaled(PreviewDetectionGate::kThumbnailWidth, PreviewDetectionGate::kThumbnailHeight,
              Qt::IgnoreAspectRatio, Qt::FastTransformation)
      .convertToFormat(QImage::Format_Grayscale8);
}

qint64 differenceOf(const QImage& a, const QImage& b) {
  qint64 sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    const uchar* rowA = a.constScanLine(y);
    const uchar* rowB = b.constScanLine(y);
    for (int x = 0; x < a.width(); ++x) sum += std::abs(int(rowA[x]) - int(rowB[x]));
  }
  return sum;
}

}  // namespace

bool PreviewDetectionGate::shouldDetect(const QImage& frame, qint64 nowMs) {
  if (frame.isNull() || inFlight) return false;
  if (!forceNext) {
    if (nowMs < retryAtMs) return false;
    if (hasFinished && nowMs - lastFinishMs < minIntervalMs) return false;
  }
  QImage thumbnail = thumbnailOf(frame);
  bool changed = lastThumbnail.isNull() || frame.size() != lastFrameSize;
  if (!changed) {
    // The sum is compared with the mean times the pixel count, which avoids a division: 64 x 48 x
    // 5 means it must exceed 15360.
    changed = differenceOf(thumbnail, lastThumbnail) >
              kChangePerPixel * thumbnail.width() * thumbnail.height();
  }
  if (forceNext || !hasFinished || changed || nowMs - lastFinishMs >= kUnchangedSceneMs) {
    forceNext = false;
    // Stored only when a pass starts, so slow drift adds up against the last detected scene.
    lastThumbnail = std::move(thumbnail);
    lastFrameSize = frame.size();
    lastStartMs = nowMs;
    inFlight = true;
    return true;
  }
  retryAtMs = nowMs + kRetryMs;
  return false;
}

void PreviewDetectionGate::markFinished(qint64 nowMs) {
  if (!inFlight) return;
  const qint64 duration = std::max<qint64>(0, nowMs - lastStartMs);
  // A 3 s pass gives 6 s of spacing, 0.5 s gives the minimum of 2 s and 8 s the maximum of 10 s.
  minIntervalMs = std::clamp<qint64>(2 * duration, kShortestSpacingMs, kLongestSpacingMs);
  retryAtMs = nowMs + minIntervalMs;
  lastFinishMs = nowMs;
  inFlight = false;
  hasFinished = true;
}
