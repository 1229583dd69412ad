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

void WindowStatistics::computeRange(int from, int to, double* mean, double* variance) const {
  const int width = m_gray.width();
  const int left = m_windowWidth / 2;
  const int right = (m_windowWidth - m_windowWidth / 2) - 1;
  for (int x = from; x < to; ++x) {
    const int x0 = std::max(0, x - left);
    const int x1 = std::min(width - 1, x + right);
    const double r = 1.0 / (double(x1 - x0 + 1) * double(m_rows));
    const double m = r * (m_prefixSums[x1 + 1] - m_prefixSums[x0]);
    mean[x] = m;
    variance[x] = std::fabs(r * (m_prefixSquares[x1 + 1] - m_prefixSquares[x0]) - m * m);
  }
}

void WindowStatistics::nextRow(double* mean, double* variance) {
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
  m_rows = bottom - top + 1;
  // Summed as integers and then converted: the same exact values, without a chain of
  // floating-point additions each waiting for the one before.
  uint64_t sum = 0;
  uint64_t squares = 0;
  for (int x = 0; x < width; ++x) {
    sum += m_columnSums[size_t(x)];
    squares += m_columnSquares[size_t(x)];
    m_prefixSums[size_t(x) + 1] = double(int64_t(sum));
    m_prefixSquares[size_t(x) + 1] = double(int64_t(squares));
  }

  // Away from the side borders every window has the same area: one reciprocal, no clamps.
  const int left = m_windowWidth / 2;
  const int right = (m_windowWidth - m_windowWidth / 2) - 1;
  const int innerFrom = std::min(width, left);
  const int innerTo = std::max(innerFrom, width - right);
  computeRange(0, innerFrom, mean, variance);
  computeRange(innerTo, width, mean, variance);
  const double r = 1.0 / (double(m_windowWidth) * double(m_rows));
  const double* __restrict sums = m_prefixSums.data();
  const double* __restrict squaresPrefix = m_prefixSquares.data();
  for (int x = innerFrom; x < innerTo; ++x) {
    const double m = r * (sums[x + right + 1] - sums[x - left]);
    mean[x] = m;
    variance[x] = std::fabs(r * (squaresPrefix[x + right + 1] - squaresPrefix[x - left]) - m * m);
  }
}

}  // namespace imageproc
