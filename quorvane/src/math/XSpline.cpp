/*
 * Evaluates a curve whose control points each carry a tension, samples it adaptively and builds
 * quadratic energies over the displacements of its control points. A global parameter t from 0 to
 * 1 is shared evenly among the segments: locate turns it into a segment and a local x, weightsAt
 * gives the normalised weights of the four neighbouring control points, and the evaluators sum
 * positions by those weights. The closest point search, the sampling and the knot energy build on
 * that evaluation, while the control point energy uses the raw positions. Evaluation needs at
 * least one control point.
 */
#include "math/XSpline.h"

#include <cfloat>
#include <cmath>

#include "math/LineProjector.h"
#include "math/spfit/SparsePolynomial.h"
#include "math/spfit/VariablePairMap.h"

namespace {

// Two of a neighbourhood's four blending values, worked out side by side in an SSE2
// register; each lane is rounded as the scalar operation would round it.
typedef double XSplinePair __attribute__((vector_size(16)));

// The blending function of the outer interval at a pair of points, and its derivatives in u.
__attribute__((always_inline)) inline XSplinePair xsplineF(XSplinePair u, XSplinePair p,
                                                           XSplinePair q) {
  // Whatever p and q are, this is 0 at u = 0 and 1 with zero slope at u = 1, so a point's
  // influence peaks smoothly at its own knot.
  return u * (q + u * (2 * q + u * ((10 - 12 * q - p) +
                                    u * ((2 * p + 14 * q - 15) + u * (6 - 5 * q - p)))));
}
// This and the second derivative are in u; weightsAt multiplies in the chain factor that turns
// them into derivatives in t.
double xsplineDF(double u, double p, double q) {
  return q + u * (4 * q + u * (3 * (10 - 12 * q - p) +
                               u * (4 * (2 * p + 14 * q - 15) + u * 5 * (6 - 5 * q - p))));
}
double xsplineDDF(double u, double p, double q) {
  return 4 * q +
         u * (6 * (10 - 12 * q - p) + u * (12 * (2 * p + 14 * q - 15) + u * 20 * (6 - 5 * q - p)));
}

// The blending function of the inner interval (negative tensions), and its derivatives.
double xsplineH(double u, double q) { return q * u * (1 + u * (2 + u * u * (-2 - u))); }
// H and F both start at 0 with slope q and second derivative 4q, so an outer point's weight passes
// from one to the other at u = 0 without a kink. With q = 0 H vanishes.
double xsplineDH(double u, double q) { return q * (1 + u * (4 + u * u * (-8 - 5 * u))); }
double xsplineDDH(double u, double q) { return q * (4 + u * u * (-24 - 20 * u)); }

}  // namespace

// The four normalised weights of a segment's neighbourhood P0 .. P3, with their derivatives in
// the global parameter when asked for.
struct XSpline::Weights {
  int index[4];
  double w[4];
  double d1[4];
  double d2[4];
};

double XSpline::PointWithDerivatives::signedCurvature() const {
  const double cross = firstDeriv.x() * secondDeriv.y() - firstDeriv.y() * secondDeriv.x();
  const double speed2 = QPointF::dotProduct(firstDeriv, firstDeriv);
  // The denominator is the speed cubed, which cancels the scale of the parameter. The first
  // derivative must not be zero.
  return cross / (speed2 * std::sqrt(speed2));
}

double XSpline::parameterOfControlPoint(int index) const {
  // Needs two or more control points. Of five points, index 2 sits at 2 / 4 = 0.5.
  return double(index) / double(numControlPoints() - 1);
}

void XSpline::appendControlPoint(const QPointF& position, double tension) {
  m_controlPoints.push_back({position, tension});
}

void XSpline::insertControlPoint(int index, const QPointF& position, double tension) {
  // An index equal to the number of points appends; the points from index on move up by one.
  m_controlPoints.insert(m_controlPoints.begin() + index, {position, tension});
}

