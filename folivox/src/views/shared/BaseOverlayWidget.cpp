/*
 * Paints in two layers with one painter: the derived overlay's paintOverlay first, then the
 * countdown on top. Binding a preview connects its transform changes to update, and mapImageRect
 * reads the transform at the time of the call, so an overlay can keep image coordinates and
 * convert them while painting.
 */
#include "views/shared/BaseOverlayWidget.h"

#include <QPainter>

#include "views/ThemeManager.h"
#include "views/shared/SharedPreviewWidget.h"

BaseOverlayWidget::BaseOverlayWidget(QWidget* parent) : QWidget(parent) {
  // The main window makes the overlay transparent for the mouse when it lays it over the
  // preview; on its own an overlay takes its events.
  setAttribute(Qt::WA_TransparentForMouseEvents, false);
  setAttribute(Qt::WA_TranslucentBackground);
}

void BaseOverlayWidget::setPreviewWidget(SharedPreviewWidget* preview) {
  if (preview == previewWidget_) return;
  // Drops both connections to the old preview; otherwise its later destruction would null the
  // pointer to the new one.
  if (previewWidget_ != nullptr) disconnect(previewWidget_, nullptr, this, nullptr);
  previewWidget_ = preview;
  if (preview != nullptr) {
    connect(preview, &SharedPreviewWidget::transformChanged, this,
            qOverload<>(&BaseOverlayWidget::update));
    connect(preview, &QObject::destroyed, this, [this] { previewWidget_ = nullptr; });
  }
  update();
}

QRectF BaseOverlayWidget::mapImageRect(const QRectF& rect) const {
  if (previewWidget_ == nullptr) return rect;
  return previewWidget_->viewTransform().mapRect(rect);
}

void BaseOverlayWidget::showCountdown(int seconds) {
  // Negative values become 0, for which paintCountdown draws nothing.
  countdown_ = std::max(0, seconds);
  update();
}

void BaseOverlayWidget::paintOverlay(QPainter&) {}

void BaseOverlayWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintOverlay(painter);
  // A clip or transform that an override leaves set on the painter would also apply to the number.
  paintCountdown(painter);
}

void BaseOverlayWidget::paintCountdown(QPainter& painter) {
  if (countdown_ <= 0) return;
  QFont font = painter.font();
  // A quarter of the height but at least 24: height 400 gives 100, height 80 gives 24.
  font.setPixelSize(std::max(24, height() / 4));
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(ThemeManager::primaryColor());
  painter.drawText(rect(), Qt::AlignCenter, QString::number(countdown_));
}
