#include <gtest/gtest.h>

#include <QLineF>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "math/XSpline.h"
#include "math/spfit/DistanceQuadratic.h"
#include "math/spfit/FitConstraints.h"
#include "math/spfit/Fitter.h"
#include "math/spfit/PolylineModelShape.h"
#include "math/spfit/WeightRamp.h"

namespace {

using spfit::FittableSpline;

XSpline straightSpline(int points, double y, double tension = 1) {
  XSpline spline;
  for (int i = 0; i < points; ++i) {
    spline.appendControlPoint(QPointF(100.0 * i / (points - 1), y), tension);
  }
  return spline;
}

// The fitting loop both callers run.
void fitTo(XSpline& spline, const spfit::ModelShape& shape,
           const spfit::FitConstraints& constraints) {
  spfit::Fitter fitter(spline);
  fitter.setConstraints(constraints);
  fitter.setSamplingParams({0.2, 10});
  spfit::WeightRamp ramp(0.8);
  ramp.setTarget(0.1);
  ramp.setIterationsToTarget(19);
  for (int i = 0; i < 20; ++i) {
    fitter.addAttractionForces(shape, 0, 1);
    fitter.addInternalForce(spline.controlPointsAttraction());
    const spfit::FitResult result =
        fitter.optimize(ramp.internalForceWeight(fitter.internalForce(), fitter.externalForce()));
    if (result.improvementPercent() < 0.5) {
      break;
    }
    ramp.nextIteration();
  }
}

TEST(SplineFitting, ResultAndRamp) {
  EXPECT_EQ(spfit::FitResult(0, 0).improvementPercent(), 0.0);
  EXPECT_EQ(spfit::FitResult(-3, -1).forceBefore(), 0.0);
  EXPECT_NEAR(spfit::FitResult(10, 4).improvementPercent(), 60.0, 1e-9);

  spfit::WeightRamp ramp(0.8);
  ramp.setTarget(0.1);
  ramp.setIterationsToTarget(19);
  for (int i = 0; i < 19; ++i) {
    ramp.nextIteration();
  }
  EXPECT_NEAR(ramp.current(), 0.1, 1e-12);
  ramp.nextIteration();
  EXPECT_NEAR(ramp.current(), 0.1, 1e-12);
  EXPECT_EQ(ramp.internalForceWeight(1e-7, 5), 0.0);
  EXPECT_NEAR(ramp.internalForceWeight(2, 5), 0.25, 1e-12);
}

TEST(SplineFitting, Constraints) {
  // Interpolating, so that the curve's ends are the end control points.
  const XSpline spline = straightSpline(3, 0, -1);
  spfit::FitConstraints constraints(spline);
  constraints.constrainSplinePoint(0.0, QLineF(5, 5, 5, 5));
  EXPECT_EQ(constraints.constraints().size(), 2u);
  constraints.constrainSplinePoint(1.0, QLineF(100, -10, 100, 10));
  ASSERT_EQ(constraints.constraints().size(), 3u);
  // The end at (100, 0) already lies on the vertical line x = 100.
  EXPECT_NEAR(constraints.constraints().back().constant, 0.0, 1e-9);
  // x of the curve at 0 is 0: displaced by d it must become 5.
  EXPECT_NEAR(constraints.constraints().front().constant, -5.0, 1e-9);
}

TEST(SplineFitting, DistanceTermsOfAPolyline) {
  EXPECT_THROW(spfit::PolylineModelShape({QPointF(1, 1)}), std::invalid_argument);
  const spfit::PolylineModelShape shape({QPointF(0, 10), QPointF(50, 10), QPointF(100, 10)});
  // Ends: plain squared distance to the nearest point.
  const spfit::DistanceQuadratic head =
      shape.distanceTermAt(QPointF(20, 13), FittableSpline::SAMPLE_HEAD);
  EXPECT_NEAR(head.evaluate(QPointF(23, 14)), 9 + 16, 1e-9);
  // Inner samples on a straight target: only the normal offset counts.
  const spfit::DistanceQuadratic inner =
      shape.distanceTermAt(QPointF(20, 13), FittableSpline::SAMPLE_ORDINARY);
  EXPECT_NEAR(inner.evaluate(QPointF(23, 14)), 16, 1e-9);
  EXPECT_NEAR(inner.evaluate(QPointF(70, 10)), 0, 1e-9);
}

TEST(SplineFitting, FitFollowsTheTargetUnderConstraints) {
  XSpline spline = straightSpline(5, 0);
  std::vector<QPointF> target;
  for (int x = 0; x <= 100; x += 5) {
    target.emplace_back(x, 20 + 10 * std::sin(x / 100.0 * M_PI));
  }
  const spfit::PolylineModelShape shape(target);
  spfit::FitConstraints constraints(spline);
  constraints.constrainSplinePoint(0.0, QPointF(0, 20));
  constraints.constrainSplinePoint(1.0, QLineF(100, 0, 100, 50));
  fitTo(spline, shape, constraints);

  const QPointF head = spline.pointAt(0);
  EXPECT_NEAR(head.x(), 0, 1e-6);
  EXPECT_NEAR(head.y(), 20, 1e-6);
  EXPECT_NEAR(spline.pointAt(1).x(), 100, 1e-6);
  for (const double t : {0.25, 0.5, 0.75}) {
    const QPointF p = spline.pointAt(t);
    EXPECT_NEAR(p.y(), 20 + 10 * std::sin(p.x() / 100.0 * M_PI), 1.5) << t;
  }
}

TEST(SplineFitting, FailedStepAndUndoMoveNothing) {
  XSpline spline = straightSpline(3, 0);
  const XSpline original = spline;
  const spfit::PolylineModelShape shape({QPointF(0, 10), QPointF(100, 10)});
  spfit::FitConstraints contradicting(spline);
  contradicting.constrainSplinePoint(0.0, QPointF(0, 5));
  contradicting.constrainSplinePoint(0.0, QPointF(0, 7));
  spfit::Fitter fitter(spline);
  fitter.setConstraints(contradicting);
  fitter.addAttractionForces(shape);
  const spfit::FitResult failed = fitter.optimize(0);
  EXPECT_EQ(failed.forceBefore(), failed.forceAfter());
  fitter.undoLastStep();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(spline.controlPointPosition(i), original.controlPointPosition(i));
  }

  // A real step undone twice comes back once.
  spfit::Fitter free(spline);
  free.addAttractionForces(shape);
  free.addInternalForce(spline.controlPointsAttraction());
  const spfit::FitResult step = free.optimize(0.01);
  EXPECT_GT(step.improvementPercent(), 50);
  EXPECT_NE(spline.controlPointPosition(1), original.controlPointPosition(1));
  free.undoLastStep();
  free.undoLastStep();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(QLineF(spline.controlPointPosition(i), original.controlPointPosition(i)).length(),
                0, 1e-9);
  }
}

}  // namespace
