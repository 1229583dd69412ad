#include "bookscan/textbands/BandedSymmetricMatrix.h"

#include <algorithm>
#include <cmath>

namespace quendal::bookscan {

BandedSymmetricMatrix::BandedSymmetricMatrix(int size, int bandwidth)
    : size_(std::max(size, 0)),
      bandwidth_(std::clamp(bandwidth, 0, std::max(size_ - 1, 0))),
      band_(static_cast<size_t>(size_) * stride(), 0.0) {}

void BandedSymmetricMatrix::setZero() { std::fill(band_.begin(), band_.end(), 0.0); }

bool BandedSymmetricMatrix::solveCholesky(const cv::Mat& rhs, cv::Mat& solution) {
  CV_Assert(rhs.type() == CV_64F && rhs.rows == size_ && rhs.cols == 1 && rhs.isContinuous());
  // Row by row: finish row j of U, then take its outer product off the rows below it that it
  // reaches, each update running along contiguous band entries.
  for (int j = 0; j < size_; ++j) {
    double* uj = upperRow(j);
    if (!(uj[0] > 0)) return false;
    const double pivot = std::sqrt(uj[0]);
    const int reach = std::min(bandwidth_, size_ - 1 - j);
    uj[0] = pivot;
    for (int k = 1; k <= reach; ++k) uj[k] /= pivot;
    for (int i = 1; i <= reach; ++i) {
      double* ui = upperRow(j + i);
      const double factor = uj[i];
      for (int k = i; k <= reach; ++k) ui[k - i] -= factor * uj[k];
    }
  }
  std::vector<double> x(rhs.ptr<double>(), rhs.ptr<double>() + size_);
  // U^T y = rhs: each finished y[j] is taken off the entries below it.
  for (int j = 0; j < size_; ++j) {
    const double* uj = upperRow(j);
    x[j] /= uj[0];
    const int reach = std::min(bandwidth_, size_ - 1 - j);
    for (int k = 1; k <= reach; ++k) x[j + k] -= uj[k] * x[j];
  }
  // U x = y.
  for (int j = size_ - 1; j >= 0; --j) {
    const double* uj = upperRow(j);
    const int reach = std::min(bandwidth_, size_ - 1 - j);
    double sum = x[j];
    for (int k = 1; k <= reach; ++k) sum -= uj[k] * x[j + k];
    x[j] = sum / uj[0];
  }
  cv::Mat(x, true).copyTo(solution);
  return true;
}

}  // namespace quendal::bookscan
