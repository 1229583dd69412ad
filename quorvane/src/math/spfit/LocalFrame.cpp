/*
 * Scales a direction longer than 0.001 to a unit tangent and turns it a quarter for the normal:
 * (1, 0) gives (0, -1), or (0, 1) when normalOnRight is false.
 */
#include "math/spfit/LocalFrame.h"

#include <cmath>

namespace spfit {

LocalFrame::LocalFrame(const QPointF& frameOrigin, const QPointF& direction, bool normalOnRight)
    : origin(frameOrigin) {
  const double length2 = QPointF::dotProduct(direction, direction);
  if (length2 > 1e-6) {
    tangent = direction / std::sqrt(length2);
    normal =
        normalOnRight ? QPointF(tangent.y(), -tangent.x()) : QPointF(-tangent.y(), tangent.x());
  }
}

}  // namespace spfit
