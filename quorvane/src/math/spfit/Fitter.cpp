/*
 * Gathers constraints and forces in the solver, then has each optimize shift the spline's control
 * points by the displacements found. Constraints and forces must be in place before that call. The
 * solver's variables are counted once, at construction, so the spline has to keep its number of
 * control points while the fitter is in use.
 */
#include "math/spfit/Fitter.h"

#include <cfloat>

#include "math/spfit/SampleForceBatch.h"

namespace spfit {

Fitter::Fitter(FittableSpline& spline)
    : m_spline(&spline),
      m_solver(size_t(2 * spline.numControlPoints())),
      m_samplingParams{0.2, DBL_MAX} {}

void Fitter::setConstraints(const FitConstraints& constraints) {
  m_solver.setConstraints(constraints.constraints());
}

void Fitter::addAttractionForces(const ModelShape& shape, double fromT, double toT) {
  // The batch writes into the solver's own external force, so calls for different shapes or
  // parameter ranges count towards the same step.
  SampleForceBatch batch(*m_spline, m_solver.externalForce());
  auto addSample = [&batch, &shape](const QPointF& p, double, FittableSpline::SampleFlags flags,
                                    const SampleWeights& weights) {
    batch.add(shape.distanceTermAt(p, flags), weights);
  };
  m_spline->sample(ProxyFunction<decltype(addSample), void, const QPointF&, double,
                                 FittableSpline::SampleFlags, const SampleWeights&>(addSample),
                   m_samplingParams, fromT, toT);
  batch.flush();
}

void Fitter::addInternalForce(const QuadraticEnergy& force) { m_solver.internalForce() += force; }

double Fitter::internalForce() const { return m_solver.internalForce().c; }

double Fitter::externalForce() const { return m_solver.externalForce().c; }

FitResult Fitter::optimize(double internalForceWeight) {
  const FitResult result = m_solver.optimize(internalForceWeight);
  moveControlPoints(1.0);
  return result;
}

void Fitter::undoLastStep() {
  // The displacements are read from the solver, so the points move back before it undoes its own
  // state; positions return up to rounding.
  moveControlPoints(-1.0);
  m_solver.undoLastStep();
}

void Fitter::moveControlPoints(double sign) {
  const double* d = m_solver.displacements();
  for (int i = 0; i < m_spline->numControlPoints(); ++i) {
    m_spline->moveControlPoint(
        i, m_spline->controlPointPosition(i) + sign * QPointF(d[2 * i], d[2 * i + 1]));
  }
}

}  // namespace spfit
