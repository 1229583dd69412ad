#pragma once

// A symmetric matrix whose entries vanish further than `bandwidth` from the diagonal, kept as its
// upper band, and its Cholesky solve. The factor of such a matrix has no fill outside the band,
// so a solve costs about n * bandwidth^2 instead of the n^3 / 3 of a dense one.

#include <opencv2/core.hpp>
#include <vector>

namespace quendal::bookscan {

class BandedSymmetricMatrix {
 public:
  // size x size zeros; the bandwidth is held to 0 .. size - 1.
  BandedSymmetricMatrix(int size, int bandwidth);

  int size() const { return size_; }
  int bandwidth() const { return bandwidth_; }

  void setZero();

  // Entries (row, row) .. (row, row + bandwidth) of the upper band; those past the last column
  // are padding the solve never reads.
  double* upperRow(int row) { return &band_[static_cast<size_t>(row) * stride()]; }
  const double* upperRow(int row) const { return &band_[static_cast<size_t>(row) * stride()]; }

  // Solves M x = rhs (size x 1 CV_64F) with M = U^T U over the band, overwriting the matrix with
  // U. False, the solution untouched, when M is not positive definite: a pivot is not above
  // zero or not a number, as a dense Cholesky reports it.
  bool solveCholesky(const cv::Mat& rhs, cv::Mat& solution);

 private:
  int stride() const { return bandwidth_ + 1; }

  int size_;
  int bandwidth_;
  std::vector<double> band_;
};

}  // namespace quendal::bookscan
