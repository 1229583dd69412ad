#pragma once

#include <QRect>
#include <vector>

namespace imageproc {

// Summed-area table of (width + 1) x (height + 1) elements built row by row: element
// (x + 1, y + 1) is the sum of every value at columns <= x and rows <= y; row 0 and column 0
// are zero. Unsigned T may wrap: a window sum stays exact modulo 2^bits.
template <typename T>
class IntegralImage {
 public:
  IntegralImage(int width, int height)
      : m_stride(width + 1), m_rows(height + 1), m_data(size_t(width + 1) * size_t(height + 1)) {
    // The first row is zero (vector value-initialises); writing starts at row 1.
    m_write = m_stride;
  }

  void beginRow() {
    m_rowSum = T(0);
    m_data[m_write] = T(0);
    ++m_write;
  }

  void push(T value) {
    m_rowSum += value;
    m_data[m_write] = T(m_rowSum + m_data[m_write - m_stride]);
    ++m_write;
  }

  // The sum of the values inside r (which must lie inside the table's image).
  T sum(const QRect& r) const {
    const size_t top = size_t(r.top()) * m_stride;
    const size_t below = size_t(r.bottom() + 1) * m_stride;
    return T(m_data[top + r.left()] + m_data[below + r.right() + 1] - m_data[top + r.right() + 1] -
             m_data[below + r.left()]);
  }

 private:
  size_t m_stride;
  size_t m_rows;
  std::vector<T> m_data;
  size_t m_write = 0;
  T m_rowSum = T(0);
};

}  // namespace imageproc
