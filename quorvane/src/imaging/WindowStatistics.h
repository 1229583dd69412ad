#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

namespace imageproc {

// Mean and variance of the levels in the window around every pixel of an 8-bit grey image,
// one row at a time. The window of (x, y) spans columns x - W/2 .. x + (W - W/2) - 1 and rows
// y - H/2 .. y + (H - H/2) - 1, clipped to the image. Sums are kept per column and per row,
// so memory grows with the width only; they are exact integers (the row prefix sums are
// doubles, exact below 2^53), so every value equals what two summed-area tables of the whole
// image would give.
class WindowStatistics {
 public:
  WindowStatistics(const QImage& gray, QSize window);

  // Advances to the next row (the first call gives row 0) and fills mean[x] and
  // variance[x] = |sum of squares / A - mean^2| for its pixels (A the window's area).
  void nextRow(double* mean, double* variance);

 private:
  void addRow(int y, int sign);
  void computeRange(int from, int to, double* mean, double* variance) const;

  const QImage& m_gray;
  int m_windowWidth;
  int m_windowHeight;
  int m_y = -1;
  int m_top = 0;      // first row in the column sums
  int m_bottom = -1;  // last row in the column sums
  int m_rows = 0;
  std::vector<uint64_t> m_columnSums;
  std::vector<uint64_t> m_columnSquares;
  std::vector<double> m_prefixSums;
  std::vector<double> m_prefixSquares;
};

}  // namespace imageproc
