// The look every scanning sweep shares: a glowing band with a bright line in its middle that
// moves with ScanSweepClock's phase.
#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QRect>

class QPainter;

namespace ScanSweepBand {

// The band's vertical gradient from `top` to `bottom`.
QLinearGradient gradient(qreal top, qreal bottom);
// The pen colour of the sweep line.
QColor lineColor();
// Where the line stands in `area` at `phase`, and the band's half height (at least
// `minHalfHeight`, else a fifth of the area).
int lineY(const QRect& area, double phase);
int halfHeight(const QRect& area, int minHalfHeight);
// Dims `area` and draws the band and its line over it at the clock's current phase, clipped to
// the area; the painter's state is kept.
void paintOver(QPainter& painter, const QRect& area, int minHalfHeight);

}  // namespace ScanSweepBand
