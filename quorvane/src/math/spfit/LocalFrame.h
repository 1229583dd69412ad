#pragma once

#include <QPointF>

namespace spfit {

// An origin with a unit tangent and the normal on its right; a direction too short to have a
// length leaves both axes zero.
struct LocalFrame {
  LocalFrame(const QPointF& origin, const QPointF& direction, bool normalOnRight = true);

  QPointF origin;
  QPointF tangent;
  QPointF normal;
};

}  // namespace spfit
