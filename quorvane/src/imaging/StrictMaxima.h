#pragma once

#include <QRect>
#include <cstdint>

#include "imaging/BinaryImage.h"

namespace imageproc {

// The plateaus of a grid of values (row by row, gridWidth x gridHeight) that are strict local
// maxima within `radius` cells: a cell of `area` (grid coordinates) is a candidate when it is
// at least lowerBound and equals the maximum of its (2 radius + 1)-square window (clipped to
// the grid). The cells around the candidates are then raised by one in `values` itself; a
// plateau survives only when none of its cells changes its status, that is when everything
// around it is strictly lower. The result has area's size.
BinaryImage strictMaximaPlateaus(uint32_t* values, int gridWidth, int gridHeight, const QRect& area,
                                 int radius, uint32_t lowerBound);

}  // namespace imageproc
