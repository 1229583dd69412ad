/*
 * Orders the eight steps to a pixel's neighbours by how well each one follows a given direction.
 */
#include "dewarping/NeighbourSteps.h"

#include <algorithm>
#include <cmath>

namespace dewarping {

std::array<QPoint, 8> neighbourStepsNearestFirst(double dx, double dy) {
  // Clockwise from the upper left; equally near steps keep this order.
  std::array<QPoint, 8> steps{QPoint(-1, -1), QPoint(0, -1), QPoint(1, -1), QPoint(1, 0),
                              QPoint(1, 1),   QPoint(0, 1),  QPoint(-1, 1), QPoint(-1, 0)};
  const auto nearness = [dx, dy](const QPoint& step) {
    const double len = std::hypot(double(step.x()), double(step.y()));
    // Dividing by the step's length keeps diagonals from winning by being longer: for (1,0) the
    // step (1,0) scores 1 and (1,1) 0.71. A zero direction scores all steps 0.
    return step.x() / len * dx + step.y() / len * dy;
  };
  std::stable_sort(steps.begin(), steps.end(), [&nearness](const QPoint& a, const QPoint& b) {
    return nearness(a) > nearness(b);
  });
  return steps;
}

}  // namespace dewarping
