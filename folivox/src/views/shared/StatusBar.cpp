/*
 * Lays out one row of labels and a progress bar, and turns the values passed to its slots into
 * display text. Messages share a single-shot timer that clears them, while the other fields stay
 * until set again. The image count is also kept as a number, because its text is translated and
 * must be rebuilt when the language changes.
 */
#include "views/shared/StatusBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QVariant>

StatusBar::StatusBar(QWidget* parent)
    : QWidget(parent),
      messageLabel_(new QLabel(this)),
      deviceLabel_(new QLabel(this)),
      imageCountLabel_(new QLabel(this)),
      resolutionLabel_(new QLabel(QStringLiteral("-"), this)),
      frameRateLabel_(new QLabel(QStringLiteral("-"), this)),
      progressBar_(new QProgressBar(this)) {
  setObjectName(QStringLiteral("statusBar"));
  messageLabel_->setObjectName(QStringLiteral("statusMessage"));
  deviceLabel_->setObjectName(QStringLiteral("statusDevice"));
  imageCountLabel_->setObjectName(QStringLiteral("statusImageCount"));
  resolutionLabel_->setObjectName(QStringLiteral("statusResolution"));
  frameRateLabel_->setObjectName(QStringLiteral("statusFrameRate"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 2, 8, 2);
  layout->setSpacing(16);
  // The stretch of 1 gives the message all spare width, keeping the other fields at the right.
  layout->addWidget(messageLabel_, 1);
  layout->addWidget(progressBar_);
  layout->addWidget(deviceLabel_);
  layout->addWidget(imageCountLabel_);
  layout->addWidget(resolutionLabel_);
  layout->addWidget(frameRateLabel_);
  progressBar_->setRange(0, 100);
  progressBar_->setTextVisible(false);
  progressBar_->setFixedWidth(120);
  // Hidden until the first setProgress() call, which shows it again.
  progressBar_->hide();
  deviceLabel_->setProperty("connected", false);
  messageTimer_.setSingleShot(true);
  connect(&messageTimer_, &QTimer::timeout, this, &StatusBar::clearMessage);
  showImageCount();
}

void StatusBar::showMessage(const QString& message, int timeoutMs) {
  messageLabel_->setText(message);
  // Stopping the timer matters here: one left from an earlier message would clear this one.
  if (timeoutMs <= 0) {
    messageTimer_.stop();
  } else {
    // Starting a running timer restarts it, so each new message gets its full time.
    messageTimer_.start(timeoutMs);
  }
}

void StatusBar::clearMessage() { messageLabel_->clear(); }

void StatusBar::setProgress(int percent) {
  // Clamped to the bar's range, so 150 shows as 100 and -5 as 0.
  progressBar_->setValue(qBound(0, percent, 100));
  progressBar_->show();
}

void StatusBar::hideProgress() { progressBar_->hide(); }

void StatusBar::setDeviceStatus(const QString& status, bool connected) {
  deviceLabel_->setText(status);
  deviceLabel_->setProperty("connected", connected);
  // Style sheet rules that select on a dynamic property are not re-evaluated when it changes;
  // unpolish and polish force that.
  deviceLabel_->style()->unpolish(deviceLabel_);
  deviceLabel_->style()->polish(deviceLabel_);
}

void StatusBar::setImageCount(int count) {
  imageCount_ = count;
  showImageCount();
}

void StatusBar::showImageCount() { imageCountLabel_->setText(tr("图像: %1").arg(imageCount_)); }

void StatusBar::setResolution(int width, int height) {
  // A size with either side at zero or below counts as unknown and shows a dash.
  resolutionLabel_->setText(width <= 0 || height <= 0
                                ? QStringLiteral("-")
                                : QStringLiteral("%1×%2").arg(width).arg(height));
}

void StatusBar::setFrameRate(double framesPerSecond) {
  // One decimal is always kept, so 29.97 reads "30.0 fps".
  frameRateLabel_->setText(framesPerSecond <= 0
                               ? QStringLiteral("-")
                               : QStringLiteral("%1 fps").arg(framesPerSecond, 0, 'f', 1));
}

void StatusBar::changeEvent(QEvent* event) {
  // The message and device texts arrive ready-made from the caller, so only the count is rebuilt
  // here.
  if (event->type() == QEvent::LanguageChange) showImageCount();
  QWidget::changeEvent(event);
}
