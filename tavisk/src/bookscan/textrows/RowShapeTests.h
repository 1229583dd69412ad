#pragma once

// The tests with which the residual corrections compare a row under a candidate geometry with
// the same row under its reference: whether its bend got worse anywhere along the row, whether it
// clearly improved, and whether it stayed consistent in bend and level. Widths are the caller's
// page width; every figure is in pixels.

#include <array>

#include "bookscan/textrows/TextRows.h"

namespace quendal::bookscan {

// The row's bend (cubic less straight line) as an RMS over its first quarter, middle half and
// last quarter of x; a part without samples reports the bend at the row's nearest end sample.
std::array<double, 3> rowThirdsCurveRms(const TextRow& row, double width);

// No part bends more than tolerance beyond the reference's, and the whole row not more than
// 0.2 px beyond it.
bool rowShapeNotWorse(const TextRow& reference, const TextRow& candidate, double width,
                      double tolerance);

// Level or curve of a reference of at least 1 px cut by at least 15 %.
bool rowClearlyImproved(const TextRow& reference, const TextRow& candidate, double width);

// Shape not worse by 0.3 px in any part, level not worse by 0.2 px.
bool rowStaysConsistent(const TextRow& reference, const TextRow& candidate, double width);

}  // namespace quendal::bookscan
