#pragma once

#include <QPoint>
#include <array>

namespace dewarping {

// The eight neighbour steps, nearest in angle to the direction (dx, dy) first. The first five
// of the way across to a near-upright bound are the three steps towards it and both steps
// along it, whichever way the bound leans by a hair: a walk restricted to the steps that
// strictly approach the bound could not climb steeper than 45 degrees, and which of the two
// steps along it it got hung on the sign of the bound's tilt.
std::array<QPoint, 8> neighbourStepsNearestFirst(double dx, double dy);

}  // namespace dewarping
