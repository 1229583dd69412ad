#include "imaging/WindowStatistics.h"

#include <algorithm>
#include <cmath>

namespace imageproc {

WindowStatistics::WindowStatistics(const QImage& gray, QSize window)
    : m_gray(gray),
      m_windowWidth(window.width()),
      m_windowHeight(window.height()),
      m_columnSums(size_t(gray.width())),
      m_columnSquares(size_t(gray.width())),
      m_prefixSums(size_t(gray.width()) + 1),
      m_prefixSquares(size_t(gray.width()) + 1) {}

void WindowStatistics::addRow(int y, int sign) {
  const uint8_t* __restrict line = m_gray.constScanLine(y);
  uint64_t* __restrict sums = m_columnSums.data();
  uint64_t* __restrict squares = m_columnSquares.data();
  const int width = m_gray.width();
  if (sign > 0) {
    for (int x = 0; x < width; ++x) {
      sums[x] += line[x];
      squares[x] += uint32_t(line[x]) * line[x];
    }
  } else {
    for (int x = 0; x < width; ++x) {
      sums[x] -= line[x];
      squares[x] -= uint32_t(line[x]) * line[x];
    }
  }
}

void WindowStatistics::nextRow(double* mean, double* deviation) {
  ++m_y;
  const int height = m_gray.height();
  const int width = m_gray.width();
  const int top = std::max(0, m_y - m_windowHeight / 2);
  const int bottom = std::min(height - 1, m_y + (m_windowHeight - m_windowHeight / 2) - 1);
  while (m_bottom < bottom) {
    addRow(++m_bottom, +1);
  }
  while (m_top < top) {
    addRow(m_top++, -1);
  }
  for (int x = 0; x < width; ++x) {
    m_prefixSums[x + 1] = m_prefixSums[x] + m_columnSums[x];
    m_prefixSquares[x + 1] = m_prefixSquares[x] + m_columnSquares[x];
  }
  const int rows = bottom - top + 1;
  const int left = m_windowWidth / 2;
  const int right = (m_windowWidth - m_windowWidth / 2) - 1;
  for (int x = 0; x < width; ++x) {
    const int x0 = std::max(0, x - left);
    const int x1 = std::min(width - 1, x + right);
    const double area = double(int64_t(x1 - x0 + 1) * rows);
    const double r = 1.0 / area;
    const double m = r * double(m_prefixSums[x1 + 1] - m_prefixSums[x0]);
    const double squares = r * double(m_prefixSquares[x1 + 1] - m_prefixSquares[x0]);
    mean[x] = m;
    deviation[x] = std::sqrt(std::fabs(squares - m * m));
  }
}

}  // namespace imageproc
