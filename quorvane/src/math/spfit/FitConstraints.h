#pragma once

#include <QLineF>
#include <QPointF>
#include <list>

#include "math/spfit/FittableSpline.h"
#include "math/spfit/LinearConstraint.h"

namespace spfit {

// Curve points pinned during a fit, expressed against the control points as they are when
// each constraint is added.
class FitConstraints {
 public:
  explicit FitConstraints(const FittableSpline& spline) : m_spline(&spline) {}

  // The curve point at t is `point`.
  void constrainSplinePoint(double t, const QPointF& point);
  // The curve point at t lies on the infinite line; a line of two equal points pins the point.
  void constrainSplinePoint(double t, const QLineF& line);

  const std::list<LinearConstraint>& constraints() const { return m_constraints; }

 private:
  const FittableSpline* m_spline;
  std::list<LinearConstraint> m_constraints;
};

}  // namespace spfit
