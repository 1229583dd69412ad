#pragma once

#include "math/mcalc/AbstractAllocator.h"

namespace mcalc {

// A non-owning column-major view (element (i, j) at i + j * rows). Results of operations are
// allocated from the left operand's allocator and share it; nothing is freed before the
// allocator goes.
class Matrix {
 public:
  Matrix(AbstractAllocator<double>* allocator, double* data, int rows, int cols)
      : m_allocator(allocator), m_data(data), m_rows(rows), m_cols(cols) {}

  AbstractAllocator<double>* allocator() const { return m_allocator; }
  double* data() const { return m_data; }
  int rows() const { return m_rows; }
  int cols() const { return m_cols; }
  double& operator()(int i, int j) const { return m_data[i + j * m_rows]; }

  // The X with (*this) X = b; the solver's exceptions pass through.
  Matrix solve(const Matrix& b) const;

  // Copies the elements in storage order into `buffer`; the view stays over its own data.
  Matrix write(double* buffer) const;

 private:
  AbstractAllocator<double>* m_allocator;
  double* m_data;
  int m_rows;
  int m_cols;
};

Matrix operator*(const Matrix& a, const Matrix& b);
Matrix operator-(const Matrix& a);

}  // namespace mcalc
