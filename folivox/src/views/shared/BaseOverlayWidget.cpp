#include "views/shared/BaseOverlayWidget.h"

#include <QPainter>

#include "views/ThemeManager.h"

BaseOverlayWidget::BaseOverlayWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void BaseOverlayWidget::showCountdown(int seconds) {
  countdown_ = std::max(0, seconds);
  update();
}

void BaseOverlayWidget::paintEvent(QPaintEvent*) {
  if (countdown_ <= 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  font.setPixelSize(std::max(24, height() / 4));
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(ThemeManager::primaryColor());
  painter.drawText(rect(), Qt::AlignCenter, QString::number(countdown_));
}
