#pragma once

#include <QLineF>
#include <QRectF>
#include <QVector>

#include "page_split/PageLayout.h"

namespace page_split {

// Carrying stored cutters over to an image whose outline rectangle changed.

// The line from its crossing with the rectangle's top to its crossing with the bottom, both
// clamped to the rectangle's sides; the line itself for an invalid rectangle, a null or a
// horizontal line.
QLineF fitLineToRect(const QLineF& line, const QRectF& rect);
// Each line fitted, sorted left to right by their top points; neighbours that would cross
// inside the rectangle meet on its nearer edge instead.
QVector<QLineF> fitLinesToRect(const QVector<QLineF>& lines, const QRectF& rect);
// The layout unchanged when its outline already has the rectangle's bounds; otherwise its
// cutters fitted to the rectangle, without cuts that no longer cut anything.
PageLayout fitLayoutToRect(const PageLayout& layout, const QRectF& rect);

}  // namespace page_split
