#include "viewmodels/modules/PhotoViewModel.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "services/CaptureProcessor.h"
#include "viewmodels/modules/PhotoSettingsViewModel.h"
#include "viewmodels/shared/MediaFiles.h"

PhotoViewModel::PhotoViewModel(QObject* parent) : ModuleViewModel(QStringLiteral("Photo"), parent) {
  countdown_.setParent(this);  // stopped with the view model's other timers
  countdown_.setInterval(1000);
  connect(&countdown_, &QTimer::timeout, this, &PhotoViewModel::onCountdownTick);
}

void PhotoViewModel::setCaptureProcessor(CaptureProcessor* processor) {
  processor_ = processor;
  if (processor_ != nullptr) processor_->setDetector(detector_);
}

void PhotoViewModel::setGuideLinesVisible(bool visible) {
  if (visible == guideLinesVisible_) return;
  guideLinesVisible_ = visible;
  emit guideLinesVisibleChanged();
}

void PhotoViewModel::shutdown() {
  continuousMode_ = false;
  autoCapture_ = false;
  ModuleViewModel::shutdown();
}

void PhotoViewModel::capture() {
  const QImage frame = startCapture();
  if (frame.isNull()) return;
  endScanProcessing();
  emit captureCompleted(frame);
}

void PhotoViewModel::captureWithCountdown() {
  if (isStopping() || countdown_.isActive()) return;
  secondsRemaining_ = kCountdownSeconds;
  emit countdownTick(secondsRemaining_);
  countdown_.start();
}

void PhotoViewModel::onCountdownTick() {
  --secondsRemaining_;
  if (secondsRemaining_ > 0) {
    emit countdownTick(secondsRemaining_);
    return;
  }
  countdown_.stop();
  capture();
}

void PhotoViewModel::cancelCountdown() {
  countdown_.stop();
  secondsRemaining_ = 0;
}

void PhotoViewModel::startContinuousCapture() {
  if (isStopping() || continuousMode_) return;
  continuousMode_ = true;
  emit continuousModeChanged();
}

void PhotoViewModel::stopContinuousCapture() {
  if (!continuousMode_) return;
  continuousMode_ = false;
  emit continuousModeChanged();
}

void PhotoViewModel::stopAutoCapture() { autoCapture_ = false; }

void PhotoViewModel::refreshSequenceNumber() {
  const QString folder = settings_ ? settings_->savePath() : savePath();
  static const QRegularExpression number(QStringLiteral("(\\d+)$"));
  int highest = 0;
  for (const QString& path : MediaFiles::listNewestFirst(folder)) {
    const QRegularExpressionMatch match = number.match(QFileInfo(path).completeBaseName());
    if (match.hasMatch()) highest = std::max(highest, match.captured(1).toInt());
  }
  nextSequenceNumber_ = highest + 1;
}
