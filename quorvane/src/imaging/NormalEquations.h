#pragma once

#include <cstddef>

namespace imageproc {

// Solves the n x n normal equations a c = b of a least-squares fit after adding 1e-5 to the
// diagonal of `a` (row by row; symmetric). When the system still cannot be solved,
// `coefficients` keeps its values and false is returned.
bool solveNormalEquations(double* a, const double* b, size_t n, double* coefficients);

}  // namespace imageproc
