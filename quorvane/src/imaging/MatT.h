#pragma once

#include <cstddef>
#include <vector>

namespace imageproc {

// rows x cols doubles, zero-filled at construction; column-major, element (r, c) at
// r + c * rows, the layout the solver and the spline fitter share.
class MatT {
 public:
  MatT() = default;
  MatT(size_t rows, size_t cols) : m_rows(rows), m_cols(cols), m_data(rows * cols, 0.0) {}

  size_t rows() const { return m_rows; }
  size_t cols() const { return m_cols; }
  double* data() { return m_data.data(); }
  const double* data() const { return m_data.data(); }
  double& operator()(size_t r, size_t c) { return m_data[r + c * m_rows]; }
  double operator()(size_t r, size_t c) const { return m_data[r + c * m_rows]; }

  // Every element times `factor`.
  MatT scaled(double factor) const {
    MatT result(*this);
    for (double& value : result.m_data) {
      value *= factor;
    }
    return result;
  }

  // Element-wise sum; `other` has the same shape.
  MatT& operator+=(const MatT& other) {
    for (size_t i = 0; i < m_data.size(); ++i) {
      m_data[i] += other.m_data[i];
    }
    return *this;
  }

 private:
  size_t m_rows = 0;
  size_t m_cols = 0;
  std::vector<double> m_data;
};

}  // namespace imageproc
