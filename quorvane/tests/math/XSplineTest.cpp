/*
 * Checks XSpline against results worked out independently: weights by hand, points by a scalar
 * blend, derivatives by finite differences and energies from edge lengths. The parameter t runs
 * from 0 to 1 and is spread evenly over the segments, so control point i of n sits at i / (n - 1).
 * splineOf builds the splines that share one tension. samplesOf gathers what the sampler hands to
 * its callback, and expectOwnPointsAndWeights compares that with pointAt and controlPointWeightsAt
 * at the same t, so the sampler and the single-point calls are held to one another.
 */
#include <gtest/gtest.h>

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "math/XSpline.h"

namespace {

// Every point gets the same tension; a test that mixes tensions has to append its points itself.
XSpline splineOf(const std::vector<QPointF>& points, double tension) {
  XSpline spline;
  for (const QPointF& p : points) {
    spline.appendControlPoint(p, tension);
  }
  return spline;
}

// Weights of the four neighbours of segment 1 of a five-point spline, by control point.
std::vector<double> innerWeights(double tension, double x) {
  const XSpline spline = splineOf(
      {QPointF(0, 0), QPointF(1, 0), QPointF(2, 0), QPointF(3, 0), QPointF(4, 0)}, tension);
  std::vector<spfit::ControlPointWeight> entries;
  // Five points make four segments, so (1 + x) / 4 lands in segment 1 at local position x: x = 0.5
  // gives t = 0.375. Segment 1 has a real control point on both sides, 0 and 3, so no neighbour is
  // clamped to an end and the four weights stay separate.
  spline.controlPointWeightsAt((1 + x) / 4, entries);
  std::vector<double> byIndex(4, 0.0);
  for (const spfit::ControlPointWeight& e : entries) {
    EXPECT_GE(e.index, 0);
    EXPECT_LT(e.index, 4);
    // A control point with no entry keeps weight 0, so the result does not depend on whether zero
    // weights are listed.
    byIndex[size_t(e.index)] += e.weight;
  }
  return byIndex;
}

TEST(XSpline, BlendingWeightsByTension) {
  struct Case {
    double tension;
    double x;
    std::vector<double> weights;
  };
  // The weights are normalised. At tension 1 and x = 0 the raw blends are 0.25, 1, 0.25 and 0,
  // with sum 1.5, which gives 1/6, 2/3, 1/6 and 0. At tension 0 and x = 0.5 the two middle blends
  // are 0.4375 each, with sum 0.875, hence 0.5. Negative tension lets the outer weights go below
  // zero.
  const Case cases[] = {
      {-1, 0.0, {0, 1, 0, 0}},
      {-1, 0.5, {-3.0 / 64, 35.0 / 64, 35.0 / 64, -3.0 / 64}},
      {1, 0.0, {1.0 / 6, 2.0 / 3, 1.0 / 6, 0}},
      {0, 0.0, {0, 1, 0, 0}},
      {0, 0.5, {0, 0.5, 0.5, 0}},
  };
  for (const Case& c : cases) {
    const std::vector<double> w = innerWeights(c.tension, c.x);
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_NEAR(w[k], c.weights[k], 1e-12) << "tension " << c.tension << " x " << c.x;
    }
  }
}

