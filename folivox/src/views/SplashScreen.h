// The frameless cover shown while the services start.
#pragma once

#include <QPixmap>
#include <QWidget>

class SplashScreen : public QWidget {
  Q_OBJECT

 public:
  // Sizes itself from the cover within the primary screen's work area, centres, shows itself
  // and fades in.
  explicit SplashScreen(QWidget* parent = nullptr);

  // Shows `mainWindow` (may be null) maximised and fading in, then fades out and closes.
  void finish(QWidget* mainWindow);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap cover_;
};