// Parameters follow from index and count, so erasing shifts the remaining points: going from five
// points to four moves index 1 from 0.25 to 1/3.
void XSpline::eraseControlPoint(int index) {
  m_controlPoints.erase(m_controlPoints.begin() + index);
}

QPointF XSpline::controlPointPosition(int index) const { return m_controlPoints[index].pos; }

void XSpline::moveControlPoint(int index, const QPointF& position) {
  m_controlPoints[index].pos = position;
}

double XSpline::controlPointTension(int index) const { return m_controlPoints[index].tension; }

void XSpline::setControlPointTension(int index, double tension) {
  m_controlPoints[index].tension = tension;
}

__attribute__((always_inline)) inline void XSpline::locate(double t, int& segment,
                                                           double& x) const {
  const int segments = numSegments();
  // At the end the formula below would give a segment one past the last, so t = 1 becomes x = 1 on
  // the last segment. Elsewhere, with four segments, t = 0.6 scales to 2.4, which is segment 2 and
  // x = 0.4.
  if (t == 1.0) {
    segment = segments - 1;
    x = 1.0;
    return;
  }
  const double scaled = t * segments;
  segment = int(std::floor(scaled));
  x = scaled - segment;
}

__attribute__((always_inline)) inline XSpline::Weights XSpline::weightsAt(
    int segment, double x, bool withDerivatives) const {
  const int n = numControlPoints();
  const double segments = numSegments();
  // At the curve's ends the missing neighbour is replaced by the end point itself. A spline of two
  // points gets the indices 0, 0, 1, 1.
  Weights result{
      {std::max(segment - 1, 0), segment, segment + 1, std::min(n - 1, segment + 2)}, {}, {}, {}};
  const double s1 = m_controlPoints[segment].tension;
  const double s2 = m_controlPoints[segment + 1].tension;
  const double s1p = std::max(s1, 0.0);
  const double s2p = std::max(s2, 0.0);
  // These are the x at which each point's F falls to 0. Positive tension pushes them outwards and
  // widens the points' reach. With both tensions at 1 and x = 0, the blends are 0.25, 1, 0.25 and
  // 0, which normalise to 1/6, 4/6, 1/6 and 0, so the curve passes near the control point rather
  // than through it.
  const double t0 = s1p;
  const double t1 = 1 + s2p;
  const double t2 = -s1p;
  const double t3 = 1 - s2p;
  // Negative tension alone makes q non-zero: -1 gives 0.5, while 0 and above give 0.
  const double q01 = -std::min(s1, 0.0) / 2;
  const double q23 = -std::min(s2, 0.0) / 2;
  const double q[4] = {q01, q23, q01, q23};
  const double knot[4] = {-1, 0, 1, 2};
  const double ends[4] = {t0, t1, t2, t3};

  // Points 0, 1 and 2, 3 in pairs of lanes.
  double span[4];
  double u[4];
  double p[4];
  double a[4];
  for (int h = 0; h < 4; h += 2) {
    const XSplinePair endsPair = {ends[h], ends[h + 1]};
    // Each span is at least 1 in magnitude, since positive tension can but lengthen it, so the
    // division that follows is never by zero. Dividing by the signed span puts u = 1 at the
    // point's own knot and u = 0 at its end.
    const XSplinePair spanPair = XSplinePair{knot[h], knot[h + 1]} - endsPair;
    const XSplinePair uPair = (x - endsPair) / spanPair;
    const XSplinePair pPair = 2 * spanPair * spanPair;
    const XSplinePair aPair = xsplineF(uPair, pPair, XSplinePair{q[h], q[h + 1]});
    for (int lane = 0; lane < 2; ++lane) {
      span[h + lane] = spanPair[lane];
      u[h + lane] = uPair[lane];
      p[h + lane] = pPair[lane];
      a[h + lane] = aPair[lane];
    }
  }
  // The outer points use the inner blend on the far side of their interval end.
  const bool inner0 = x > t0;
  const bool inner3 = x < t3;
  // Past the end u is negative, where F does not apply. With both tensions at -1 and x = 0.5, u is
  // -0.5 and H gives -0.046875 for each outer point; F gives 0.546875 for each inner one, and the
  // four add up to 1.
  if (inner0) {
    a[0] = xsplineH(u[0], q[0]);
  }
  if (inner3) {
    a[3] = xsplineH(u[3], q[3]);
  }
  double da[4];
  double dda[4];
  if (withDerivatives) {
    for (int k = 0; k < 4; ++k) {
      const bool inner = (k == 0 && inner0) || (k == 3 && inner3);
      // This is du/dt: x grows by the number of segments per unit of t, and u by 1 / span per unit
      // of x. The second derivative takes the factor twice.
      const double chain = segments / span[k];
      da[k] = (inner ? xsplineDH(u[k], q[k]) : xsplineDF(u[k], p[k], q[k])) * chain;
      dda[k] = (inner ? xsplineDDH(u[k], q[k]) : xsplineDDF(u[k], p[k], q[k])) * chain * chain;
    }
  }
  // Dividing by the sum makes the weights add up to 1, so moving all control points together moves
  // the curve by the same amount.
  const double sum = a[0] + a[1] + a[2] + a[3];
  for (int k = 0; k < 4; ++k) {
    result.w[k] = a[k] / sum;
  }
  if (withDerivatives) {
    const double ds = da[0] + da[1] + da[2] + da[3];
    const double dds = dda[0] + dda[1] + dda[2] + dda[3];
    for (int k = 0; k < 4; ++k) {
      // The quotient rule for a / sum, since the sum varies with t too; the second derivative
      // reuses this numerator.
      const double numerator = da[k] * sum - a[k] * ds;
      result.d1[k] = numerator / (sum * sum);
      result.d2[k] = ((dda[k] * sum - a[k] * dds) * sum * sum - 2 * sum * ds * numerator) /
                     (sum * sum * sum * sum);
    }
  }
  return result;
}

