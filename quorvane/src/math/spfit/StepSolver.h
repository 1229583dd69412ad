#pragma once

#include <cstddef>
#include <list>

#include "imaging/MatT.h"
#include "imaging/VecT.h"
#include "math/spfit/FitResult.h"
#include "math/spfit/LinearConstraint.h"
#include "math/spfit/QuadraticEnergy.h"

namespace spfit {

// Minimises the weighted sum of an internal and an external quadratic force over N variables
// under linear equality constraints, by one solve of the Lagrange system per step.
class StepSolver {
 public:
  explicit StepSolver(size_t numVars);

  void setConstraints(const std::list<LinearConstraint>& constraints);
  QuadraticEnergy& internalForce() { return m_internalForce; }
  const QuadraticEnergy& internalForce() const { return m_internalForce; }
  QuadraticEnergy& externalForce() { return m_externalForce; }
  const QuadraticEnergy& externalForce() const { return m_externalForce; }

  // A failed solve leaves zero displacements and reports no improvement. Both forces are
  // reset either way.
  FitResult optimize(double internalForceWeight);
  // Re-expresses the constraints after the displacements were applied (+1) or taken back (-1).
  void adjustConstraints(double sign);
  void undoLastStep();
  // The last step's N displacements.
  const double* displacements() const { return m_solution.data(); }

 private:
  size_t m_numVars;
  imageproc::MatT m_system;
  imageproc::VecT m_rhs;
  imageproc::VecT m_solution;
  QuadraticEnergy m_externalForce;
  QuadraticEnergy m_internalForce;
};

}  // namespace spfit
