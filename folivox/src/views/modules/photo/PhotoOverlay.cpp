#include "views/modules/photo/PhotoOverlay.h"

#include <QPainter>

#include "views/ThemeManager.h"

void PhotoOverlay::setGuideLinesVisible(bool visible) {
  if (visible == guideLines_) return;
  guideLines_ = visible;
  update();
}

void PhotoOverlay::paintEvent(QPaintEvent* event) {
  if (guideLines_) {
    // Rule-of-thirds lines to help square the page under the camera.
    QPainter painter(this);
    QColor colour = ThemeManager::primaryColor();
    colour.setAlpha(140);
    painter.setPen(QPen(colour, 1, Qt::DashLine));
    for (int i = 1; i < 3; ++i) {
      painter.drawLine(width() * i / 3, 0, width() * i / 3, height());
      painter.drawLine(0, height() * i / 3, width(), height() * i / 3);
    }
  }
  BaseOverlayWidget::paintEvent(event);
}
