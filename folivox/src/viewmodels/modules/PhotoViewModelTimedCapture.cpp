// The countdown, continuous and automatic captures of PhotoViewModel. All three end in
// performCapture, so none of them captures while another capture is still pending.
#include <QDebug>
#include <algorithm>

#include "services/ImageProcessingService.h"
#include "viewmodels/modules/AutomaticCaptureRun.h"
#include "viewmodels/modules/PhotoViewModel.h"

namespace {

// A new sheet under the camera: at least 8000 of the 76800 pixels differ by more than 35 grey
// levels and fewer than 82 % stay alike.
const FrameChangeOptions kSceneChange{0.82f, 8000, 35.0f};

}  // namespace

void PhotoViewModel::setCountdownSeconds(int seconds) {
  seconds = std::clamp(seconds, 0, kMaxCountdownSeconds);
  if (seconds == countdownSeconds_) return;
  countdownSeconds_ = seconds;
  emit countdownSecondsChanged();
}

void PhotoViewModel::captureWithCountdown() {
  if (countdownSeconds_ <= 0) {
    performCapture();
    return;
  }
  countdownRemaining_ = countdownSeconds_;
  emit countdownTick(countdownRemaining_);
  countdownTimer_->start();
}

void PhotoViewModel::onCountdownTimer() {
  --countdownRemaining_;
  if (countdownRemaining_ > 0) {
    emit countdownTick(countdownRemaining_);
    return;
  }
  // The overlay clears its number on captureCompleted.
  countdownTimer_->stop();
  performCapture();
}

void PhotoViewModel::cancelCountdown() {
  if (!countdownTimer_->isActive()) return;
  countdownTimer_->stop();
  countdownRemaining_ = 0;
  emit countdownTick(0);
}

void PhotoViewModel::setCaptureInterval(int interval) {
  interval = interval <= kMinCaptureIntervalMs ? kMinCaptureIntervalMs
                                               : std::min(interval, kMaxCaptureIntervalMs);
  if (interval == captureInterval_) return;
  captureInterval_ = interval;
  continuousTimer_->setInterval(interval);  // a running timer restarts with it
  emit captureIntervalChanged();
}

void PhotoViewModel::startContinuousCapture() {
  if (continuousRunning_) return;
  continuousRunning_ = true;
  continuousTimer_->setInterval(captureInterval_);
  continuousTimer_->start();
  performCapture();
  emit continuousCaptureStateChanged(true);
}

void PhotoViewModel::onContinuousCaptureTimer() {
  // A tick that meets a pending capture is simply lost.
  if (continuousRunning_) performCapture();
}

void PhotoViewModel::stopContinuousCapture() {
  if (!continuousRunning_) return;
  continuousRunning_ = false;
  continuousTimer_->stop();
  emit continuousCaptureStateChanged(false);
}

void PhotoViewModel::setContinuousMode(bool enabled) {
  if (enabled == continuousMode_) return;
  continuousMode_ = enabled;
  if (!enabled) stopContinuousCapture();
  emit continuousModeChanged();
}

void PhotoViewModel::startAutoCapture(int interval) {
  if (autoCapture_->isRunning()) return;
  SharedCameraViewModel* camera = cameraViewModel();
  if (camera == nullptr) {
    setErrorMessage(tr("相机未初始化"));
    return;
  }
  autoCapture_->start(std::clamp(interval, kMinAutoIntervalSeconds, kMaxAutoIntervalSeconds),
                      camera->currentFrame());
}

void PhotoViewModel::stopAutoCapture() { autoCapture_->stop(); }

bool PhotoViewModel::isAutoCapturing() const { return autoCapture_->isRunning(); }

int PhotoViewModel::autoCaptureInterval() const { return autoCapture_->countdownLength(); }

int PhotoViewModel::autoCaptureState() const { return autoCapture_->state(); }

void PhotoViewModel::onAutoDetectTimer() { autoCapture_->watchOnce(); }

void PhotoViewModel::onAutoCaptureTimer() { autoCapture_->countOnce(); }

bool PhotoViewModel::isFrameChanged(const QImage& frame, const QImage& reference) const {
  if (frame.isNull() || reference.isNull()) return false;
  if (processing_) return processing_->detectFrameChange(frame, reference, kSceneChange).changed;
  return SceneChangeWatcher::meanGreyDiffers(frame, reference);
}