QPointF XSpline::pointAtSegment(int segment, double x) const {
  // Here x may be 1, which gives the segment's far end without stepping to the next segment.
  const Weights weights = weightsAt(segment, x, false);
  QPointF point;
  for (int k = 0; k < 4; ++k) {
    point += m_controlPoints[weights.index[k]].pos * weights.w[k];
  }
  return point;
}

QPointF XSpline::pointAt(double t) const {
  // A single point has no segment to locate, and weightsAt would read a second control point.
  if (numControlPoints() == 1) {
    return m_controlPoints.front().pos;
  }
  int segment = 0;
  double x = 0.0;
  locate(t, segment, x);
  return pointAtSegment(segment, x);
}

XSpline::PointWithDerivatives XSpline::pointAndDerivativesAt(double t) const {
  if (numControlPoints() == 1) {
    return {m_controlPoints.front().pos, QPointF(), QPointF()};
  }
  int segment = 0;
  double x = 0.0;
  locate(t, segment, x);
  Weights weights = weightsAt(segment, x, true);
  // Merge the repeated end point of the first or last segment.
  for (int k = 3; k > 0; --k) {
    // In the first segment entries 0 and 1 share an index, in the last entries 2 and 3. Adding
    // them up lets opposite contributions cancel before the size test below.
    if (weights.index[k] == weights.index[k - 1]) {
      weights.w[k - 1] += weights.w[k];
      weights.d1[k - 1] += weights.d1[k];
      weights.d2[k - 1] += weights.d2[k];
      weights.w[k] = weights.d1[k] = weights.d2[k] = 0.0;
    }
  }
  PointWithDerivatives result{};
  for (int k = 0; k < 4; ++k) {
    // All three magnitudes count, because a weight may be zero where its derivative is not.
    if (std::fabs(weights.w[k]) + std::fabs(weights.d1[k]) + std::fabs(weights.d2[k]) <=
        DBL_EPSILON) {
      continue;
    }
    const QPointF& pos = m_controlPoints[weights.index[k]].pos;
    result.point += pos * weights.w[k];
    result.firstDeriv += pos * weights.d1[k];
    result.secondDeriv += pos * weights.d2[k];
  }
  return result;
}

