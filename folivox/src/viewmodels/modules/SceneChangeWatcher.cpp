#include "viewmodels/modules/SceneChangeWatcher.h"

#include <cstdlib>
#include <utility>

SceneChangeWatcher::SceneChangeWatcher(int stableWatches, Comparison differs)
    : stableWatches_(stableWatches), differs_(std::move(differs)) {}

QImage SceneChangeWatcher::comparisonCopy(const QImage& frame) {
  if (frame.isNull()) return QImage();
  return frame.convertToFormat(QImage::Format_RGB888)
      .scaled(kCompareWidth, kCompareHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

bool SceneChangeWatcher::meanGreyDiffers(const QImage& a, const QImage& b) {
  if (a.size() != QSize(kCompareWidth, kCompareHeight) || b.size() != a.size()) return false;
  return meanGreyDifference(a, b) > kFallbackMeanDifference;
}

float SceneChangeWatcher::meanGreyDifference(const QImage& a, const QImage& b) {
  const QImage greyA = a.convertToFormat(QImage::Format_Grayscale8);
  const QImage greyB = b.convertToFormat(QImage::Format_Grayscale8);
  qint64 sum = 0;
  for (int y = 0; y < kCompareHeight; ++y) {
    const uchar* rowA = greyA.constScanLine(y);
    const uchar* rowB = greyB.constScanLine(y);
    for (int x = 0; x < kCompareWidth; ++x) sum += std::abs(int(rowA[x]) - int(rowB[x]));
  }
  return float(sum) / float(kCompareWidth * kCompareHeight);
}

bool SceneChangeWatcher::meanColourDiffers(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.format() != QImage::Format_RGB888 || b.format() != a.format())
    return true;
  const int bytes = a.width() * 3;
  qint64 sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    const uchar* rowA = a.constScanLine(y);
    const uchar* rowB = b.constScanLine(y);
    for (int x = 0; x < bytes; ++x) sum += std::abs(int(rowA[x]) - int(rowB[x]));
  }
  return double(sum) / (double(bytes) * a.height()) > kFallbackMeanDifference;
}

void SceneChangeWatcher::start(const QImage& frame, qint64 nowMs) {
  stableCount_ = 0;
  remaining_ = 0;
  reference_ = comparisonCopy(frame);
  enter(Idle, nowMs);
}

void SceneChangeWatcher::stop() {
  state_ = Idle;
  reference_ = QImage();
  stableCount_ = 0;
  remaining_ = 0;
}

void SceneChangeWatcher::enter(State state, qint64 nowMs) {
  state_ = state;
  stateSinceMs_ = nowMs;
}

SceneChangeWatcher::Outcome SceneChangeWatcher::watch(const QImage& frame, qint64 nowMs,
                                                      bool* changed) {
  if (changed != nullptr) *changed = false;
  if (reference_.isNull()) {
    reference_ = comparisonCopy(frame);
    return Outcome::ReferenceTaken;
  }
  const QImage copy = comparisonCopy(frame);
  const bool differs = differs_(copy, reference_);
  if (changed != nullptr) *changed = differs;
  switch (state_) {
    case Idle:
      if (!differs) return Outcome::Nothing;
      stableCount_ = 0;
      reference_ = copy;
      enter(Changing, nowMs);
      return Outcome::ChangeSeen;
    case Changing:
      // While the scene moves the reference follows it, so stillness means "like the last
      // moving frame".
      if (differs) {
        stableCount_ = 0;
        reference_ = copy;
        return Outcome::Nothing;
      }
      if (++stableCount_ < stableWatches_) return Outcome::Nothing;
      remaining_ = countdownLength_;
      enter(CountingDown, nowMs);
      return Outcome::Settled;
    case CountingDown:
      return Outcome::Nothing;  // movement neither cancels nor restarts the countdown
    case Cooldown:
      if (nowMs - stateSinceMs_ < kCooldownMs) return Outcome::Nothing;
      reference_ = copy;
      enter(Idle, nowMs);
      return Outcome::CooldownOver;
  }
  return Outcome::Nothing;
}

void SceneChangeWatcher::triggered(qint64 nowMs) { enter(Cooldown, nowMs); }
