/*
 * Fits X-splines to polylines and checks the parts involved: constraints, quadratic distance
 * terms, the falling weight of the internal force, and undo. In a fitting round the attraction to
 * the shape and the spline's internal force are added to the fitter, and optimize then moves the
 * control points of the caller's spline in place. The closing test compares the feature a shape
 * picks as nearest with an exhaustive search, reading the pick from what distanceTermAt passes on
 * to the virtual distanceTermFor.
 */
#include <gtest/gtest.h>

#include <QLineF>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "math/LineProjector.h"
#include "math/XSpline.h"
#include "math/spfit/DistanceQuadratic.h"
#include "math/spfit/FitConstraints.h"
#include "math/spfit/Fitter.h"
#include "math/spfit/PolylineModelShape.h"
#include "math/spfit/WeightRamp.h"

namespace {

using spfit::FittableSpline;

// Spreads the control points evenly over x = 0 to 100. It needs at least two points, since for one
// the division by points - 1 gives NaN.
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
  // The loop has at most 20 rounds with 19 ramp steps between them, so the weight starts at 0.8
  // and only the last round runs at the target 0.1.
  ramp.setIterationsToTarget(19);
  for (int i = 0; i < 20; ++i) {
    // Both forces depend on where the control points are now, so they are gathered anew in each
    // round.
    fitter.addAttractionForces(shape, 0, 1);
    fitter.addInternalForce(spline.controlPointsAttraction());
    // The weight is worked out from the two forces just gathered, so both must be added before
    // this call.
    const spfit::FitResult result =
        fitter.optimize(ramp.internalForceWeight(fitter.internalForce(), fitter.externalForce()));
    if (result.improvementPercent() < 0.5) {
      break;
    }
    ramp.nextIteration();
  }
}

TEST(SplineFitting, ResultAndRamp) {
  // With no force at the start there is nothing to divide by, and the improvement is 0 rather than
  // NaN.
  EXPECT_EQ(spfit::FitResult(0, 0).improvementPercent(), 0.0);
  // Negative forces are raised to 0.
  EXPECT_EQ(spfit::FitResult(-3, -1).forceBefore(), 0.0);
  EXPECT_NEAR(spfit::FitResult(10, 4).improvementPercent(), 60.0, 1e-9);

  spfit::WeightRamp ramp(0.8);
  ramp.setTarget(0.1);
  ramp.setIterationsToTarget(19);
  for (int i = 0; i < 19; ++i) {
    ramp.nextIteration();
  }
  EXPECT_NEAR(ramp.current(), 0.1, 1e-12);
  // Once at the target, further steps do not carry the weight past it.
  ramp.nextIteration();
  EXPECT_NEAR(ramp.current(), 0.1, 1e-12);
  // An internal force near zero gives weight 0; the quotient 0.1 * 5 / 1e-7 would be huge.
  EXPECT_EQ(ramp.internalForceWeight(1e-7, 5), 0.0);
  // The ramp value scales the ratio of the forces: 0.1 * 5 / 2 = 0.25.
  EXPECT_NEAR(ramp.internalForceWeight(2, 5), 0.25, 1e-12);
}

TEST(SplineFitting, Constraints) {
  // Interpolating, so that the curve's ends are the end control points.
  const XSpline spline = straightSpline(3, 0, -1);
  spfit::FitConstraints constraints(spline);
  // A line of zero length is a point and fixes both x and y, hence two equations. A proper line
  // fixes only the offset across it and adds one.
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
  // One vertex makes no segment, so the constructor refuses it.
  EXPECT_THROW(spfit::PolylineModelShape({QPointF(1, 1)}), std::invalid_argument);
  const spfit::PolylineModelShape shape({QPointF(0, 10), QPointF(50, 10), QPointF(100, 10)});
  // Ends: plain squared distance to the nearest point.
  const spfit::DistanceQuadratic head =
      shape.distanceTermAt(QPointF(20, 13), FittableSpline::SAMPLE_HEAD);
  // The nearest point to (20, 13) is (20, 10), from which (23, 14) is 3 and 4 away.
  EXPECT_NEAR(head.evaluate(QPointF(23, 14)), 9 + 16, 1e-9);
  // Inner samples on a straight target: only the normal offset counts.
  const spfit::DistanceQuadratic inner =
      shape.distanceTermAt(QPointF(20, 13), FittableSpline::SAMPLE_ORDINARY);
  // The term is built once around (20, 10), and sliding along the target is free: (23, 14) costs 4
  // * 4 = 16 and (70, 10) costs nothing.
  EXPECT_NEAR(inner.evaluate(QPointF(23, 14)), 16, 1e-9);
  EXPECT_NEAR(inner.evaluate(QPointF(70, 10)), 0, 1e-9);
}

