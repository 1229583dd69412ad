/*
 * Turns collected curves into a model in stages: each curve is cut and fitted on its own, the
 * results are sorted from top to bottom, and a limited set of pairs is tried as top and bottom
 * edge. A pair's score is the summed deviation from straight lines that the curves show once
 * mapped through it, and the lowest sum wins. Both bounds and at least two curves must be set
 * before buildModel(), which leaves the collected data unchanged. A curve whose fit fails drops
 * out without ending the build.
 */
#include "dewarping/DistortionModelBuilder.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>
#include <stdexcept>

#include "core/DebugImages.h"
#include "dewarping/Curve.h"
#include "dewarping/CylindricalMapper.h"
#include "math/LineGeometry.h"
#include "math/LineProjector.h"
#include "math/LinearSolver.h"
#include "math/mcalc/DynamicPoolAllocator.h"
#include "math/spfit/FitConstraints.h"
#include "math/spfit/Fitter.h"
#include "math/spfit/PolylineModelShape.h"
#include "math/spfit/WeightRamp.h"

namespace dewarping {

namespace {

double builderDot(const QPointF& a, const QPointF& b) { return a.x() * b.x() + a.y() * b.y(); }

// Weights each segment's midpoint by its length, so closely spaced vertices do not drag the centre
// towards them. Points at x = 0, 1 and 10 give (0.5 * 1 + 5.5 * 9) / 10 = 5, where a plain mean of
// the vertices gives 3.67. A polyline of almost no length returns its first point, which avoids
// dividing by a total near zero.
QPointF lengthWeightedCenter(const std::vector<QPointF>& polyline) {
  if (polyline.empty()) {
    return QPointF();
  }
  QPointF sum;
  double total = 0.0;
  for (size_t i = 1; i < polyline.size(); ++i) {
    const double len = QLineF(polyline[i - 1], polyline[i]).length();
    sum += 0.5 * (polyline[i - 1] + polyline[i]) * len;
    total += len;
  }
  return total < 1e-6 ? polyline.front() : sum / total;
}

// Beyond the traced ends only the knots are pulled to the end vertex; the smoothing term
// shapes the rest of the extension.
class ExtensionModelShape final : public spfit::PolylineModelShape {
 public:
  using PolylineModelShape::PolylineModelShape;

  spfit::DistanceQuadratic distanceTermFor(const QPointF& p,
                                           spfit::FittableSpline::SampleFlags sampleFlags,
                                           int featureFlags, const spfit::LocalFrame& frame,
                                           double curvature) const override {
    if (featureFlags == DEFAULT_FEATURE) {
      return spfit::DistanceQuadratic::curvatureWeighted(frame, curvature, p);
    }
    if (sampleFlags & spfit::FittableSpline::SAMPLE_KNOT) {
      return spfit::DistanceQuadratic::pointDistance(frame.origin);
    }
    return spfit::DistanceQuadratic(QPointF(), QPointF(1, 0), QPointF(0, 1), 0.0, 0.0);
  }
};

// The mean absolute vertical deviation of the points from their least-squares line.
double straightLineDeviation(const std::vector<QPointF>& points) {
  double sxx = 0.0;
  double sx = 0.0;
  double sxy = 0.0;
  double sy = 0.0;
  for (const QPointF& p : points) {
    sxx += p.x() * p.x();
    sx += p.x();
    sxy += p.x() * p.y();
    sy += p.y();
  }
  // Normal equations for y = kc[0] * x + kc[1]. Points (0,0), (1,1), (2,0) give slope 0 and
  // intercept 1/3, so the mean deviation is (1/3 + 2/3 + 1/3) / 3 = 0.44. Points that share one x
  // leave the matrix singular, with no unique line to find.
  const double ata[4] = {sxx, sx, sx, double(points.size())};
  const double aty[2] = {sxy, sy};
  mcalc::DynamicPoolAllocator<double> pool;
  double* kc = pool.allocateValues(2);
  LinearSolver(2, 2, 1).solve(ata, kc, aty, pool.allocateValues(2 * 3), pool.allocateIndices(2));
  double sum = 0.0;
  for (const QPointF& p : points) {
    sum += std::fabs(p.y() - (kc[0] * p.x() + kc[1]));
  }
  return sum / double(points.size());
}

void drawStretchedBounds(QPainter& painter, const QLineF& bound1, const QLineF& bound2,
                         const QRectF& rect) {
  // The loop variable is a copy, so stretching it leaves the caller's bounds as they were.
  for (QLineF bound : {bound1, bound2}) {
    stretchLineToRect(bound, rect);
    painter.drawLine(bound);
  }
}

QPen builderPen(const QColor& color, double width) {
  QPen pen(color);
  pen.setWidthF(width);
  return pen;
}

}  // namespace

// Keeps the best pair seen so far as pointers into the vector it was given. That vector must
// outlive the scorer and must not be resized or reordered while the scorer or its results are in
// use.
class DistortionModelBuilder::PairScorer {
 public:
  explicit PairScorer(const std::vector<PreparedCurve>& curves) : m_curves(&curves) {}

