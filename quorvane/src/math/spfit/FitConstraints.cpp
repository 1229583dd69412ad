/*
 * Turns demands on a curve point into linear equations in the control-point displacements, relying
 * on the point being a weighted sum of control points. Pinning to a point takes two equations, one
 * per axis, while pinning to a line takes one.
 */
#include "math/spfit/FitConstraints.h"

#include <vector>

namespace spfit {

void FitConstraints::constrainSplinePoint(double t, const QPointF& point) {
  std::vector<ControlPointWeight> weights;
  m_spline->controlPointWeightsAt(t, weights);
  const size_t numVars = size_t(2 * m_spline->numControlPoints());
  for (int axis = 0; axis < 2; ++axis) {
    LinearConstraint constraint(numVars);
    // Starts at minus the target and gains the current curve point in the loop, so the weighted
    // displacements must make up the difference.
    constraint.constant = -(axis == 0 ? point.x() : point.y());
    for (const ControlPointWeight& cw : weights) {
      const QPointF pos = m_spline->controlPointPosition(cw.index);
      constraint.coefficients[size_t(2 * cw.index + axis)] += cw.weight;
      constraint.constant += cw.weight * (axis == 0 ? pos.x() : pos.y());
    }
    m_constraints.push_back(std::move(constraint));
  }
}

void FitConstraints::constrainSplinePoint(double t, const QLineF& line) {
  // Equal ends would make dx and dy zero, and the equation below would read 0 = 0 and hold
  // nothing.
  if (line.p1() == line.p2()) {
    constrainSplinePoint(t, line.p1());
    return;
  }
  std::vector<ControlPointWeight> weights;
  m_spline->controlPointWeightsAt(t, weights);
  const double dx = line.x2() - line.x1();
  const double dy = line.y2() - line.y1();
  LinearConstraint constraint(size_t(2 * m_spline->numControlPoints()));
  // For the line from (0, 0) to (1, 0) only the y terms survive: the curve point's y must become 0
  // and its x stays free.
  constraint.constant = line.y1() * dx - line.x1() * dy;
  for (const ControlPointWeight& cw : weights) {
    const QPointF pos = m_spline->controlPointPosition(cw.index);
    constraint.coefficients[size_t(2 * cw.index)] += dy * cw.weight;
    constraint.coefficients[size_t(2 * cw.index + 1)] -= dx * cw.weight;
    constraint.constant += cw.weight * (pos.x() * dy - pos.y() * dx);
  }
  m_constraints.push_back(std::move(constraint));
}

}  // namespace spfit