// The blending of a segment's four neighbours one at a time, as the spline worked it out before
// it took them in pairs; pointAt must give the same bits.
QPointF scalarBlendPoint(const std::vector<QPointF>& points, const std::vector<double>& tensions,
                         double t) {
  const int n = int(points.size());
  const int segments = n - 1;
  int segment = segments - 1;
  double x = 1.0;
  // At t = 1 the floor would give segment n - 1, whose second tension does not exist, so the end
  // is taken as x = 1 of the last segment.
  if (t != 1.0) {
    segment = int(std::floor(t * segments));
    x = t * segments - segment;
  }
  const double s1 = tensions[size_t(segment)];
  const double s2 = tensions[size_t(segment) + 1];
  const double s1p = std::max(s1, 0.0);
  const double s2p = std::max(s2, 0.0);
  // The local x at which each neighbour's main blend reaches zero. Positive tension widens the
  // reach: with s1 = 0.5 the first neighbour acts until x = 0.5 instead of 0. As s1p and s2p are
  // never negative, each knot is at least 1 away from its end and the span below cannot be zero.
  const double ends[4] = {s1p, 1 + s2p, -s1p, 1 - s2p};
  // Nonzero only for negative tension, so a segment end has either a widened reach or a q, not
  // both.
  const double q[4] = {-std::min(s1, 0.0) / 2, -std::min(s2, 0.0) / 2, -std::min(s1, 0.0) / 2,
                       -std::min(s2, 0.0) / 2};
  const double knot[4] = {-1, 0, 1, 2};
  double a[4];
  for (int k = 0; k < 4; ++k) {
    const double span = knot[k] - ends[k];
    const double u = (x - ends[k]) / span;
    const double p = 2 * span * span;
    const double qk = q[k];
    // Past its end an outer neighbour switches to a second polynomial, scaled by q. With tension
    // zero or above q is 0 and the neighbour drops out; with tension -1 at x = 0.5 it gives 0.5 *
    // -0.5 * 0.1875 = -3/64.
    const bool inner = (k == 0 && x > ends[0]) || (k == 3 && x < ends[3]);
    a[k] = inner ? qk * u * (1 + u * (2 + u * u * (-2 - u)))
                 : u * (qk + u * (2 * qk + u * ((10 - 12 * qk - p) + u * ((2 * p + 14 * qk - 15) +
                                                                          u * (6 - 5 * qk - p)))));
  }
  // The order of this sum and the division before the multiplication below are part of the result:
  // regrouping them can change the last bit, and the comparison is exact.
  const double sum = a[0] + a[1] + a[2] + a[3];
  // At the ends the missing neighbour is replaced by the end point itself: segment 0 of a long
  // spline uses 0, 0, 1, 2.
  const int index[4] = {std::max(segment - 1, 0), segment, segment + 1,
                        std::min(n - 1, segment + 2)};
  QPointF point;
  for (int k = 0; k < 4; ++k) {
    point += points[size_t(index[k])] * (a[k] / sum);
  }
  return point;
}

TEST(XSpline, PointsAsTheScalarBlending) {
  const std::vector<QPointF> points = {QPointF(0.1, 0.3),  QPointF(10.7, -3.1), QPointF(19.9, 4.4),
                                       QPointF(31.3, 2.2), QPointF(40.6, -7.9), QPointF(52.5, 1.0)};
  // The last two sets mix signs, so that the two ends of one segment take different branches of
  // the blend.
  const std::vector<std::vector<double>> tensionSets = {{1, 1, 1, 1, 1, 1},
                                                        {-1, -1, -1, -1, -1, -1},
                                                        {0, 0, 0, 0, 0, 0},
                                                        {1, -1, 0.5, -0.5, 0, 0.25},
                                                        {-0.3, 0.7, -1, 1, 0.1, -0.9}};
  // Six points make five segments, so 0.2 starts segment 1 while 0.2 - 1e-16 still belongs to
  // segment 0. The value just under 1 takes the floor path, and 1.0 itself the special case.
  const double ts[] = {0.0, 1e-300, 0.05, 0.2 - 1e-16, 0.2,         0.33,
                       0.5, 0.61,   0.8,  0.99,        1.0 - 1e-16, 1.0};
  for (const std::vector<double>& tensions : tensionSets) {
    XSpline spline;
    for (size_t i = 0; i < points.size(); ++i) {
      spline.appendControlPoint(points[i], tensions[i]);
    }
    for (double t : ts) {
      const QPointF expected = scalarBlendPoint(points, tensions, t);
      const QPointF actual = spline.pointAt(t);
      // The coordinates are compared as doubles because QPointF's own == allows a small
      // difference.
      EXPECT_EQ(actual.x(), expected.x()) << "tension " << tensions[0] << " t " << t;
      EXPECT_EQ(actual.y(), expected.y()) << "tension " << tensions[0] << " t " << t;
    }
  }
}

