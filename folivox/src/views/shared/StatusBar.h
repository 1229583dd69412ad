// A status line: message, device state, image count, resolution, frame rate and progress.
#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

class StatusBar : public QWidget {
  Q_OBJECT

 public:
  explicit StatusBar(QWidget* parent = nullptr);

 public slots:
  // A timeout of 0 or less keeps the message until it is replaced or cleared.
  void showMessage(const QString& message, int timeoutMs = 3000);
  void clearMessage();
  void setProgress(int percent);
  void hideProgress();
  void setDeviceStatus(const QString& status, bool connected);
  void setImageCount(int count);
  void setResolution(int width, int height);
  void setFrameRate(double framesPerSecond);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void showImageCount();

  QLabel* messageLabel_;
  QLabel* deviceLabel_;
  QLabel* imageCountLabel_;
  QLabel* resolutionLabel_;
  QLabel* frameRateLabel_;
  QProgressBar* progressBar_;
  QTimer messageTimer_;
  int imageCount_ = 0;
};