QPointF XSpline::pointAt(double t, spfit::SampleWeights& out) const {
  if (numControlPoints() == 1) {
    out.weights[0] = {1.0, 0};
    out.count = 1;
    return m_controlPoints.front().pos;
  }
  int segment = 0;
  double x = 0.0;
  locate(t, segment, x);
  const Weights weights = weightsAt(segment, x, false);
  QPointF point;
  for (int k = 0; k < 4; ++k) {
    point += m_controlPoints[weights.index[k]].pos * weights.w[k];
  }
  out.count = 0;
  // The repeated end point is merged so that each control point appears once in the output, which
  // then holds two to four entries. The returned point is the sum of the control points by these
  // same weights.
  if (segment == 0) {
    out.weights[out.count++] = {weights.w[0] + weights.w[1], segment};
  } else {
    out.weights[out.count++] = {weights.w[0], weights.index[0]};
    out.weights[out.count++] = {weights.w[1], segment};
  }
  if (segment == numSegments() - 1) {
    out.weights[out.count++] = {weights.w[2] + weights.w[3], segment + 1};
  } else {
    out.weights[out.count++] = {weights.w[2], segment + 1};
    out.weights[out.count++] = {weights.w[3], weights.index[3]};
  }
  return point;
}

void XSpline::controlPointWeightsAt(double t, std::vector<spfit::ControlPointWeight>& out) const {
  spfit::SampleWeights weights;
  pointAt(t, weights);
  out.assign(weights.weights, weights.weights + weights.count);
}

QPointF XSpline::pointClosestTo(const QPointF& target, double* tOut, double accuracy) const {
  auto distance2 = [&target](const QPointF& p) {
    const QPointF d = target - p;
    return QPointF::dotProduct(d, d);
  };
  if (m_controlPoints.size() < 2) {
    if (tOut) {
      *tOut = 0.0;
    }
    return m_controlPoints.empty() ? QPointF() : m_controlPoints.front().pos;
  }

  // The coarse pass measures the target against each segment's chord, not the curve, and keeps the
  // nearest. The curve's start is the initial candidate, and on a tie the earlier segment stays.
  // The choice is final: the bisection below does not leave this segment.
  int best = 0;
  double bestDistance2 = distance2(pointAtSegment(0, 0.0));
  for (int i = 0; i < numSegments(); ++i) {
    const QPointF a = pointAtSegment(i, 0.0);
    const QPointF b = pointAtSegment(i, 1.0);
    const LineProjector projector(QLineF(a, b));
    const double along = projector.projectionScalar(target);
    // Clamping to the chord's ends keeps a target beyond them from matching the chord's infinite
    // extension.
    const QPointF nearest = along <= 0 ? a : along >= 1 ? b : projector.projectionPoint(target);
    const double d2 = distance2(nearest);
    if (d2 < bestDistance2) {
      bestDistance2 = d2;
      best = i;
    }
  }

  double xl = 0.0;
  double xr = 1.0;
  QPointF left = pointAtSegment(best, xl);
  QPointF right = pointAtSegment(best, xr);
  const double accuracy2 = accuracy * accuracy;
  for (;;) {
    const QPointF gap = left - right;
    const double xm = (xl + xr) / 2;
    // Stop also once the parameters cannot be split any further.
    if (QPointF::dotProduct(gap, gap) <= accuracy2 || !(xm > xl && xm < xr)) {
      break;
    }
    const QPointF middle = pointAtSegment(best, xm);
    const LineProjector projector(QLineF(left, right));
    // Both points are projected on the current chord. A target that falls before the middle keeps
    // the left half, otherwise the right half is kept.
    if (projector.projectionScalar(target) < projector.projectionScalar(middle)) {
      right = middle;
      xr = xm;
    } else {
      left = middle;
      xl = xm;
    }
  }

  // The result is one of the two remaining ends, so point and parameter belong together exactly.
  const bool takeLeft = distance2(right) > distance2(left);
  if (tOut) {
    *tOut = (best + (takeLeft ? xl : xr)) / numSegments();
  }
  return takeLeft ? left : right;
}

