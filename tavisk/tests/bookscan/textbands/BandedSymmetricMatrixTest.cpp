/*
 * Compares a banded Cholesky solver with OpenCV's dense one on the same systems. Dense matrices
 * are made first and copied into band storage by bandOf, then both solvers get the same right-hand
 * side. They have to agree on the solution where one exists and on the refusal where the matrix is
 * not positive definite.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <opencv2/core.hpp>
#include <tuple>

#include "bookscan/textbands/BandedSymmetricMatrix.h"

namespace quendal::bookscan {
namespace {

// Copies the diagonal and the entries right of it; entry (2, 4) goes to upperRow(2)[2]. The loop
// uses the bandwidth the band reports, which may be smaller than the one asked for. Entries beyond
// it are dropped, so the bandwidth must cover the dense matrix.
BandedSymmetricMatrix bandOf(const cv::Mat& dense, int bandwidth) {
  BandedSymmetricMatrix band(dense.rows, bandwidth);
  for (int i = 0; i < dense.rows; ++i)
    for (int j = i; j <= std::min(i + band.bandwidth(), dense.rows - 1); ++j)
      band.upperRow(i)[j - i] = dense.at<double>(i, j);
  return band;
}

// L L^T + 0.1 I for a random lower-banded L: symmetric positive definite, its smallest
// eigenvalue at least 0.1, with exactly the given bandwidth.
cv::Mat randomBandedSpd(int size, int bandwidth, uint64_t seed) {
  // The seed fixes the matrix, so a failing case can be repeated.
  cv::RNG rng(seed);
  cv::Mat lower = cv::Mat::zeros(size, size, CV_64F);
  for (int i = 0; i < size; ++i)
    for (int j = std::max(0, i - bandwidth); j <= i; ++j)
      lower.at<double>(i, j) = j == i ? rng.uniform(0.3, 1.5) : rng.uniform(-1.0, 1.0);
  return lower * lower.t() + 0.1 * cv::Mat::eye(size, size, CV_64F);
}

struct BandCase {
  int size;
  int bandwidth;
};

TEST(BandedSymmetricMatrix, SolvesAsTheDenseCholeskyDoes) {
  // The cases run from a single number and pure diagonals (bandwidth 0) through a completely
  // filled matrix (7 with bandwidth 6) to large systems with a wide band.
  for (const BandCase c : {BandCase{1, 0}, {7, 6}, {40, 3}, {200, 0}, {560, 59}, {560, 45}}) {
    const cv::Mat dense = randomBandedSpd(c.size, c.bandwidth, 17 + c.size + c.bandwidth);
    cv::Mat rhs(c.size, 1, CV_64F);
    cv::randu(rhs, -10.0, 10.0);
    cv::Mat expected, solved;
    ASSERT_TRUE(cv::solve(dense, rhs, expected, cv::DECOMP_CHOLESKY));
    BandedSymmetricMatrix band = bandOf(dense, c.bandwidth);
    ASSERT_TRUE(band.solveCholesky(rhs, solved)) << c.size << "/" << c.bandwidth;
    ASSERT_EQ(solved.type(), CV_64F);
    ASSERT_EQ(solved.size(), rhs.size());
    EXPECT_LE(cv::norm(solved - expected), 1e-9 * cv::norm(expected))
        << c.size << "/" << c.bandwidth;
    // The residual is checked as well, so the result is tested against the equations and not just
    // against the other solver.
    EXPECT_LE(cv::norm(dense * solved - rhs), 1e-9 * cv::norm(rhs));
  }
}

TEST(BandedSymmetricMatrix, BandwidthIsHeldInsideTheMatrix) {
  // A matrix of size 5 has at most 4 entries right of the diagonal, so 10 becomes 4; negative
  // values become 0.
  EXPECT_EQ(BandedSymmetricMatrix(5, 10).bandwidth(), 4);
  EXPECT_EQ(BandedSymmetricMatrix(5, -1).bandwidth(), 0);
  EXPECT_EQ(BandedSymmetricMatrix(1, 3).bandwidth(), 0);
}

TEST(BandedSymmetricMatrix, RefusesWhatTheDenseCholeskyRefuses) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct CholeskyRefusal {
    const char* name;
    cv::Mat dense;
  };
  // As large as the systems the fits solve: OpenCV hands smaller ones to routines of its own
  // that refuse differently.
  const cv::Mat eye = cv::Mat::eye(120, 120, CV_64F);
  const auto with = [&](std::initializer_list<std::tuple<int, int, double>> entries) {
    cv::Mat m = eye.clone();
    // Writes both mirrored entries to keep the matrix symmetric. The clone leaves the shared
    // identity untouched for the next case.
    for (const auto& [i, j, value] : entries) m.at<double>(i, j) = m.at<double>(j, i) = value;
    return m;
  };
  // Pivots show why each fails: 2.0 beside the diagonal gives 1 - 4 = -3, and 1.0 at (100, 101)
  // gives 1 - 1 = 0 late in the factorization. A NaN pivot is neither positive nor <= 0, so a test
  // for <= 0 alone would miss it.
  const CholeskyRefusal refusals[] = {
      {"indefinite", with({{0, 1, 2.0}})},
      {"zero", cv::Mat::zeros(120, 120, CV_64F)},
      {"negative pivot", with({{1, 1, -1.0}})},
      {"not a number on the diagonal", with({{119, 119, nan}})},
      {"not a number off the diagonal", with({{0, 2, nan}})},
      {"singular late", with({{100, 101, 1.0}})},
  };
  for (const CholeskyRefusal& refusal : refusals) {
    const cv::Mat rhs = cv::Mat::ones(refusal.dense.rows, 1, CV_64F);
    cv::Mat denseSolution;
    EXPECT_FALSE(cv::solve(refusal.dense, rhs, denseSolution, cv::DECOMP_CHOLESKY)) << refusal.name;
    // Full bandwidth, so no entry of the bad matrix is lost in the copy.
    BandedSymmetricMatrix band = bandOf(refusal.dense, refusal.dense.rows - 1);
    // Filled with 7 beforehand to show that a refused solve leaves the caller's output as it was.
    cv::Mat solution = cv::Mat::ones(refusal.dense.rows, 1, CV_64F) * 7;
    EXPECT_FALSE(band.solveCholesky(rhs, solution)) << refusal.name;
    EXPECT_EQ(cv::countNonZero(solution != 7), 0) << refusal.name;
  }
}

}  // namespace
}  // namespace quendal::bookscan