TEST(XSpline, WeightEntriesAtTheEnds) {
  std::vector<spfit::ControlPointWeight> entries;
  const XSpline three = splineOf({QPointF(0, 0), QPointF(5, 5), QPointF(10, 0)}, 1);
  // In segment 0 the neighbours are 0, 0, 1, 2; the repeated point must come out as one entry,
  // which leaves three.
  three.controlPointWeightsAt(0.1, entries);
  EXPECT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].index, 0);
  const XSpline two = splineOf({QPointF(0, 0), QPointF(10, 0)}, 1);
  // Here the neighbours are 0, 0, 1, 1, so two entries remain. The vector still held three, so the
  // call has to replace its contents, not add to them.
  two.controlPointWeightsAt(0.3, entries);
  EXPECT_EQ(entries.size(), 2u);

  // t = 1 is the end of the last segment, not a segment past it.
  const std::vector<QPointF> points = {QPointF(0, 0), QPointF(1, 2), QPointF(2, 0), QPointF(3, 2),
                                       QPointF(4, 7)};
  const QPointF end = splineOf(points, -1).pointAt(1.0);
  EXPECT_NEAR(end.x(), 4, 1e-12);
  EXPECT_NEAR(end.y(), 7, 1e-12);
  // With tension 1 the curve stops short of the last point: the weights at t = 1 are 1/6 and 5/6,
  // so x ends at 23/6, about 3.83. Only continuity with the curve just before the end is checked.
  const XSpline approximating = splineOf(points, 1);
  const QPointF approximatingEnd = approximating.pointAt(1.0);
  EXPECT_NEAR(QLineF(approximatingEnd, approximating.pointAt(1.0 - 1e-12)).length(), 0, 1e-9);

  // One control point makes no segment; the whole curve is that point, with weight 1 and no
  // derivative.
  const XSpline single = splineOf({QPointF(3, 4)}, 0);
  EXPECT_EQ(single.pointAt(0.7), QPointF(3, 4));
  single.controlPointWeightsAt(0.7, entries);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].weight, 1.0);
  EXPECT_EQ(single.pointAndDerivativesAt(0.2).firstDeriv, QPointF());
}

TEST(XSpline, DerivativesMatchDifferences) {
  const XSpline spline = splineOf(
      {QPointF(0, 0), QPointF(10, 20), QPointF(30, -5), QPointF(45, 15), QPointF(60, 0)}, 0.5);
  // The samples of t lie well away from the knots at 0.25, 0.5 and 0.75, so t - h and t + h stay
  // in one segment and on one polynomial.
  const double h = 1e-5;
  for (const double t : {0.1, 0.3, 0.62, 0.9}) {
    const XSpline::PointWithDerivatives pd = spline.pointAndDerivativesAt(t);
    const QPointF expected = spline.pointAt(t);
    EXPECT_NEAR(pd.point.x(), expected.x(), 1e-9);
    const QPointF d1 = (spline.pointAt(t + h) - spline.pointAt(t - h)) / (2 * h);
    // Rounding errors are divided by h * h = 1e-10 here, which is why the second derivative gets a
    // looser tolerance than the first.
    const QPointF d2 =
        (spline.pointAt(t + h) - 2 * spline.pointAt(t) + spline.pointAt(t - h)) / (h * h);
    EXPECT_NEAR(pd.firstDeriv.x(), d1.x(), 1e-4 * (1 + std::fabs(d1.x()))) << t;
    EXPECT_NEAR(pd.firstDeriv.y(), d1.y(), 1e-4 * (1 + std::fabs(d1.y()))) << t;
    EXPECT_NEAR(pd.secondDeriv.y(), d2.y(), 1e-2 * (1 + std::fabs(d2.y()))) << t;
  }
  // With first derivative (1, 0) and second (0, 2) the cross product is 2 and the speed is 1, so
  // the curvature is 2 and positive.
  const XSpline::PointWithDerivatives circleLike{QPointF(), QPointF(1, 0), QPointF(0, 2)};
  EXPECT_DOUBLE_EQ(circleLike.signedCurvature(), 2.0);
}

struct Sample {
  QPointF point;
  double t;
  spfit::FittableSpline::SampleFlags flags;
  std::vector<spfit::ControlPointWeight> weights;
};

std::vector<Sample> samplesOf(const XSpline& spline, const spfit::SamplingParams& params) {
  std::vector<Sample> samples;
  auto sink = [&samples](const QPointF& p, double t, spfit::FittableSpline::SampleFlags f,
                         const spfit::SampleWeights& w) {
    // The weights arrive as a pointer and a count; building a vector from that range copies them,
    // so a sample does not lean on the sampler's array after the callback returns.
    samples.push_back({p, t, f, {w.weights, w.weights + w.count}});
  };
  spline.sample(
      ProxyFunction<decltype(sink), void, const QPointF&, double,
                    spfit::FittableSpline::SampleFlags, const spfit::SampleWeights&>(sink),
      params, 0.0, 1.0);
  return samples;
}

// A fitter takes the sampler's weights for its forces: they must be the point's own, to the bit.
void expectOwnPointsAndWeights(const XSpline& spline, const std::vector<Sample>& samples) {
  std::vector<spfit::ControlPointWeight> own;
  for (const Sample& s : samples) {
    EXPECT_EQ(s.point, spline.pointAt(s.t)) << s.t;
    spline.controlPointWeightsAt(s.t, own);
    // A fatal check, since the loop below indexes both vectors by the size of one.
    ASSERT_EQ(s.weights.size(), own.size()) << s.t;
    for (size_t i = 0; i < own.size(); ++i) {
      EXPECT_EQ(s.weights[i].index, own[i].index) << s.t;
      EXPECT_EQ(s.weights[i].weight, own[i].weight) << s.t;
    }
  }
}

