/*
 * Evaluates matrix products, negations and solves at once, drawing fresh pool space for each
 * result, so a chained expression uses up room for every intermediate as well. A pool of fixed
 * size has to count them all.
 */
#include "math/mcalc/Matrix.h"

#include <algorithm>
#include <cstddef>

#include "math/LinearSolver.h"

namespace mcalc {

namespace {

size_t matrixElementCount(const Matrix& m) { return size_t(m.rows()) * size_t(m.cols()); }

}  // namespace

Matrix Matrix::solve(const Matrix& b) const {
  const LinearSolver solver(uint64_t(m_rows), uint64_t(m_cols), uint64_t(b.cols()));
  // A 4 x 4 system with one right-hand column takes 4 values for the result, (4 + 1) * 4 = 20 for
  // the solver's scratch, and 4 indices.
  double* x = m_allocator->allocateValues(size_t(m_cols) * size_t(b.cols()));
  double* tmp = m_allocator->allocateValues(size_t(b.rows() + b.cols()) * size_t(m_cols));
  uint64_t* perm = m_allocator->allocateIndices(size_t(m_rows));
  solver.solve(m_data, x, b.data(), tmp, perm);
  return Matrix(m_allocator, x, m_cols, b.cols());
}

Matrix Matrix::write(double* buffer) const {
  std::copy(m_data, m_data + matrixElementCount(*this), buffer);
  return *this;
}

Matrix operator*(const Matrix& a, const Matrix& b) {
  Matrix result(a.allocator(), a.allocator()->allocateValues(size_t(a.rows()) * size_t(b.cols())),
                a.rows(), b.cols());
  for (int i = 0; i < a.rows(); ++i) {
    for (int j = 0; j < b.cols(); ++j) {
      double sum = 0.0;
      // The sum runs over a.cols(), so b must have exactly that many rows.
      for (int l = 0; l < a.cols(); ++l) {
        sum += a(i, l) * b(l, j);
      }
      result(i, j) = sum;
    }
  }
  return result;
}

Matrix operator-(const Matrix& a) {
  const size_t count = matrixElementCount(a);
  Matrix result(a.allocator(), a.allocator()->allocateValues(count), a.rows(), a.cols());
  for (size_t i = 0; i < count; ++i) {
    result.data()[i] = -a.data()[i];
  }
  return result;
}

}  // namespace mcalc
