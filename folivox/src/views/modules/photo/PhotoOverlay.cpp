/*
 * Paints from two pieces of state, the guide-line flag held here and the countdown read through
 * countdown(). Changing the flag schedules a repaint, and setting it to its present value does
 * nothing.
 */
#include "views/modules/photo/PhotoOverlay.h"

#include <QPainter>

#include "views/shared/CountdownNumber.h"

PhotoOverlay::PhotoOverlay(QWidget* parent) : BaseOverlayWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
}

void PhotoOverlay::setGuideLinesVisible(bool visible) {
  if (visible == guideLines_) return;
  guideLines_ = visible;
  update();
}

void PhotoOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (guideLines_) paintGuideLines(painter);
  // After the lines, so the number covers them.
  if (countdown() > 0) paintCountdownNumber(painter, rect(), countdown(), true);
}

void PhotoOverlay::paintGuideLines(QPainter& painter) {
  const int w = width();
  const int h = height();
  painter.setPen(QPen(QColor(255, 255, 255, 100), 1, Qt::DashLine));
  // Multiplying before dividing limits the rounding loss: at a width of 200 the lines stand at 66
  // and 133, whereas doubling the first would give 132.
  painter.drawLine(w / 3, 0, w / 3, h);
  painter.drawLine(2 * w / 3, 0, 2 * w / 3, h);
  painter.drawLine(0, h / 3, w, h / 3);
  painter.drawLine(0, 2 * h / 3, w, 2 * h / 3);
  painter.setPen(QPen(QColor(255, 255, 255, 150), 1, Qt::SolidLine));
  painter.drawLine(w / 2 - 20, h / 2, w / 2 + 20, h / 2);
  painter.drawLine(w / 2, h / 2 - 20, w / 2, h / 2 + 20);
}