TEST(XSpline, SamplingOfAStraightSpline) {
  struct Case {
    double tension;
    double maxDistance;
    size_t samples;
  };
  // Without a distance limit a straight curve needs just its two ends. At tension 1 the curve runs
  // only from x = 16.7 to 83.3, so it takes fewer samples than the full 100 units at tension 0.
  for (const Case& c : {Case{0, DBL_MAX, 2}, Case{0, 10, 15}, Case{1, 10, 9}}) {
    const XSpline spline = splineOf({QPointF(0, 0), QPointF(100, 0)}, c.tension);
    const std::vector<Sample> samples = samplesOf(spline, {0.2, c.maxDistance});
    ASSERT_EQ(samples.size(), c.samples) << c.tension << " " << c.maxDistance;
    EXPECT_EQ(samples.front().flags, spfit::FittableSpline::SAMPLE_HEAD);
    EXPECT_EQ(samples.back().flags, spfit::FittableSpline::SAMPLE_TAIL);
    for (size_t i = 1; i < samples.size(); ++i) {
      EXPECT_GT(samples[i].t, samples[i - 1].t);
      EXPECT_LE(QLineF(samples[i - 1].point, samples[i].point).length(), c.maxDistance);
    }
    expectOwnPointsAndWeights(spline, samples);
  }
  EXPECT_TRUE(samplesOf(XSpline(), {}).empty());
  // A damaged control point must not split the curve without end.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const XSpline damaged = splineOf({QPointF(0, 0), QPointF(nan, 5), QPointF(100, 0)}, 1);
  // Three samples are the two ends and the knot at 0.5, so no extra split is allowed around the
  // NaN.
  EXPECT_LE(samplesOf(damaged, {0.2, 10}).size(), 3u);
  const XSpline single = splineOf({QPointF(1, 1)}, 0);
  const std::vector<Sample> one = samplesOf(single, {});
  EXPECT_EQ(one.size(), 1u);
  expectOwnPointsAndWeights(single, one);
}

TEST(XSpline, SamplingKeepsEveryKnotAndTheTolerance) {
  const XSpline spline = splineOf(
      {QPointF(0, 0), QPointF(20, 30), QPointF(40, 0), QPointF(60, 30), QPointF(80, 0)}, 0.3);
  const std::vector<Sample> samples = samplesOf(spline, {0.2, DBL_MAX});
  std::vector<double> knots;
  for (const Sample& s : samples) {
    if (s.flags == spfit::FittableSpline::SAMPLE_KNOT) {
      knots.push_back(s.t);
    }
  }
  // The knots of four segments are exact in binary, so they can be compared with ==. The ends
  // carry their own flags and are not in this list.
  EXPECT_EQ(knots, (std::vector<double>{0.25, 0.5, 0.75}));
  expectOwnPointsAndWeights(spline, samples);
  EXPECT_EQ(spline.toPolyline({0.2, DBL_MAX}).size(), samples.size());
  for (size_t i = 1; i < samples.size(); ++i) {
    const QPointF mid = spline.pointAt((samples[i - 1].t + samples[i].t) / 2);
    const QLineF chord(samples[i - 1].point, samples[i].point);
    const QPointF d = chord.p2() - chord.p1();
    // The cross product over the chord length is the distance of the curve point, taken halfway in
    // t, from the line through two neighbouring samples.
    const double offset =
        std::fabs(d.x() * (mid.y() - chord.p1().y()) - d.y() * (mid.x() - chord.p1().x())) /
        chord.length();
    EXPECT_LE(offset, 0.2 + 1e-9);
  }
}

TEST(XSpline, PointClosestTo) {
  const XSpline spline =
      splineOf({QPointF(0, 0), QPointF(20, 30), QPointF(40, 0), QPointF(60, 30)}, -1);
  double t = -1;
  // Tension -1 makes the curve pass through its control points, so point 2 of four lies on it at t
  // = 2/3.
  const QPointF onPoint = spline.pointClosestTo(QPointF(40, 0), &t, 0.2);
  EXPECT_LE(QLineF(onPoint, QPointF(40, 0)).length(), 0.2);
  EXPECT_NEAR(t, 2.0 / 3, 0.01);
  // The parameter pointer may be null, and an accuracy of 0 must still let the search end.
  EXPECT_LE(QLineF(spline.pointClosestTo(QPointF(-5, -5), nullptr, 0.0), QPointF(0, 0)).length(),
            1e-6);

  // t still holds about 2/3 from the first call, so the next check proves that an empty spline
  // writes it.
  EXPECT_EQ(XSpline().pointClosestTo(QPointF(5, 5), &t, 0.2), QPointF());
  EXPECT_EQ(t, 0.0);
  EXPECT_EQ(splineOf({QPointF(2, 2)}, 0).pointClosestTo(QPointF(5, 5), &t, 0.2), QPointF(2, 2));
}

