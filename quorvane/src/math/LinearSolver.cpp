/*
 * Factors a copy of A into lower and upper triangles in place, then solves each column of B by
 * forward and back substitution. Rows are not moved: perm lists them in pivot order, and each
 * later step reads rows through it.
 */
#include "math/LinearSolver.h"

#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <utility>

LinearSolver::LinearSolver(uint64_t rowsA, uint64_t colsA, uint64_t colsB)
    : m_rowsA(rowsA), m_colsA(colsA), m_colsB(colsB) {
  if (rowsA < colsA) {
    throw std::runtime_error("LinearSolver: can's solve underdetermined systems");
  }
}

void LinearSolver::solve(const double* A, double* X, const double* B, double* tmp,
                         uint64_t* perm) const {
  const uint64_t m = m_rowsA;
  const uint64_t n = m_colsA;
  const uint64_t k = m_colsB;
  // An absolute threshold, not scaled by the entries.
  const double tol = std::sqrt(DBL_EPSILON);

  double* const w = tmp;  // working copy of A
  // The scratch holds m * n values for the copy of A, then n * k for the intermediate solution.
  double* const y = tmp + m * n;
  auto W = [w, m](uint64_t row, uint64_t col) -> double& { return w[row + col * m]; };
  for (uint64_t i = 0; i < m * n; ++i) {
    w[i] = A[i];
  }
  for (uint64_t i = 0; i < m; ++i) {
    perm[i] = i;
  }

  for (uint64_t c = 0; c < n; ++c) {
    uint64_t best = c;
    double largest = std::fabs(W(perm[c], c));
    for (uint64_t j = c + 1; j < m; ++j) {
      const double magnitude = std::fabs(W(perm[j], c));
      if (magnitude > largest) {
        largest = magnitude;
        best = j;
      }
    }
    if (largest <= tol) {
      throw std::runtime_error("LinearSolver: not a full rank matrix");
    }
    std::swap(perm[c], perm[best]);
    const uint64_t p = perm[c];
    const double r = 1.0 / W(p, c);
    for (uint64_t j = c + 1; j < m; ++j) {
      const uint64_t q = perm[j];
      const double h = W(q, c);
      // Storing 0 also makes forward substitution skip this row's term, in step with the
      // elimination skipped here.
      if (std::fabs(h) <= tol) {
        W(q, c) = 0.0;
        continue;
      }
      const double f = h * r;
      // The multiplier takes the place of the eliminated entry; forward substitution reads it back
      // from there.
      W(q, c) = f;
      for (uint64_t l = c + 1; l < n; ++l) {
        W(q, l) -= f * W(p, l);
      }
    }
  }

  // Forward substitution, and the surplus equations checked against it.
  for (uint64_t j = 0; j < k; ++j) {
    double* yj = y + j * n;
    const double* bj = B + j * m;
    for (uint64_t i = 0; i < n; ++i) {
      double sum = bj[perm[i]];
      for (uint64_t l = 0; l < i; ++l) {
        sum -= W(perm[i], l) * yj[l];
      }
      yj[i] = sum;
    }
    // Rows from n on have no pivot, so each must already be satisfied. All columns are checked
    // before X is touched.
    for (uint64_t i = n; i < m; ++i) {
      double residual = bj[perm[i]];
      for (uint64_t l = 0; l < n; ++l) {
        residual -= W(perm[i], l) * yj[l];
      }
      if (std::fabs(residual) > tol) {
        throw std::runtime_error("LinearSolver: inconsistent overdetermined system");
      }
    }
  }

  for (uint64_t j = 0; j < k; ++j) {
    const double* yj = y + j * n;
    double* xj = X + j * n;
    // The test decrements the unsigned index after comparing, so the loop runs n - 1 down to 0
    // without wrapping.
    for (uint64_t i = n; i-- > 0;) {
      double sum = yj[i];
      for (uint64_t l = n - 1; l > i; --l) {
        sum -= W(perm[i], l) * xj[l];
      }
      xj[i] = sum / W(perm[i], i);
    }
  }
}
