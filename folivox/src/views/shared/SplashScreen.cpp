/*
 * Runs the start-up window from first fade to its own deletion. The constructor fixes size and
 * position, shows the window and starts the fade in; finish() later brings up the main window and
 * swaps the fade in for the fade out, whose end closes the window. Both fades drive the same
 * window opacity, so only one may run at a time. Painting is independent of them and scales the
 * cover and its words together.
 */
#include "views/shared/SplashScreen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScreen>

#include "views/ThemeManager.h"

namespace {

const QSize kFallbackSize(520, 300);
const QRect kFallbackArea(0, 0, 1280, 720);
constexpr int kScreenMargin = 8;
constexpr int kFadeInMs = 400;
constexpr int kFadeOutMs = 350;
constexpr int kMainWindowFadeMs = 450;
constexpr qreal kCornerRadius = 8;
constexpr qreal kCoverPlanWidth = 752;

// Returns the animation unstarted and owned by its target, so it dies with the window it fades.
QPropertyAnimation* opacityAnimation(QObject* target, const QByteArray& property, int durationMs,
                                     QEasingCurve::Type curve, double from, double to) {
  auto* animation = new QPropertyAnimation(target, property, target);
  animation->setDuration(durationMs);
  animation->setStartValue(from);
  animation->setEndValue(to);
  animation->setEasingCurve(curve);
  return animation;
}

}  // namespace

// For example, a 2000x1000 base in 1264x704 becomes 1264x632, while a base that already fits is
// never enlarged.
QSize SplashScreen::fittedSize(const QSize& base, const QSize& available) {
  if (base.width() <= available.width() && base.height() <= available.height()) return base;
  return base.scaled(available, Qt::KeepAspectRatio);
}

SplashScreen::SplashScreen(QWidget* parent)
    : FramelessPanel(parent, Qt::SplashScreen | Qt::WindowStaysOnTopHint),
      cover_(QStringLiteral(":/images/cover.jpg")) {
  setObjectName(QStringLiteral("splashScreen"));
  setAttribute(Qt::WA_TranslucentBackground);
  // Closing frees the object, so it has to be created with new.
  setAttribute(Qt::WA_DeleteOnClose);

  const QSize base = cover_.isNull() ? kFallbackSize : cover_.size();
  QRect area = kFallbackArea;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry().adjusted(kScreenMargin, kScreenMargin, -kScreenMargin,
                                                -kScreenMargin);
  }
  const QSize size = fittedSize(base, area.size());
  setFixedSize(size);
  move(area.x() + (area.width() - size.width()) / 2,
       area.y() + (area.height() - size.height()) / 2);

  // Being transparent before show() keeps the window from flashing at full opacity ahead of the
  // fade.
  setWindowOpacity(0.0);
  show();
  fadeIn_ = opacityAnimation(this, "opacity", kFadeInMs, QEasingCurve::OutCubic, 0.0, 1.0);
  // This animation deletes itself when it ends, which nulls the QPointer; finish() relies on that
  // to tell whether it still exists.
  fadeIn_->start(QAbstractAnimation::DeleteWhenStopped);
  fadeOut_ = opacityAnimation(this, "opacity", kFadeOutMs, QEasingCurve::InCubic, 1.0, 0.0);
  connect(fadeOut_, &QPropertyAnimation::finished, this, &QWidget::close);
}

void SplashScreen::finish(QWidget* mainWindow) {
  if (mainWindow != nullptr) {
    mainWindow->setWindowOpacity(0.0);
    mainWindow->showMaximized();
    // The main window owns this fade, so it carries on after the splash is deleted.
    opacityAnimation(mainWindow, "windowOpacity", kMainWindowFadeMs, QEasingCurve::OutCubic, 0.0,
                     1.0)
        ->start(QAbstractAnimation::DeleteWhenStopped);
  }
  // Stopped first, or both animations would write the opacity. A fade out already running is left
  // alone.
  if (fadeIn_) fadeIn_->stop();
  if (fadeOut_ && fadeOut_->state() != QAbstractAnimation::Running) fadeOut_->start();
}

void SplashScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
  painter.setClipPath(clip);
  // Without a cover there is no plan to place the words on, so only the gradient is drawn.
  if (cover_.isNull()) {
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, ThemeManager::primaryColor());
    gradient.setColorAt(1, ThemeManager::primaryPressedColor());
    painter.fillRect(rect(), gradient);
    return;
  }
  // Cover the whole window at the screen's resolution; the excess of a differing aspect is cut.
  const qreal ratio = devicePixelRatioF();
  // Scaled in device pixels: at ratio 2 a 500x300 window asks for at least 1000x600, and setting
  // the ratio on the pixmap brings it back to 500x300 when drawn.
  QPixmap scaled =
      cover_.scaled(size() * ratio, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  scaled.setDevicePixelRatio(ratio);
  const QSizeF shown = QSizeF(scaled.size()) / ratio;
  // Zero or negative on each axis, so the overflow is cut equally from both sides.
  const QPointF origin((width() - shown.width()) / 2, (height() - shown.height()) / 2);
  painter.drawPixmap(origin, scaled);
  // The words sit on the cover's own plan (752 pixels wide), below its name.
  painter.translate(origin);
  // One factor for both axes keeps the letters in proportion. With the cover shown 376 wide it is
  // 0.5, putting (48, 300) at (24, 150) from the cover's corner.
  painter.scale(shown.width() / kCoverPlanWidth, shown.width() / kCoverPlanWidth);
  QFont font = painter.font();
  font.setPixelSize(24);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QPointF(48, 300), tr("文档摄像头套件"));
  font.setPixelSize(16);
  painter.setFont(font);
  painter.setPen(QColor(255, 255, 255, 170));
  painter.drawText(QPointF(48, 520), tr("正在启动…"));
}

void SplashScreen::changeEvent(QEvent* event) {
  // The words are translated during painting, so a repaint is enough.
  if (event->type() == QEvent::LanguageChange) update();
  FramelessPanel::changeEvent(event);
}