TEST(XSpline, Editing) {
  XSpline spline = splineOf({QPointF(0, 0), QPointF(10, 0)}, 0);
  // Inserting at 1 pushes the old point 1 back; inserting at 3, the count by then, appends. The
  // order becomes (0, 0), (5, 5), (10, 0), (15, 0).
  spline.insertControlPoint(1, QPointF(5, 5), 1);
  spline.insertControlPoint(3, QPointF(15, 0), -1);
  ASSERT_EQ(spline.numControlPoints(), 4);
  EXPECT_EQ(spline.numSegments(), 3);
  EXPECT_EQ(spline.controlPointPosition(1), QPointF(5, 5));
  EXPECT_EQ(spline.controlPointTension(3), -1);
  spline.eraseControlPoint(1);
  spline.moveControlPoint(0, QPointF(-1, 0));
  spline.setControlPointTension(0, 0.5);
  EXPECT_EQ(spline.controlPointPosition(0), QPointF(-1, 0));
  EXPECT_EQ(spline.controlPointTension(0), 0.5);
  // After the erase three points are left, so point 1 sits at 1 / 2.
  EXPECT_DOUBLE_EQ(spline.parameterOfControlPoint(1), 0.5);
  EXPECT_EQ(XSpline().numSegments(), 0);
}

TEST(XSpline, AttractionEnergies) {
  const XSpline spline = splineOf({QPointF(0, 0), QPointF(3, 4), QPointF(3, 10)}, 1);
  // The energies are evaluated on displacements, an x and a y for each control point in turn, so
  // three points need six values and all zeros mean the spline as it is.
  const std::vector<double> zero(6, 0.0);
  // Edge lengths 5 and 6 as they stand.
  EXPECT_NEAR(spline.controlPointsAttraction().evaluate(zero.data()), 25 + 36, 1e-9);
  // The arguments pick a range of control points: 1 to 2 holds just the edge of length 6, and 1 to
  // 1 holds no edge.
  EXPECT_NEAR(spline.controlPointsAttraction(1, 2).evaluate(zero.data()), 36, 1e-9);
  EXPECT_EQ(spline.controlPointsAttraction(1, 1).evaluate(zero.data()), 0.0);
  // Moving the middle point by (1, -2) changes the edges to (4, 2) and (-1, 8).
  const std::vector<double> moved = {0, 0, 1, -2, 0, 0};
  EXPECT_NEAR(spline.controlPointsAttraction().evaluate(moved.data()), 16 + 4 + 1 + 64, 1e-9);

  // The knot term over the curve points on the knots, compared with the moved spline itself.
  XSpline displaced = spline;
  // At tension 1 the curve does not pass through the control points, so this sum differs from the
  // edge sum above and needs a spline that was really moved.
  displaced.moveControlPoint(1, QPointF(4, 2));
  double expected = 0;
  for (int i = 1; i < 3; ++i) {
    const QPointF d = displaced.pointAt(i / 2.0) - displaced.pointAt((i - 1) / 2.0);
    expected += QPointF::dotProduct(d, d);
  }
  EXPECT_NEAR(spline.knotPointsAttraction().evaluate(moved.data()), expected, 1e-9);
}

}  // namespace

namespace {

TEST(XSpline, BackwardControlPoints) {
  // Fewer than two points have no step that could run back.
  EXPECT_FALSE(XSpline().hasBackwardControlPoints());
  EXPECT_FALSE(splineOf({QPointF(4, 4)}, 0).hasBackwardControlPoints());
  EXPECT_FALSE(
      splineOf({QPointF(0, 0), QPointF(50, 9), QPointF(100, 0)}, 0).hasBackwardControlPoints());
  // The ends are in order, one step runs back.
  EXPECT_TRUE(splineOf({QPointF(0, 0), QPointF(60, 0), QPointF(40, 0), QPointF(100, 0)}, 0)
                  .hasBackwardControlPoints());
}

}  // namespace
