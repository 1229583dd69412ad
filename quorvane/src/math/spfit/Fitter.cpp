#include "math/spfit/Fitter.h"

#include <cfloat>

namespace spfit {

Fitter::Fitter(FittableSpline& spline)
    : m_spline(&spline),
      m_solver(size_t(2 * spline.numControlPoints())),
      m_samplingParams{0.2, DBL_MAX} {}

void Fitter::setConstraints(const FitConstraints& constraints) {
  m_solver.setConstraints(constraints.constraints());
}

void Fitter::addAttractionForces(const ModelShape& shape, double fromT, double toT) {
  auto addSample = [this, &shape](const QPointF& p, double, FittableSpline::SampleFlags flags,
                                  const SampleWeights& weights) {
    const DistanceQuadratic term = shape.distanceTermAt(p, flags);
    const size_t g = size_t(weights.count);
    // Kept over the samples, made anew only where the neighbourhood's size changes.
    if (m_local.numVars() == 2 * g) {
      m_local.reset();
    } else {
      m_local = QuadraticEnergy(2 * g);
    }
    QuadraticEnergy& local = m_local;
    m_positions.resize(2 * g);
    m_indices.resize(2 * g);
    for (size_t j = 0; j < g; ++j) {
      const double wj = weights.weights[j].weight;
      for (size_t l = 0; l < g; ++l) {
        const double wl = weights.weights[l].weight;
        for (size_t a = 0; a < 2; ++a) {
          for (size_t b = 0; b < 2; ++b) {
            local.A(2 * j + a, 2 * l + b) += term.A[a + 2 * b] * wj * wl;
          }
        }
      }
      local.b[2 * j] += term.B[0] * wj;
      local.b[2 * j + 1] += term.B[1] * wj;
      const int k = weights.weights[j].index;
      const QPointF pos = m_spline->controlPointPosition(k);
      m_positions[2 * j] = pos.x();
      m_positions[2 * j + 1] = pos.y();
      m_indices[2 * j] = 2 * k;
      m_indices[2 * j + 1] = 2 * k + 1;
    }
    local.c = term.C;
    local.translateArguments(m_positions.data());
    m_solver.addExternalForce(local, m_indices);
  };
  m_spline->sample(
      ProxyFunction<decltype(addSample), void, const QPointF&, double, FittableSpline::SampleFlags,
                    const SampleWeights&>(addSample),
      m_samplingParams, fromT, toT);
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
