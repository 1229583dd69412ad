#pragma once

#include <QPointF>
#include <algorithm>
#include <vector>

#include "math/spfit/FittableSpline.h"
#include "math/spfit/QuadraticEnergy.h"

// A uniform spline whose control points each carry a tension: -1 interpolates the point, 0
// makes a corner at it, 1 approximates it. The parameter t runs over [0, 1], control point i
// at i / (n - 1).
class XSpline : public spfit::FittableSpline {
 public:
  struct ControlPoint {
    QPointF pos;
    double tension;
  };

  struct PointWithDerivatives {
    QPointF point;
    QPointF firstDeriv;
    QPointF secondDeriv;

    double signedCurvature() const;
  };

  int numControlPoints() const override { return int(m_controlPoints.size()); }
  int numSegments() const { return std::max(numControlPoints() - 1, 0); }
  double parameterOfControlPoint(int index) const;

  void appendControlPoint(const QPointF& position, double tension);
  void insertControlPoint(int index, const QPointF& position, double tension);
  void eraseControlPoint(int index);
  QPointF controlPointPosition(int index) const override;
  void moveControlPoint(int index, const QPointF& position) override;
  double controlPointTension(int index) const;
  void setControlPointTension(int index, double tension);

  QPointF pointAt(double t) const;
  PointWithDerivatives pointAndDerivativesAt(double t) const;
  void controlPointWeightsAt(double t, std::vector<spfit::ControlPointWeight>& out) const override;
  // True when a step between consecutive control points runs against the end-to-end
  // direction; the curve fitters stop on it.
  bool hasBackwardControlPoints() const;
  // The curve point nearest to the target, found within `accuracy`; tOut may be null.
  QPointF pointClosestTo(const QPointF& target, double* tOut, double accuracy) const;

  void sample(const SampleSink& sink, const spfit::SamplingParams& params, double fromT = 0.0,
              double toT = 1.0) const override;
  std::vector<QPointF> toPolyline(const spfit::SamplingParams& params, double fromT = 0.0,
                                  double toT = 1.0) const;

  // Squared lengths of the control polygon's edges after displacing the control points; the
  // variables are the x and y displacements, 2i and 2i + 1.
  spfit::QuadraticEnergy controlPointsAttraction() const;
  spfit::QuadraticEnergy controlPointsAttraction(int from, int to) const;
  // The same over the curve points on the knots.
  spfit::QuadraticEnergy knotPointsAttraction() const;
  spfit::QuadraticEnergy knotPointsAttraction(int from, int to) const;

 private:
  struct Weights;

  Weights weightsAt(int segment, double x, bool withDerivatives) const;
  QPointF pointAtSegment(int segment, double x) const;
  // The point at t, and its control points' weights with the repeated end points merged.
  QPointF pointAt(double t, spfit::SampleWeights& weights) const;
  void locate(double t, int& segment, double& x) const;
  void refineSamples(const SampleSink& sink, double tol2, double max2, double ta, const QPointF& pa,
                     double tb, const QPointF& pb) const;

  std::vector<ControlPoint> m_controlPoints;
};
