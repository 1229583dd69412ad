// The cover shown while the application starts: fades in, then hands over to the main window
// (which fades in) and fades itself out. Its words are drawn over the cover in the current
// language.
#pragma once

#include <QPixmap>
#include <QPointer>

#include "views/shared/FramelessPanel.h"

class QPropertyAnimation;

class SplashScreen : public FramelessPanel {
  Q_OBJECT
  Q_PROPERTY(double opacity READ opacity WRITE setOpacity)

 public:
  // Sizes itself from the cover within the primary screen's work area, centres, shows itself
  // and fades in. Closing deletes it.
  explicit SplashScreen(QWidget* parent = nullptr);

  // Shows `mainWindow` (may be null) maximised and fading in, then fades out and closes.
  void finish(QWidget* mainWindow);

  double opacity() const { return windowOpacity(); }
  void setOpacity(double opacity) { setWindowOpacity(opacity); }

  // The window size for a cover of `base` size within `available`: shrunk to fit, aspect kept.
  static QSize fittedSize(const QSize& base, const QSize& available);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QPixmap cover_;
  QPointer<QPropertyAnimation> fadeIn_;
  QPointer<QPropertyAnimation> fadeOut_;
};
