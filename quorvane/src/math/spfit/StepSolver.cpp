/*
 * Finds the displacements that minimise the weighted forces under the constraints.
 * setConstraints() lays out the constraint rows, the caller fills both forces, and optimize() adds
 * the force part and solves. The constraints' right side follows each step, so it describes what
 * is left to move from the current position.
 */
#include "math/spfit/StepSolver.h"

#include <stdexcept>

#include "math/LinearSolver.h"
#include "math/mcalc/DynamicPoolAllocator.h"

namespace spfit {

StepSolver::StepSolver(size_t numVars)
    : m_numVars(numVars),
      m_system(numVars, numVars),
      m_rhs(numVars),
      m_solution(numVars),
      m_externalForce(numVars),
      m_internalForce(numVars) {}

void StepSolver::setConstraints(const std::list<LinearConstraint>& constraints) {
  const size_t n = m_numVars;
  const size_t total = n + constraints.size();
  m_system = imageproc::MatT(total, total);
  m_rhs = imageproc::VecT(total);
  m_solution = imageproc::VecT(total);
  size_t row = n;
  for (const LinearConstraint& constraint : constraints) {
    for (size_t i = 0; i < n; ++i) {
      // The coefficients go in as a row and, mirrored, as the column of the multiplier. The corner
      // where constraint rows and columns meet stays zero.
      m_system(row, i) = constraint.coefficients[i];
      m_system(i, row) = constraint.coefficients[i];
    }
    // A constraint reads coefficients * x + constant = 0, so the constant changes sides.
    m_rhs[row] = -constraint.constant;
    ++row;
  }
}

FitResult StepSolver::optimize(double internalForceWeight) {
  const size_t n = m_numVars;
  const size_t total = m_rhs.size();
  // Weighted and summed in place: from here on m_internalForce holds the total of both forces.
  QuadraticEnergy& weighted = m_internalForce;
  weighted *= internalForceWeight;
  weighted += m_externalForce;
  const QuadraticEnergy::Gradient grad = weighted.gradient();
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j) {
      m_system(i, j) = grad.A(i, j);
    }
    m_rhs[i] = -grad.b[i];
  }
  // The energy at zero displacement is just its constant.
  const double before = weighted.c;

  mcalc::DynamicPoolAllocator<double> pool;
  double* x = pool.allocateValues(total);
  double* tmp = pool.allocateValues(total * (total + 1));
  uint64_t* perm = pool.allocateIndices(total);
  try {
    LinearSolver(total, total, 1).solve(m_system.data(), x, m_rhs.data(), tmp, perm);
  } catch (const std::runtime_error&) {
    // Nothing has moved, so the constraints' right side stays as it is.
    m_internalForce.reset();
    m_externalForce.reset();
    m_solution = imageproc::VecT(total);
    return FitResult(before, before);
  }
  for (size_t i = 0; i < total; ++i) {
    m_solution[i] = x[i];
  }
  const double after = weighted.evaluate(m_solution.data());
  m_internalForce.reset();
  m_externalForce.reset();
  adjustConstraints(1.0);
  return FitResult(before, after);
}

void StepSolver::adjustConstraints(double sign) {
  const size_t n = m_numVars;
  for (size_t r = n; r < m_rhs.size(); ++r) {
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
      sum += m_system(r, i) * m_solution[i];
    }
    // For x_0 - 5 = 0 the right side is 5. After a step of x_0 = 5 it becomes 0, and a sign of -1
    // brings it back to 5.
    m_rhs[r] -= sign * sum;
  }
}

void StepSolver::undoLastStep() {
  adjustConstraints(-1.0);
  // With zero displacements a second undo changes nothing.
  m_solution = imageproc::VecT(m_rhs.size());
}

}  // namespace spfit
