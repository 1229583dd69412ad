/*
 * Draws a borderless cover window and hands over to the main window by animating window opacity.
 * The constructor places, shows and fades in the cover; finish() later fades the main window in
 * and the cover out, and the cover then closes and deletes itself. It must therefore be created
 * with new and not used after finish().
 */
#include "views/SplashScreen.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>

namespace {

constexpr int kFadeMs = 300;
constexpr int kMainWindowFadeMs = 450;

void fade(QWidget* widget, double from, double to, int durationMs, QEasingCurve curve,
          std::function<void()> finished = {}) {
  // The animation is a child of the widget and deletes itself when it stops, so nobody has to keep
  // the pointer.
  auto* animation = new QPropertyAnimation(widget, "windowOpacity", widget);
  animation->setDuration(durationMs);
  animation->setStartValue(from);
  animation->setEndValue(to);
  animation->setEasingCurve(curve);
  if (finished) QObject::connect(animation, &QPropertyAnimation::finished, widget, finished);
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace

SplashScreen::SplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      cover_(QStringLiteral(":/images/cover.jpg")) {
  setObjectName(QStringLiteral("splashScreen"));
  setAttribute(Qt::WA_DeleteOnClose);
  QSize size = cover_.isNull() ? QSize(640, 400) : cover_.size();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // With a work area of 1920 by 1040 the limit is 1536 by 832; a 2400 by 1600 cover then becomes
    // 1248 by 832.
    size = size.boundedTo(area.size() * 0.8);
    if (!cover_.isNull()) size = cover_.size().scaled(size, Qt::KeepAspectRatio);
    setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
  } else {
    resize(size);
  }
  // Set before show() so the cover does not flash at full opacity.
  setWindowOpacity(0.0);
  show();
  fade(this, 0.0, 1.0, kFadeMs, QEasingCurve::OutCubic);
}

void SplashScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (cover_.isNull()) {
    painter.fillRect(rect(), QColor(0x32, 0x6C, 0xF3));
  } else {
    painter.drawPixmap(rect(), cover_);
  }
}

void SplashScreen::finish(QWidget* mainWindow) {
  if (mainWindow != nullptr) {
    mainWindow->setWindowOpacity(0.0);
    mainWindow->showMaximized();
    fade(mainWindow, 0.0, 1.0, kMainWindowFadeMs, QEasingCurve::OutCubic);
  }
  fade(this, windowOpacity(), 0.0, kFadeMs, QEasingCurve::InCubic, [this] { close(); });
}