TEST(SplineFitting, FitFollowsTheTargetUnderConstraints) {
  XSpline spline = straightSpline(5, 0);
  std::vector<QPointF> target;
  for (int x = 0; x <= 100; x += 5) {
    // The target is an arch from y = 20 up to 30, while the spline starts flat at y = 0.
    target.emplace_back(x, 20 + 10 * std::sin(x / 100.0 * M_PI));
  }
  const spfit::PolylineModelShape shape(target);
  spfit::FitConstraints constraints(spline);
  constraints.constrainSplinePoint(0.0, QPointF(0, 20));
  // The head is pinned to a point, but the tail may still slide along x = 100, so only its x is
  // checked below.
  constraints.constrainSplinePoint(1.0, QLineF(100, 0, 100, 50));
  fitTo(spline, shape, constraints);

  const QPointF head = spline.pointAt(0);
  EXPECT_NEAR(head.x(), 0, 1e-6);
  EXPECT_NEAR(head.y(), 20, 1e-6);
  EXPECT_NEAR(spline.pointAt(1).x(), 100, 1e-6);
  for (const double t : {0.25, 0.5, 0.75}) {
    const QPointF p = spline.pointAt(t);
    // The parameter need not run evenly along x, so the height is compared with the arch at the x
    // the point really has.
    EXPECT_NEAR(p.y(), 20 + 10 * std::sin(p.x() / 100.0 * M_PI), 1.5) << t;
  }
}

TEST(SplineFitting, FailedStepAndUndoMoveNothing) {
  XSpline spline = straightSpline(3, 0);
  const XSpline original = spline;
  const spfit::PolylineModelShape shape({QPointF(0, 10), QPointF(100, 10)});
  spfit::FitConstraints contradicting(spline);
  contradicting.constrainSplinePoint(0.0, QPointF(0, 5));
  // The same curve point cannot be at y = 5 and y = 7, so the system has no solution.
  contradicting.constrainSplinePoint(0.0, QPointF(0, 7));
  spfit::Fitter fitter(spline);
  fitter.setConstraints(contradicting);
  fitter.addAttractionForces(shape);
  const spfit::FitResult failed = fitter.optimize(0);
  // A step that cannot be solved does not throw; it shows as equal forces before and after.
  // Undoing it must then leave the control points where they were.
  EXPECT_EQ(failed.forceBefore(), failed.forceAfter());
  fitter.undoLastStep();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(spline.controlPointPosition(i), original.controlPointPosition(i));
  }

  // A real step undone twice comes back once.
  spfit::Fitter free(spline);
  // A second fitter without constraints works on the same spline, which still has its starting
  // shape.
  free.addAttractionForces(shape);
  free.addInternalForce(spline.controlPointsAttraction());
  const spfit::FitResult step = free.optimize(0.01);
  EXPECT_GT(step.improvementPercent(), 50);
  EXPECT_NE(spline.controlPointPosition(1), original.controlPointPosition(1));
  free.undoLastStep();
  // If the first undo did not use up the stored step, this one would move the points beyond their
  // start.
  free.undoLastStep();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(QLineF(spline.controlPointPosition(i), original.controlPointPosition(i)).length(),
                0, 1e-9);
  }
}

}  // namespace

