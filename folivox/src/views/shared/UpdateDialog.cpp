/*
 * Shows the state of an update and turns the user's clicks into signals; the update itself is run
 * by whoever receives them. The receiver reports back through the show methods, where idle states
 * go through showResting() and work of unknown length through showBusyBar(). The flag
 * updateStarted_ gives the primary button its meaning: a click while it is clear sets it and emits
 * updateAccepted(), a click while it is set emits cancelRequested(), and showResting() clears it
 * again.
 */
#include "views/shared/UpdateDialog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr qint64 kMebibyte = 1048576;
constexpr qint64 kSizeDetailsFrom = 10 * kMebibyte;

// Made without a parent; adding the label to the content widget's layout gives it one, which then
// owns it.
QLabel* fieldLabel() {
  auto* label = new QLabel;
  label->setObjectName(QStringLiteral("modalFieldLabel"));
  return label;
}

QString megabytes(qint64 bytes) {
  // One decimal: 1572864 bytes become "1.5".
  return QString::number(static_cast<double>(bytes) / kMebibyte, 'f', 1);
}

}  // namespace

UpdateDialog::UpdateDialog(QWidget* parent)
    : ModalPanel(parent),
      versionLabel_(fieldLabel()),
      newVersionLabel_(fieldLabel()),
      statusLabel_(fieldLabel()),
      progressBar_(new QProgressBar) {
  setTitle(tr("软件更新"));
  setFixedSize(420, 220);
  auto* layout = new QVBoxLayout(contentWidget());
  layout->setContentsMargins(24, 16, 24, 0);
  layout->setSpacing(8);
  versionLabel_->setText(versionLine());
  layout->addWidget(versionLabel_);
  newVersionLabel_->hide();
  layout->addWidget(newVersionLabel_);
  layout->addSpacing(4);
  statusLabel_->setText(tr("正在检查更新..."));
  layout->addWidget(statusLabel_);
  progressBar_->setRange(0, 100);
  progressBar_->setFixedHeight(6);
  progressBar_->setTextVisible(false);
  progressBar_->hide();
  layout->addWidget(progressBar_);
  layout->addStretch(1);

  secondaryButton_ = addFooterButton(tr("稍后"), false);
  addFooterStretch();
  primaryButton_ = addFooterButton(tr("立即更新"), true);
  primaryButton_->setEnabled(false);
  connect(secondaryButton_, &QPushButton::clicked, this, [this] { onCloseButtonClicked(); });
  connect(primaryButton_, &QPushButton::clicked, this, &UpdateDialog::onPrimaryClicked);
  // The first status was put on the label directly, so it is logged here by hand.
  logUiStatus(statusLabel_->text());
}

QString UpdateDialog::versionLine() const {
  return tr("当前版本: v%1").arg(QCoreApplication::applicationVersion());
}

void UpdateDialog::logUiStatus(const QString& text) {
  // Progress reports often repeat a text; logging just the changes keeps them from flooding the
  // log.
  if (text == lastLoggedStatus_) return;
  lastLoggedStatus_ = text;
  qInfo() << "[UpdateDialog]" << text;
}

void UpdateDialog::setStatus(const QString& text) {
  statusLabel_->setText(text);
  logUiStatus(text);
}

void UpdateDialog::showBusyBar() {
  progressBar_->show();
  // Passing through a 0 to 1 range at value 0 drops an earlier percentage; the final 0 to 0 range
  // is Qt's form for a busy bar without a known end.
  progressBar_->setRange(0, 1);
  progressBar_->setValue(0);
  progressBar_->setRange(0, 0);
}

void UpdateDialog::showResting(const QString& status, bool primaryEnabled) {
  setStatus(status);
  progressBar_->hide();
  primaryButton_->setText(tr("立即更新"));
  primaryButton_->setEnabled(primaryEnabled);
  secondaryButton_->setEnabled(true);
  updateStarted_ = false;
}

void UpdateDialog::onPrimaryClicked() {
  if (updateStarted_) {
    emit cancelRequested();
    return;
  }
  // The flag and the buttons change before the signal goes out, so a slot that answers at once,
  // say through showCancelled(), has the last word on them.
  updateStarted_ = true;
  primaryButton_->setText(tr("取消更新"));
  secondaryButton_->setEnabled(false);
  emit updateAccepted();
}

void UpdateDialog::showChecking() {
  newVersionLabel_->hide();
  versionLabel_->setText(versionLine());
  showResting(tr("正在检查更新..."), false);
}

void UpdateDialog::showUpdateAvailable(const QString& version) {
  newVersionLabel_->setText(tr("发现新版本: v%1").arg(version));
  newVersionLabel_->show();
  showResting(tr("可以更新到新版本"), true);
}

void UpdateDialog::showDownloadProgress(qint64 received, qint64 total, bool showSizeDetails) {
  progressBar_->show();
  // Without a known total there is no percentage, and the division below would fail on 0.
  if (total < 1) {
    showBusyBar();
    setStatus(tr("正在下载..."));
    return;
  }
  progressBar_->setRange(0, 100);
  // Multiplying first keeps the integer division from dropping to 0: 5242880 of 20971520 gives 25,
  // shown with size details as "5.0 / 20.0 MB (25%)".
  const qint64 percent = received * 100 / total;
  progressBar_->setValue(static_cast<int>(std::clamp<qint64>(percent, 0, 100)));
  if (showSizeDetails && total >= kSizeDetailsFrom) {
    setStatus(received > 0 ? QStringLiteral("%1 / %2 MB (%3%)")
                                 .arg(megabytes(received), megabytes(total))
                                 .arg(percent)
                           : tr("正在下载... (%1 MB)").arg(megabytes(total)));
  } else {
    setStatus(received <= 0 ? tr("正在下载...") : tr("正在下载... %1%").arg(percent));
  }
}

void UpdateDialog::showUpdating(const QString& stage) {
  setStatus(stage == QLatin1String("launching") ? tr("正在应用更新...") : tr("正在准备更新..."));
  showBusyBar();
  primaryButton_->setText(tr("更新中..."));
  // From here the user can neither cancel nor postpone until a resting view is shown.
  primaryButton_->setEnabled(false);
  secondaryButton_->setEnabled(false);
}

void UpdateDialog::showBusy(const QString& text) {
  setStatus(text);
  showBusyBar();
}

// Clears the started flag too, so the next click emits updateAccepted() again.
void UpdateDialog::showReady() { showResting(tr("更新已就绪，请重启应用"), true); }

void UpdateDialog::showCancelled() { showResting(tr("已取消更新"), true); }

void UpdateDialog::showError(const QString& text) {
  setStatus(text);
  progressBar_->hide();
}

void UpdateDialog::showCentered() {
  // Qt applies a changed modality when the window is shown, so this precedes show().
  setWindowModality(Qt::ApplicationModal);
  QPoint centre;
  if (QWidget* owner = parentWidget()) {
    centre = owner->mapToGlobal(owner->rect().center());
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    centre = screen->availableGeometry().center();
  }
  move(centre - QPoint(width() / 2, height() / 2));
  show();
  raise();
  activateWindow();
}

void UpdateDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    setTitle(tr("软件更新"));
    secondaryButton_->setText(tr("稍后"));
    versionLabel_->setText(versionLine());
    // During an update this button carries another caption, which "update now" must not replace.
    if (!updateStarted_) primaryButton_->setText(tr("立即更新"));
  }
  ModalPanel::changeEvent(event);
}