bool XSpline::hasBackwardControlPoints() const {
  if (m_controlPoints.size() < 2) {
    return false;
  }
  // The reference direction runs from the curve's start to its end. If the two coincide it is
  // zero, no product is negative and the answer is false.
  const QPointF direction = pointAt(1.0) - pointAt(0.0);
  for (size_t i = 1; i < m_controlPoints.size(); ++i) {
    if (QPointF::dotProduct(m_controlPoints[i].pos - m_controlPoints[i - 1].pos, direction) < 0) {
      return true;
    }
  }
  return false;
}

void XSpline::sample(const SampleSink& sink, const spfit::SamplingParams& params, double fromT,
                     double toT) const {
  if (m_controlPoints.empty()) {
    return;
  }
  // DBL_MAX means no limit here and is passed on as it is, since its square would overflow.
  const double tol2 = params.tolerance == DBL_MAX ? DBL_MAX : params.tolerance * params.tolerance;
  const double max2 = params.maxSampleDistance == DBL_MAX
                          ? DBL_MAX
                          : params.maxSampleDistance * params.maxSampleDistance;
  spfit::SampleWeights weights;
  const QPointF head = pointAt(fromT, weights);
  sink(head, fromT, SAMPLE_HEAD, weights);
  if (numSegments() > 0) {
    spfit::SampleWeights tailWeights;
    const QPointF tail = pointAt(toT, tailWeights);
    // The tail is evaluated first because the recursion needs both ends, but reported last, so the
    // sink receives samples in order from fromT to toT. A single control point yields the head
    // alone.
    refineSamples(sink, tol2, max2, fromT, head, toT, tail);
    sink(tail, toT, SAMPLE_TAIL, tailWeights);
  }
}

void XSpline::refineSamples(const SampleSink& sink, double tol2, double max2, double ta,
                            const QPointF& pa, double tb, const QPointF& pb) const {
  const QPointF chord = pb - pa;
  const double chord2 = QPointF::dotProduct(chord, chord);
  // A NaN chord ends here too: no split would ever bring it within the tolerance.
  if (!(chord2 >= 1e-6)) {
    return;
  }
  const double segments = numSegments();
  const double tm = (ta + tb) / 2;
  // The knot nearest the middle. With four segments, the span 0.2 to 0.3 gives 0.25, which lies
  // inside; 0.25 to 0.5 gives 0.5, which is an end and does not count.
  const double tk = std::floor(tm * segments + 0.5) * (1.0 / segments);
  double ts = tk;
  QPointF ps;
  spfit::SampleWeights weights;
  SampleFlags flags = SAMPLE_KNOT;
  // The products test for strictly inside whether t rises or falls. A knot inside splits the span
  // without any tolerance test, so a flat stretch does not swallow it.
  if ((tk - ta) * (tb - ta) > 0 && (tk - tb) * (ta - tb) > 0) {
    ps = pointAt(tk, weights);
  } else {
    const QPointF pm = pointAt(tm, weights);
    // A chord too long is split whatever the curve's offset from it.
    if (max2 >= chord2) {
      // Flatness is judged by the middle point's distance from the line through the span's ends.
      const QPointF offset = pm - LineProjector(QLineF(pa, pb)).projectionPoint(pm);
      if (tol2 >= QPointF::dotProduct(offset, offset)) {
        return;
      }
    }
    ts = tm;
    ps = pm;
    flags = SAMPLE_ORDINARY;
  }
  // Reporting the split point between the two halves keeps the samples in order of travel.
  refineSamples(sink, tol2, max2, ta, pa, ts, ps);
  sink(ps, ts, flags, weights);
  refineSamples(sink, tol2, max2, ts, ps, tb, pb);
}