namespace {

// What the shape picked as the nearest feature of a point.
struct NearestFeature {
  int featureFlags;
  QPointF origin;
  QPointF tangent;
  double curvature;
};

// Notes the arguments distanceTermFor receives and then lets the base class compute the term as
// usual. This makes the chosen feature visible, which the returned quadratic alone would not show.
class RecordingPolylineShape final : public spfit::PolylineModelShape {
 public:
  using PolylineModelShape::PolylineModelShape;

  spfit::DistanceQuadratic distanceTermFor(const QPointF& p, FittableSpline::SampleFlags flags,
                                           int featureFlags, const spfit::LocalFrame& frame,
                                           double curvature) const override {
    last = {featureFlags, frame.origin, frame.tangent, curvature};
    return PolylineModelShape::distanceTermFor(p, flags, featureFlags, frame, curvature);
  }

  // Mutable because distanceTermFor is const. It holds the latest call alone, so it must be read
  // before the next query.
  mutable NearestFeature last{};
};

// Every segment's foot, then every vertex, the first of equals: the plain search.
NearestFeature nearestByFullSearch(const std::vector<QPointF>& polyline, const QPointF& p) {
  XSpline spline;
  for (const QPointF& q : polyline) {
    // With tension -1 the curve passes through its control points, so vertex i lies at parameter i
    // / (count - 1), where its tangent and curvature are taken.
    spline.appendControlPoint(q, -1);
  }
  const int count = int(polyline.size());
  std::vector<XSpline::PointWithDerivatives> vertices;
  for (int i = 0; i < count; ++i) {
    vertices.push_back(spline.pointAndDerivativesAt(double(i) / double(count - 1)));
  }
  auto distance2 = [&p](const QPointF& q) { return QPointF::dotProduct(p - q, p - q); };
  double best = DBL_MAX;
  int segment = -1;
  int vertex = -1;
  QPointF foot;
  double along = 0.0;
  for (int s = 0; s + 1 < count; ++s) {
    const LineProjector projector(QLineF(vertices[s].point, vertices[s + 1].point));
    const double u = projector.projectionScalar(p);
    // Feet on or beyond a segment's ends are left to the vertex pass. This also drops the
    // zero-length segment of a repeated vertex, whose scalar is 0. Comparisons with NaN are false,
    // so segments at a damaged vertex drop out too.
    if (u > 0 && u < 1 && distance2(projector.projectionPoint(p)) < best) {
      foot = projector.projectionPoint(p);
      best = distance2(foot);
      segment = s;
      along = u;
    }
  }
  for (int v = 0; v < count; ++v) {
    // A vertex must be strictly nearer than the best foot, so a tie goes to the segment, and among
    // equal vertices to the first.
    if (distance2(vertices[v].point) < best) {
      best = distance2(vertices[v].point);
      vertex = v;
    }
  }
  if (vertex >= 0) {
    const int flags = (vertex == 0 ? spfit::ModelShape::FIRST_VERTEX : 0) |
                      (vertex == count - 1 ? spfit::ModelShape::LAST_VERTEX : 0);
    const spfit::LocalFrame frame(vertices[vertex].point, vertices[vertex].firstDeriv);
    return {flags, frame.origin, frame.tangent, vertices[vertex].signedCurvature()};
  }
  // Here no vertex won, so a foot was found and segment is valid: any vertex at a finite distance
  // would have beaten DBL_MAX.
  const double ka = vertices[segment].signedCurvature();
  const double kb = vertices[segment + 1].signedCurvature();
  const spfit::LocalFrame frame(foot, vertices[segment + 1].point - vertices[segment].point);
  // Curvature is blended linearly along the segment: from 0 to 0.04 at a quarter of the way it is
  // 0.01. Results are compared exactly, so an algebraically equal form that rounds differently
  // could fail the test.
  return {spfit::ModelShape::DEFAULT_FEATURE, frame.origin, frame.tangent, ka + (kb - ka) * along};
}

// The shape looks only at features that can be nearest; it must pick what a search of all of
// them picks, to the bit, ties included, on polylines that double back, stand upright, repeat
// vertices or lie far from the origin.
TEST(SplineFitting, NearestFeatureIsTheOneOfAFullSearch) {
  // A fixed seed repeats the same sequence in every run, so a mismatch can be reproduced.
  uint32_t seed = 7;
  auto next = [&seed](double range) {
    seed = seed * 1664525u + 1013904223u;
    // The upper 24 bits are used, as the low bits of such a generator repeat quickly. next(200)
    // lies in [-100, 100).
    return (double(seed >> 8) / double(1u << 24) - 0.5) * range;
  };
  struct Case {
    const char* name;
    std::vector<QPointF> polyline;
  };
  std::vector<Case> cases = {
      {"straight", {QPointF(0, 10), QPointF(50, 10), QPointF(100, 10)}},
      {"symmetric zig-zag", {QPointF(0, 0), QPointF(10, 10), QPointF(20, 0), QPointF(30, 10)}},
      {"upright and back", {QPointF(5, 0), QPointF(5, 40), QPointF(6, 0), QPointF(-30, 20)}},
      {"repeated vertex", {QPointF(0, 0), QPointF(20, 5), QPointF(20, 5), QPointF(40, 0)}},
      {"a damaged vertex",
       {QPointF(0, 0), QPointF(10, 2), QPointF(20, 0), QPointF(30, 2), QPointF(40, 0),
        QPointF(50, 2), QPointF(NAN, 0), QPointF(70, 0), QPointF(80, 2), QPointF(90, 0),
        QPointF(100, 2), QPointF(110, 0)}},
  };
  Case wandering{"wandering", {}};
  Case far{"far from the origin", {}};
  for (int i = 0; i < 60; ++i) {
    wandering.polyline.emplace_back(next(200), next(200));
    // Vertices advance by 20 but are shifted by up to 15 either way, so a step can even go
    // backwards, down to about -10. At this distance from the origin, coordinates also have fewer
    // bits left for the fraction.
    far.polyline.emplace_back(1e6 + 20.0 * i + next(30), -2e6 + next(8));
  }
  cases.push_back(wandering);
  cases.push_back(far);
  for (const Case& c : cases) {
    const RecordingPolylineShape shape(c.polyline);
    // Vertices and segment midpoints come first as queries, since there distances are zero or
    // nearly so and ties are likely.
    std::vector<QPointF> points(c.polyline.begin(), c.polyline.end());
    for (size_t i = 0; i + 1 < c.polyline.size(); ++i) {
      points.push_back((c.polyline[i] + c.polyline[i + 1]) / 2);
    }
    const QPointF centre = c.polyline[c.polyline.size() / 3];
    for (int i = 0; i < 300; ++i) {
      // The first 150 points fall within 30 of the centre in x and y, the others within 300, so
      // both near and distant queries are covered.
      points.push_back(centre + QPointF(next(i < 150 ? 60 : 600), next(i < 150 ? 60 : 600)));
    }
    for (const QPointF& p : points) {
      // The damaged vertex and the midpoints beside it cannot be queries: every distance would be
      // NaN, and the full search would end with segment at -1 and use it as an index.
      if (std::isnan(p.x())) {
        continue;
      }
      // The returned term is ignored; the call is made for what it leaves in shape.last.
      shape.distanceTermAt(p, FittableSpline::SAMPLE_ORDINARY);
      const NearestFeature expected = nearestByFullSearch(c.polyline, p);
      ASSERT_EQ(shape.last.featureFlags, expected.featureFlags) << c.name;
      ASSERT_EQ(shape.last.origin.x(), expected.origin.x()) << c.name;
      ASSERT_EQ(shape.last.origin.y(), expected.origin.y()) << c.name;
      ASSERT_EQ(shape.last.tangent.x(), expected.tangent.x()) << c.name;
      ASSERT_EQ(shape.last.tangent.y(), expected.tangent.y()) << c.name;
      ASSERT_EQ(shape.last.curvature, expected.curvature) << c.name;
    }
  }
}

}  // namespace
