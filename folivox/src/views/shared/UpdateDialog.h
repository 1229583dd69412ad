// The small modal panel through which the user sees and drives an update: running version,
// version found, a status line, a progress bar, "update now" (cancel while running) and
// "later". It shows what its owner tells it and reports the user's two decisions.
#pragma once

#include "views/shared/ModalPanel.h"

class QLabel;
class QProgressBar;
class QPushButton;

class UpdateDialog : public ModalPanel {
  Q_OBJECT

 public:
  explicit UpdateDialog(QWidget* parent = nullptr);

  void showChecking();
  void showUpdateAvailable(const QString& version);
  void showDownloadProgress(qint64 received, qint64 total, bool showSizeDetails);
  void showUpdating(const QString& stage);
  void showBusy(const QString& text);
  void showReady();
  void showCancelled();
  void showError(const QString& text);
  void showCentered();

 signals:
  void updateAccepted();
  void cancelRequested();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void onPrimaryClicked();
  void setStatus(const QString& text);
  void logUiStatus(const QString& text);
  void showBusyBar();
  // The view at rest: no bar, "update now" enabled or not, "later" enabled, nothing started.
  void showResting(const QString& status, bool primaryEnabled);
  QString versionLine() const;

  QLabel* versionLabel_;
  QLabel* newVersionLabel_;
  QLabel* statusLabel_;
  QProgressBar* progressBar_;
  QPushButton* primaryButton_;
  QPushButton* secondaryButton_;
  bool updateStarted_ = false;
  QString lastLoggedStatus_;
};
