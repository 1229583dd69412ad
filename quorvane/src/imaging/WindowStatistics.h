#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

namespace imageproc {

// Mean and variance of the levels in the window around every pixel of an 8-bit grey image,
// one row at a time. The window of (x, y) spans columns x - W/2 .. x + (W - W/2) - 1 and rows
// y - H/2 .. y + (H - H/2) - 1, clipped to the image. Sums are kept per column and per row,
// so memory grows with the width only; they are exact integers, so every value equals what two
// summed-area tables of the whole image would give. Windows whose sums of squares fit in 32
// bits (up to 257 x 257) keep them in 32 bits, eight columns to an AVX2 vector where the
// processor has it; larger ones in 64 bits with double prefix sums (exact below 2^53).
class WindowStatistics {
 public:
  WindowStatistics(const QImage& gray, QSize window);

  // Advances to the next row (the first call gives row 0) and fills mean[x] and
  // variance[x] = |sum of squares / A - mean^2| for its pixels (A the window's area).
  void nextRow(double* mean, double* variance);
  // Advances to the next row as nextRow does and gives the largest of its variances without
  // writing out the row.
  double nextLargestVariance();

 private:
  void advanceNarrow();
  void narrowBorder(int x, double* mean, double* variance) const;
  void nextNarrowRow(double* mean, double* variance);
  void nextWideRow(double* mean, double* variance);
  void addWideRow(int y, int sign);
  void computeWideRange(int from, int to, double* mean, double* variance) const;

  const QImage& m_gray;
  int m_windowWidth;
  int m_windowHeight;
  bool m_narrow;
  int m_y = -1;
  int m_top = 0;      // first row in the column sums
  int m_bottom = -1;  // last row in the column sums
  int m_rows = 0;
  // 32-bit column sums and their prefix sums; they may wrap, the differences of the window
  // spans cannot.
  std::vector<uint32_t> m_narrowSums;
  std::vector<uint32_t> m_narrowSquares;
  std::vector<uint32_t> m_narrowPrefixSums;
  std::vector<uint32_t> m_narrowPrefixSquares;
  std::vector<uint8_t> m_zeroRow;
  std::vector<uint64_t> m_columnSums;
  std::vector<uint64_t> m_columnSquares;
  std::vector<double> m_prefixSums;
  std::vector<double> m_prefixSquares;
  std::vector<double> m_wideMeans;
  std::vector<double> m_wideVariances;
};

}  // namespace imageproc
