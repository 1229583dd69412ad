#include "imaging/NormalEquations.h"

#include <algorithm>
#include <stdexcept>

#include "math/LinearSolver.h"
#include "math/mcalc/DynamicPoolAllocator.h"

namespace imageproc {

bool solveNormalEquations(double* a, const double* b, size_t n, double* coefficients) {
  for (size_t i = 0; i < n; ++i) {
    a[i * n + i] += 1e-5;
  }
  mcalc::DynamicPoolAllocator<double> pool;
  double* x = pool.allocateValues(n);
  double* scratch = pool.allocateValues(n * (n + 1));
  uint64_t* perm = pool.allocateIndices(n);
  try {
    // Symmetric: the row-major matrix reads as the solver's column-major one.
    LinearSolver(n, n, 1).solve(a, x, b, scratch, perm);
  } catch (const std::runtime_error&) {
    return false;  // not of full rank
  }
  std::copy(x, x + n, coefficients);
  return true;
}

}  // namespace imageproc
