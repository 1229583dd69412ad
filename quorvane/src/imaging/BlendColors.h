#pragma once

#include <QColor>

namespace imageproc {

// from + (to - from) * t per channel, alpha included, with t clamped to 0 .. 1 (NaN as 0).
QColor blendColors(const QColor& from, const QColor& to, double t);

}  // namespace imageproc
