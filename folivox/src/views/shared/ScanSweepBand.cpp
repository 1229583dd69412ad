/*
 * Computes the sweep's geometry and colours as small functions, which paintOver combines with the
 * shared clock's phase to dim an area and draw the moving band.
 */
#include "views/shared/ScanSweepBand.h"

#include <QPainter>
#include <algorithm>

#include "views/shared/ScanSweepClock.h"

namespace ScanSweepBand {

QLinearGradient gradient(qreal top, qreal bottom) {
  QLinearGradient band(QPointF(0, top), QPointF(0, bottom));
  band.setColorAt(0.0, Qt::transparent);
  band.setColorAt(0.4, QColor(0, 200, 255, 55));
  band.setColorAt(0.5, QColor(60, 230, 255, 170));
  band.setColorAt(0.6, QColor(0, 200, 255, 55));
  band.setColorAt(1.0, Qt::transparent);
  return band;
}

QColor lineColor() { return QColor(120, 245, 255, 230); }

// For an area with top 0 and height 200, phase 0.25 gives position 0.5 and so y = 100.
int lineY(const QRect& area, double phase) {
  return area.top() + int(area.height() * ScanSweepClock::sweepPosition(phase));
}

int halfHeight(const QRect& area, int minHalfHeight) {
  return std::max(area.height() / 5, minHalfHeight);
}

void paintOver(QPainter& painter, const QRect& area, int minHalfHeight) {
  painter.save();
  // This replaces the caller's clip; the restore at the end brings it back.
  painter.setClipRect(area, Qt::ReplaceClip);
  painter.fillRect(area, QColor(0, 0, 0, 70));
  const int y = lineY(area, ScanSweepClock::instance()->phase());
  const int half = halfHeight(area, minHalfHeight);
  // The band reaches equally far above and below y, so the gradient's brightest stop falls on the
  // line.
  const QRect band(area.left(), y - half, area.width(), 2 * half);
  painter.fillRect(band, gradient(band.top(), band.bottom()));
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(lineColor(), 2, Qt::SolidLine));
  painter.drawLine(QPoint(area.left(), y), QPoint(area.right(), y));
  painter.restore();
}

}  // namespace ScanSweepBand
