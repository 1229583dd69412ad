#pragma once

#include <cstdint>

// Exact Gaussian elimination with partial pivoting for A X = B, with A of m x n (m >= n) and
// B of m x k, every matrix a flat column-major array (element (i, j) at i + j * rows). More
// equations than variables are accepted only when the surplus ones agree with the solution;
// least squares is the caller's business (normal equations).
class LinearSolver {
 public:
  // Throws std::runtime_error for m < n.
  LinearSolver(uint64_t rowsA, uint64_t colsA, uint64_t colsB);

  // X receives n x k values and is written only on success. tmp is scratch of at least
  // n * (m + k) doubles, perm of at least m indices. Throws std::runtime_error when a pivot is
  // too small or a surplus equation is missed.
  void solve(const double* A, double* X, const double* B, double* tmp, uint64_t* perm) const;

 private:
  uint64_t m_rowsA;
  uint64_t m_colsA;
  uint64_t m_colsB;
};
