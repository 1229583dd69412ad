/*
 * Dims the area first, then draws the optional shadow and last the white digits, so that each
 * layer lies over the one before.
 */
#include "views/shared/CountdownNumber.h"

#include <QFontMetrics>
#include <QPainter>

// The painter keeps the bold 120 px font and the white pen afterwards; a caller that draws on must
// set its own.
void paintCountdownNumber(QPainter& painter, const QRect& area, int number, bool shadow) {
  painter.fillRect(area, QColor(0, 0, 0, 100));
  QFont font = painter.font();
  font.setPixelSize(120);
  font.setWeight(QFont::Bold);
  painter.setFont(font);
  const QString text = QString::number(number);
  const QRect bounds = painter.fontMetrics().boundingRect(text);
  // The baseline sits so that the text's bounding box is centred, as integer halves.
  const int x = area.x() + (area.width() - bounds.width()) / 2;
  const int y = area.y() + (area.height() + bounds.height()) / 2;
  if (shadow) {
    painter.setPen(QColor(0, 0, 0, 100));
    painter.drawText(x + 3, y + 3, text);
  }
  painter.setPen(Qt::white);
  painter.drawText(x, y, text);
}
