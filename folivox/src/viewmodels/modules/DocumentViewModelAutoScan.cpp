// Automatic scanning of DocumentViewModel: while it runs the live frame is compared with a
// small reference five times a second; when the page has changed and then stays still for
// about a second, the timed interval counts down over the preview and one ordinary scan is
// triggered, after which a short cool-down passes before the next page is watched for.
#include <QDebug>

#include "services/ImageProcessingService.h"
#include "viewmodels/modules/DocumentViewModel.h"

namespace {

// A turned page: at least 5000 of the 76800 pixels differ by more than 30 grey levels and
// fewer than 90 % stay alike.
const FrameChangeOptions kPageChange{0.9f, 5000, 30.0f};
// Diagnostic lines are written every 25th time only.
constexpr int kLogEvery = 25;

}  // namespace

void DocumentViewModel::startAutoScan() {
  if (autoScanRunning_) {
    qDebug() << "[AutoScan] Already running";
    return;
  }
  SharedCameraViewModel* camera = cameraViewModel();
  if (camera == nullptr) {
    qWarning() << "[AutoScan] Camera not initialized!";
    return;
  }
  autoScanRunning_ = true;
  autoWatch_.setCountdownLength(timedInterval_);
  autoWatch_.start(QImage(), previewDetection_.now());
  autoDetectTimer_->start(kAutoDetectIntervalMs);
  qDebug() << "[AutoScan] === Started === interval:" << timedInterval_ << "s, cameraVM:" << camera;
  emit autoScanStateChanged(true);
}

void DocumentViewModel::stopAutoScan() {
  if (!autoScanRunning_) return;
  autoScanRunning_ = false;
  autoDetectTimer_->stop();
  autoCaptureTimer_->stop();
  autoWatch_.stop();
  emit countdownTick(0);  // clears the overlay
  qInfo() << "[AutoScan] Stopped";
  emit autoScanStateChanged(false);
}

void DocumentViewModel::onAutoDetectTimer() {
  if (isStopping() || isBusy() || !autoScanRunning_) return;
  SharedCameraViewModel* camera = cameraViewModel();
  if (camera == nullptr) {
    qDebug() << "[AutoScan] No cameraVM!";
    return;
  }
  const QImage frame = camera->currentFrame();
  if (frame.isNull()) {
    qDebug() << "[AutoScan] Frame is null";
    return;
  }
  const bool hadReference = !autoWatch_.reference().isNull();
  bool changed = false;
  const SceneChangeWatcher::Outcome outcome =
      autoWatch_.watch(frame, previewDetection_.now(), &changed);
  if (hadReference) {
    static int watches = 0;
    if (++watches % kLogEvery == 0) {
      qDebug() << "[AutoScan] state:" << autoWatch_.state() << "hasChange:" << changed
               << "stableCount:" << autoWatch_.stableCount();
    }
  }
  switch (outcome) {
    case SceneChangeWatcher::Outcome::ReferenceTaken:
      qDebug() << "[AutoScan] Reference frame initialized, size:" << autoWatch_.reference().size()
               << "format:" << frame.format();
      break;
    case SceneChangeWatcher::Outcome::ChangeSeen:
      qDebug() << "[AutoScan] Change detected";
      break;
    case SceneChangeWatcher::Outcome::Settled:
      emit countdownTick(autoWatch_.remaining());
      autoCaptureTimer_->start();
      qDebug() << "[AutoScan] Stable, countdown:" << autoWatch_.remaining() << "seconds";
      break;
    case SceneChangeWatcher::Outcome::CooldownOver:
      qDebug() << "[AutoScan] Cooldown complete, back to idle";
      break;
    case SceneChangeWatcher::Outcome::Nothing:
      break;
  }
}

void DocumentViewModel::onAutoCaptureTimer() {
  // While a scan is pending the countdown pauses; the timer keeps running.
  if (isStopping() || isBusy()) return;
  if (!autoScanRunning_ || autoWatch_.state() != SceneChangeWatcher::CountingDown) {
    autoCaptureTimer_->stop();
    return;
  }
  const int remaining = autoWatch_.countDown();
  if (remaining > 0) {
    emit countdownTick(remaining);
    qDebug() << "[AutoScan] Countdown:" << remaining;
    return;
  }
  autoCaptureTimer_->stop();
  emit countdownTick(0);
  qDebug() << "[AutoScan] Triggering scan";
  performScan();  // no capture sound
  autoWatch_.triggered(previewDetection_.now());
}

bool DocumentViewModel::detectAutoFrameChange(const QImage& frame, const QImage& reference) const {
  if (frame.isNull() || reference.isNull()) return false;
  if (!processing_) return SceneChangeWatcher::meanGreyDiffers(frame, reference);
  const FrameChangeResult result = processing_->detectFrameChange(frame, reference, kPageChange);
  static int comparisons = 0;
  if (++comparisons % kLogEvery == 0) {
    qDebug() << "[AutoScan-TAVISK] hasChange:" << result.changed
             << "similarity:" << result.similarity << "changedPixels:" << result.changedPixels;
  }
  return result.changed;
}
