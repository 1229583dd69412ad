#pragma once

#include "math/spfit/FitConstraints.h"
#include "math/spfit/FitResult.h"
#include "math/spfit/FittableSpline.h"
#include "math/spfit/ModelShape.h"
#include "math/spfit/QuadraticEnergy.h"
#include "math/spfit/StepSolver.h"

namespace spfit {

// Moves a spline's control points towards a target shape, one constrained quadratic step at a
// time. Forces are used up by each step and must be added again before the next.
class Fitter {
 public:
  explicit Fitter(FittableSpline& spline);

  void setConstraints(const FitConstraints& constraints);
  void setSamplingParams(const SamplingParams& params) { m_samplingParams = params; }
  void addAttractionForces(const ModelShape& shape, double fromT = 0.0, double toT = 1.0);
  void addInternalForce(const QuadraticEnergy& force);
  // The accumulated forces at zero displacement.
  double internalForce() const;
  double externalForce() const;
  FitResult optimize(double internalForceWeight);
  void undoLastStep();

 private:
  void moveControlPoints(double sign);

  FittableSpline* m_spline;
  StepSolver m_solver;
  SamplingParams m_samplingParams;
};

}  // namespace spfit