std::vector<QPointF> XSpline::toPolyline(const spfit::SamplingParams& params, double fromT,
                                         double toT) const {
  std::vector<QPointF> polyline;
  auto collect = [&polyline](const QPointF& p, double, SampleFlags, const spfit::SampleWeights&) {
    polyline.push_back(p);
  };
  // The polyline includes both end points; without control points it is empty.
  sample(ProxyFunction<decltype(collect), void, const QPointF&, double, SampleFlags,
                       const spfit::SampleWeights&>(collect),
         params, fromT, toT);
  return polyline;
}

spfit::QuadraticEnergy XSpline::controlPointsAttraction() const {
  return controlPointsAttraction(0, numSegments());
}

spfit::QuadraticEnergy XSpline::knotPointsAttraction() const {
  return knotPointsAttraction(0, numSegments());
}

namespace {

// Sum over consecutive points of |P_i - P_{i-1}|^2, each point a linear polynomial in the
// displacements.
template <typename PointPolynomial>
spfit::QuadraticEnergy xsplineEdgeEnergy(size_t numVars, int from, int to,
                                         const PointPolynomial& pointPolynomial) {
  spfit::VariablePairMap map(numVars);
  map.assignAllPairs();
  spfit::SparsePolynomial sum(map);
  // Edges run between consecutive indices from `from` to `to`, so equal bounds give a zero sum.
  // Points (0, 0) and (3, 4) contribute 9 + 16 = 25 at zero displacement.
  for (int i = from + 1; i <= to; ++i) {
    spfit::SparsePolynomial x0(map), y0(map), x1(map), y1(map);
    pointPolynomial(map, i - 1, x0, y0);
    pointPolynomial(map, i, x1, y1);
    const spfit::SparsePolynomial dx = x1 - x0;
    const spfit::SparsePolynomial dy = y1 - y0;
    sum += dx * dx;
    sum += dy * dy;
  }
  return sum.toEnergy(map);
}

}  // namespace

spfit::QuadraticEnergy XSpline::controlPointsAttraction(int from, int to) const {
  return xsplineEdgeEnergy(2 * m_controlPoints.size(), from, to,
                           [this](const spfit::VariablePairMap& map, int i,
                                  spfit::SparsePolynomial& x, spfit::SparsePolynomial& y) {
                             const QPointF& pos = m_controlPoints[i].pos;
                             // Point i owns variables 2i for x and 2i + 1 for y; the knot energy
                             // has to use the same numbering.
                             x = spfit::SparsePolynomial::variable(map, size_t(2 * i), pos.x());
                             y = spfit::SparsePolynomial::variable(map, size_t(2 * i + 1), pos.y());
                           });
}

spfit::QuadraticEnergy XSpline::knotPointsAttraction(int from, int to) const {
  std::vector<spfit::ControlPointWeight> weights;
  return xsplineEdgeEnergy(
      2 * m_controlPoints.size(), from, to,
      [this, &weights](const spfit::VariablePairMap& map, int i, spfit::SparsePolynomial& x,
                       spfit::SparsePolynomial& y) {
        // A knot is a weighted blend of nearby control points, so its polynomial combines their
        // variables. With a single control point there is no edge, and this call with its division
        // by zero is not reached.
        controlPointWeightsAt(parameterOfControlPoint(i), weights);
        for (const spfit::ControlPointWeight& cw : weights) {
          const QPointF& pos = m_controlPoints[cw.index].pos;
          spfit::SparsePolynomial px =
              spfit::SparsePolynomial::variable(map, size_t(2 * cw.index), pos.x());
          spfit::SparsePolynomial py =
              spfit::SparsePolynomial::variable(map, size_t(2 * cw.index + 1), pos.y());
          // Scaling the whole polynomial weights the current position and the displacement alike.
          px *= cw.weight;
          py *= cw.weight;
          x += px;
          y += py;
        }
      });
}
