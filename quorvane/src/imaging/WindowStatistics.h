#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

namespace imageproc {

// Mean and deviation of the levels in the window around every pixel of an 8-bit grey image,
// one row at a time. The window of (x, y) spans columns x - W/2 .. x + (W - W/2) - 1 and rows
// y - H/2 .. y + (H - H/2) - 1, clipped to the image. Sums are exact integers kept per column
// and per row, so memory grows with the width only, and every value equals what two
// summed-area tables of the whole image would give.
class WindowStatistics {
 public:
  WindowStatistics(const QImage& gray, QSize window);

  // Advances to the next row (the first call gives row 0) and fills mean[x] and
  // deviation[x] = sqrt(|sum of squares / A - mean^2|) for its pixels.
  void nextRow(double* mean, double* deviation);

 private:
  void addRow(int y, int sign);

  const QImage& m_gray;
  int m_windowWidth;
  int m_windowHeight;
  int m_y = -1;
  int m_top = 0;      // first row in the column sums
  int m_bottom = -1;  // last row in the column sums
  std::vector<uint64_t> m_columnSums;
  std::vector<uint64_t> m_columnSquares;
  std::vector<uint64_t> m_prefixSums;
  std::vector<uint64_t> m_prefixSquares;
};

}  // namespace imageproc
