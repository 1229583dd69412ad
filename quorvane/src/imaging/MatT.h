#pragma once

#include <cstddef>
#include <vector>

namespace imageproc {

// rows x cols doubles, zero-filled at construction; element (r, c) at r * cols + c.
class MatT {
 public:
  MatT() = default;
  MatT(size_t rows, size_t cols) : m_rows(rows), m_cols(cols), m_data(rows * cols, 0.0) {}

  size_t rows() const { return m_rows; }
  size_t cols() const { return m_cols; }
  double* data() { return m_data.data(); }
  const double* data() const { return m_data.data(); }
  double& operator()(size_t r, size_t c) { return m_data[r * m_cols + c]; }
  double operator()(size_t r, size_t c) const { return m_data[r * m_cols + c]; }

 private:
  size_t m_rows = 0;
  size_t m_cols = 0;
  std::vector<double> m_data;
};

}  // namespace imageproc
