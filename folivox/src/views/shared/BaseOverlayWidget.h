// Base of the widgets laid over the live preview; draws the countdown number.
#pragma once

#include <QWidget>

class BaseOverlayWidget : public QWidget {
  Q_OBJECT

 public:
  explicit BaseOverlayWidget(QWidget* parent = nullptr);

  int countdown() const { return countdown_; }

 public slots:
  void showCountdown(int seconds);
  void clearCountdown() { showCountdown(0); }

 signals:
  // An action asked for from the overlay, e.g. "captureNow".
  void overlayAction(const QString& action);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int countdown_ = 0;
};