  // Maps the trimmed points of every curve through the pair's mapper and adds up how far each is
  // from straight. Trimmed points are used because they were traced, while the extended ends are
  // the spline's own guess. The comparison is strict, so among equal totals the pair scored first
  // stays.
  void score(const PreparedCurve& top, const PreparedCurve& bottom) {
    DistortionModel model;
    model.setTopCurve(Curve(top.extendedPolyline));
    model.setBottomCurve(Curve(bottom.extendedPolyline));
    if (!model.isValid()) {
      return;
    }
    double total = 0.0;
    try {
      const CylindricalMapper mapper(top.extendedPolyline, bottom.extendedPolyline, 2.0);
      std::vector<QPointF> dewarped;
      for (const PreparedCurve& curve : *m_curves) {
        dewarped.clear();
        for (const QPointF& p : curve.trimmedPolyline) {
          dewarped.push_back(mapper.warpedToDewarped(p));
        }
        try {
          total += straightLineDeviation(dewarped);
        } catch (const std::runtime_error&) {
          // A curve that has no line fit adds a heavy fixed cost, but the pair stays in the
          // running.
          total += 1000.0;
        }
        // The deviations are never negative, so a pair that is no better now never will be.
        if (!(total < m_bestScore)) {
          // Because the test is negated, a total that is NaN also ends here and cannot become the
          // best.
          return;
        }
      }
    } catch (const std::runtime_error&) {
      // If the mapper cannot be built for this pair, or cannot map some point, the pair is dropped
      // and the previous best stands.
      return;
    }
    if (total < m_bestScore) {
      m_bestScore = total;
      m_bestTop = &top;
      m_bestBottom = &bottom;
    }
  }

  const PreparedCurve* bestTop() const { return m_bestTop; }
  const PreparedCurve* bestBottom() const { return m_bestBottom; }

