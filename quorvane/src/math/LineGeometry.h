#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>

// Moves the line's ends to where its infinite extension enters and leaves the rectangle,
// keeping its direction. False, with the line unchanged, when it misses the rectangle or only
// touches it at one point.
bool stretchLineToRect(QLineF& line, const QRectF& rect);

// Positive when a and b lie on the same side of the line, negative on opposite sides, 0 when
// either lies on it.
double sideProduct(const QLineF& line, const QPointF& a, const QPointF& b);