 private:
  const PreparedCurve* m_bestTop = nullptr;
  const PreparedCurve* m_bestBottom = nullptr;
  double m_bestScore = DBL_MAX;
  const std::vector<PreparedCurve>* m_curves;
};

// Right is down turned by a quarter: with y growing downwards, down (0,1) gives right (1,0). The
// bounds start with no length, which buildModel() takes as not set.
DistortionModelBuilder::DistortionModelBuilder(const QPointF& downDirection)
    : m_downDirection(downDirection),
      m_rightDirection(downDirection.y(), -downDirection.x()),
      m_bound1(QPointF(0, 0), QPointF(0, 0)),
      m_bound2(QPointF(0, 0), QPointF(0, 0)) {}

void DistortionModelBuilder::setVerticalBounds(const QLineF& bound1, const QLineF& bound2) {
  m_bound1 = bound1;
  m_bound2 = bound2;
}

void DistortionModelBuilder::addCurve(const std::vector<QPointF>& polyline) {
  if (polyline.size() < 2) {
    return;
  }
  // With right as (1,0), a line from (90,10) to (10,12) gives -80 and is stored reversed. A common
  // direction matters because DistortionModel::isValid() rejects a top and bottom curve that run
  // opposite ways. A product of exactly zero also reverses.
  if (builderDot(polyline.back() - polyline.front(), m_rightDirection) > 0) {
    m_curves.push_back(polyline);
  } else {
    m_curves.emplace_back(polyline.rbegin(), polyline.rend());
  }
}

// A direction is mapped as a line from the origin and read back as the difference of its ends, so
// a shift cancels out. Right is mapped separately, not derived from the new down, since a
// transform may not keep the right angle. Lengths may change too, so neither vector can be taken
// as a unit vector.
void DistortionModelBuilder::transform(const QTransform& xf) {
  const QLineF down = xf.map(QLineF(QPointF(0, 0), m_downDirection));
  const QLineF right = xf.map(QLineF(QPointF(0, 0), m_rightDirection));
  m_downDirection = down.p2() - down.p1();
  m_rightDirection = right.p2() - right.p1();
  m_bound1 = xf.map(m_bound1);
  m_bound2 = xf.map(m_bound2);
  for (std::vector<QPointF>& curve : m_curves) {
    for (QPointF& p : curve) {
      p = xf.map(p);
    }
  }
}

// Pairs one of the first three curves with one of the last three, keeping the top index below the
// bottom one. The ranges overlap for small n: n = 4 gives the six pairs of 0 to 3, n = 1 gives
// none, and from n = 6 on there are nine.
std::vector<std::pair<int, int>> DistortionModelBuilder::systematicPairs(int n) {
  std::vector<std::pair<int, int>> pairs;
  for (int k = 0; k < std::min(3, n); ++k) {
    for (int j = std::max(0, n - 3); j < n; ++j) {
      if (k < j) {
        pairs.emplace_back(k, j);
      }
    }
  }
  return pairs;
}

std::vector<std::pair<int, int>> DistortionModelBuilder::randomPairs(int n) {
  std::vector<std::pair<int, int>> pairs;
  if (n <= 0) {
    return pairs;
  }
  // Seeded at every call, so that one set of curves always gives one model.
  std::minstd_rand generator(0);
  for (int i = 0; i < 10; ++i) {
    const int a = int(generator() % unsigned(n));
    const int b = int(generator() % unsigned(n));
    // Equal draws are skipped, so fewer than ten pairs may come back, and none for n = 1. Repeated
    // pairs may occur; they cannot change the result, as an equal score does not replace the best.
    if (std::min(a, b) < std::max(a, b)) {
      pairs.emplace_back(std::min(a, b), std::max(a, b));
    }
  }
  return pairs;
}

DistortionModel DistortionModelBuilder::buildModel(DebugImages* dbg,
                                                   const QImage* background) const {
  if (m_curves.size() < 2 || m_bound1.p1() == m_bound1.p2() || m_bound2.p1() == m_bound2.p2()) {
    return DistortionModel();
  }
  std::vector<PreparedCurve> prepared;
  for (const std::vector<QPointF>& polyline : m_curves) {
    try {
      // Only BadCurve is absorbed here, and it costs just this curve; other exceptions leave
      // buildModel().
      prepared.push_back(prepareCurve(polyline));
    } catch (const BadCurve&) {
    }
  }
  if (prepared.empty()) {
    return DistortionModel();
  }
  // The sort has to come before scoring: the pair functions take a lower index to mean higher on
  // the page, and the scorer keeps addresses of these elements.
  std::sort(prepared.begin(), prepared.end(),
            [](const PreparedCurve& a, const PreparedCurve& b) { return a.order < b.order; });
  const int n = int(prepared.size());
  PairScorer scorer(prepared);
  for (const auto& [top, bottom] : systematicPairs(n)) {
    scorer.score(prepared[top], prepared[bottom]);
  }
  for (const auto& [top, bottom] : randomPairs(n)) {
    scorer.score(prepared[top], prepared[bottom]);
  }

  if (dbg && background && !background->isNull()) {
    // The pen grows with the image diagonal, so lines stay visible at any size: 3000 x 4000 pixels
    // give 5000 / 500 = 10.
    const double width =
        std::hypot(double(background->width()), double(background->height())) / 500.0;
    const QRectF rect(background->rect());
    {
      QImage canvas = background->convertToFormat(QImage::Format_RGB32);
      QPainter painter(&canvas);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(builderPen(QColor(0, 0, 255, 180), width));
      drawStretchedBounds(painter, m_bound1, m_bound2, rect);
      for (const PreparedCurve& curve : prepared) {
        painter.drawPolyline(curve.trimmedPolyline.data(), int(curve.trimmedPolyline.size()));
      }
      painter.setPen(Qt::NoPen);
      painter.setBrush(Qt::magenta);
      for (const PreparedCurve& curve : prepared) {
        for (const QPointF& p : curve.trimmedPolyline) {
          painter.drawEllipse(p, width / 2, width / 2);
        }
      }
      painter.end();
      dbg->add(canvas, "trimmed_polylines");
    }
    {
      QImage canvas = background->convertToFormat(QImage::Format_RGB32);
      QPainter painter(&canvas);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(builderPen(QColor(0, 0, 255, 180), width));
      drawStretchedBounds(painter, m_bound1, m_bound2, rect);
      for (const PreparedCurve& curve : prepared) {
        const std::vector<QPointF>& line = curve.extendedPolyline;
        if (line.empty()) {
          continue;
        }
        // Comparing addresses works because the scorer points into this same vector and the loop
        // takes its elements by reference.
        const bool chosen = &curve == scorer.bestTop() || &curve == scorer.bestBottom();
        painter.setPen(builderPen(chosen ? QColor(69, 255, 83, 180) : QColor(0, 0, 255, 140),
                                  width));
        painter.drawPolyline(line.data(), int(line.size()));
        painter.setPen(builderPen(QColor(255, 40, 5, 140), width));
        const QPointF overall = line.back() - line.front();
        // Finds runs of segments that go against the curve's overall direction and draws them over
        // it in red. If only the steps 2 to 3 and 3 to 4 go back, i = 3 and end = 5, so three
        // points starting at index 2 are drawn. The step that ended the run is already known to go
        // forward, hence the jump to end + 1.
        for (size_t i = 1; i < line.size();) {
          size_t end = i;
          while (end < line.size() && builderDot(line[end] - line[end - 1], overall) < 0) {
            ++end;
          }
          if (end > i) {
            painter.drawPolyline(line.data() + i - 1, int(end - i + 1));
          }
          i = end + 1;
        }
        painter.setPen(Qt::NoPen);
        const XSpline& spline = curve.extendedSpline;
        painter.setBrush(QColor(255, 0, 255));
        // Magenta marks the curve at each control point's parameter, red the control point itself,
        // which need not lie on the curve.
        for (int i = 0; i < spline.numControlPoints(); ++i) {
          painter.drawEllipse(spline.pointAt(spline.parameterOfControlPoint(i)), width / 2,
                              width / 2);
        }
        painter.setBrush(QColor(255, 0, 0));
        for (int i = 0; i < spline.numControlPoints(); ++i) {
          painter.drawEllipse(spline.controlPointPosition(i), width / 2, width / 2);
        }
      }
      painter.end();
      dbg->add(canvas, "distortion_model");
    }
  }

  DistortionModel model;
  // Both pointers are set together, so testing one is enough. If no pair passed scoring, the model
  // stays empty.
  if (scorer.bestTop()) {
    model.setTopCurve(Curve(scorer.bestTop()->extendedPolyline));
    model.setBottomCurve(Curve(scorer.bestBottom()->extendedPolyline));
  }
  return model;
}

DistortionModelBuilder::PreparedCurve DistortionModelBuilder::prepareCurve(
    const std::vector<QPointF>& polyline) const {
  const LineProjector projector1(m_bound1);
  const LineProjector projector2(m_bound2);
  const QPointF& first = polyline.front();
  const QPointF& last = polyline.back();
  std::pair<QLineF, QLineF> bounds(m_bound2, m_bound1);
  // Gives each curve end its nearer bound by comparing the summed distances of the two possible
  // assignments. With bound1 at x = 0, bound2 at x = 100 and a curve from 10 to 95, the sums are 5
  // + 10 against 95 + 90, so the front gets bound1. The order in which the bounds were set
  // therefore does not matter.
  if (projector2.projectionDist(last) + projector1.projectionDist(first) <
      projector1.projectionDist(last) + projector2.projectionDist(first)) {
    bounds = {m_bound1, m_bound2};
  }
  PreparedCurve curve;
  curve.trimmedPolyline = clipToBounds(polyline, bounds.first, bounds.second);
  // The centre comes from the whole traced line, not the trimmed one, so clipping does not affect
  // the sorting.
  const QPointF center = lengthWeightedCenter(polyline);
  curve.extendedSpline = fitExtendedSpline(curve.trimmedPolyline, bounds);
  curve.extendedPolyline = curve.extendedSpline.toPolyline({0.2, DBL_MAX}, 0.0, 1.0);
  curve.order = builderDot(center, m_downDirection);
  return curve;
}

std::vector<QPointF> DistortionModelBuilder::clipToBounds(const std::vector<QPointF>& polyline,
                                                          const QLineF& frontBound,
                                                          const QLineF& backBound) {
  std::deque<QPointF> points(polyline.begin(), polyline.end());
  if (points.size() < 2) {
    return polyline;
  }
  QPointF crossing;
  // Cuts only when the two ends lie on opposite sides of the bound. With the bound at x = 0 and
  // points at -20, -10, 5, 30, the first is dropped, the loop stops at the segment from -10 to 5,
  // and -10 is replaced by the crossing, leaving 0, 5, 30. At least two points remain.
  if (sideProduct(frontBound, points.front(), points.back()) < 0) {
    while (points.size() > 2 && sideProduct(frontBound, points[0], points[1]) > 0) {
      points.pop_front();
    }
    // An intersection beyond the ends of either segment counts too, so a bound may be shorter than
    // the page; only parallel lines leave the end point as it is.
    if (QLineF(points[0], points[1]).intersects(frontBound, &crossing) != QLineF::NoIntersection) {
      points.front() = crossing;
    }
  }
  if (sideProduct(backBound, points.front(), points.back()) < 0) {
    while (points.size() > 2 &&
           sideProduct(backBound, points[points.size() - 1], points[points.size() - 2]) > 0) {
      points.pop_back();
    }
    const size_t n = points.size();
    if (QLineF(points[n - 2], points[n - 1]).intersects(backBound, &crossing) !=
        QLineF::NoIntersection) {
      points.back() = crossing;
    }
  }
  return std::vector<QPointF>(points.begin(), points.end());
}

// Fits in two stages. A straight spline along the chord is first stretched until its ends lie on
// the bounds, then it is bent towards the polyline with the ends still held there. Starting from
// the straight, already extended shape gives the second stage a regular spline to work from.
XSpline DistortionModelBuilder::fitExtendedSpline(const std::vector<QPointF>& polyline,
                                                  const std::pair<QLineF, QLineF>& bounds) {
  const QLineF chord(polyline.front(), polyline.back());
  XSpline spline;
  for (int i = 0; i < 5; ++i) {
    spline.appendControlPoint(chord.pointAt(i / 4.0), 1.0);
  }
  const ExtensionModelShape shape(polyline);

  spfit::Fitter fitter(spline);
  fitter.setSamplingParams({0.2, 10.0});
  spfit::WeightRamp ramp(0.8);
  ramp.setTarget(0.1);
  ramp.setIterationsToTarget(19);

  spfit::FitConstraints placing(spline);
  placing.constrainSplinePoint(0.0, bounds.first);
  placing.constrainSplinePoint(1.0, bounds.second);
  for (int i = 0; i < 5; ++i) {
    // Holding every control point's parameter on the chord keeps the spline straight while its
    // ends move out to the bounds.
    placing.constrainSplinePoint(spline.parameterOfControlPoint(i), chord);
  }
  fitter.setConstraints(placing);
  fitter.addInternalForce(spline.knotPointsAttraction());
  fitter.optimize(1.0);

  // The new set drops the chord constraints, so the spline can bend, but repeats the two for the
  // ends.
  spfit::FitConstraints ends(spline);
  ends.constrainSplinePoint(0.0, bounds.first);
  ends.constrainSplinePoint(1.0, bounds.second);
  fitter.setConstraints(ends);
  // The weight of the smoothing forces goes from 0.8 towards 0.1, so the early steps stay stiff
  // and later ones follow the polyline more closely. The ramp advances after each step, so the
  // twentieth is the one that runs at the target.
  for (int iteration = 0; iteration < 20; ++iteration) {
    fitter.addAttractionForces(shape, 0.0, 1.0);
    fitter.addInternalForce(spline.controlPointsAttraction());
    const spfit::FitResult result =
        fitter.optimize(ramp.internalForceWeight(fitter.internalForce(), fitter.externalForce()));
    // Control points that run backwards mean the spline is folding over. On the first step there
    // is no earlier fit to return to and the curve is given up; later the last step is undone and
    // the fit before it is kept.
    if (spline.hasBackwardControlPoints()) {
      if (iteration == 0) {
        throw BadCurve();
      }
      fitter.undoLastStep();
      break;
    }
    if (result.improvementPercent() < 0.5) {
      break;
    }
    ramp.nextIteration();
  }
  return spline;
}

}  // namespace dewarping
