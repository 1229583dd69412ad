/*
 * Checks a solver for quadratic programs with lower and upper bounds on linear rows, and the
 * constrained field fit that solves a regularised, reweighted least-squares problem under
 * symmetric bounds. Expected answers come from a brute-force search over active sets, from values
 * worked out by hand, and from testing the returned coefficients against their own bounds.
 * Problems are built as dense CV_64F matrices and, for the direct solver tests, converted to
 * sparse columns and Eigen vectors at the call. The random tests use fixed seeds, and their data
 * depends on the order in which matrices are drawn from the shared generator.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "Refusal.h"
#include "bookscan/native/v5/ConstrainedFieldQp.h"

namespace quendal::bookscan {
namespace {

using tavisk::testing::failure;
using tavisk::testing::refusal;

// The exact minimiser of 1/2 x'Px + q'x under l <= Cx <= u, found by trying every assignment of
// the rows to free, lower or upper and keeping the best feasible equality solution.
cv::Mat enumeratedMinimiser(const cv::Mat& P, const cv::Mat& q, const cv::Mat& C, const cv::Mat& l,
                            const cv::Mat& u) {
  const int n = P.rows;
  const int k = C.rows;
  int states = 1;
  for (int j = 0; j < k; ++j) states *= 3;
  cv::Mat best;
  double bestValue = std::numeric_limits<double>::infinity();
  // The number s is read as base-3 digits, one per row of C: 0 leaves the row free, 1 holds it at
  // its lower bound, 2 at its upper. With k = 2, s = 5 holds row 0 at its upper bound and row 1 at
  // its lower.
  for (int s = 0; s < states; ++s) {
    std::vector<int> rows;
    std::vector<double> targets;
    for (int j = 0, code = s; j < k; ++j, code /= 3) {
      if (code % 3 == 0) continue;
      rows.push_back(j);
      targets.push_back(code % 3 == 1 ? l.at<double>(j) : u.at<double>(j));
    }
    const int e = static_cast<int>(rows.size());
    // Stationarity and the held rows form one linear system: P x + C' y = -q on top and C x =
    // targets below, with C limited to the held rows. The unknowns are x followed by one
    // multiplier for each held row.
    cv::Mat kkt = cv::Mat::zeros(n + e, n + e, CV_64F);
    cv::Mat rhs = cv::Mat::zeros(n + e, 1, CV_64F);
    P.copyTo(kkt(cv::Rect(0, 0, n, n)));
    cv::Mat(-q).copyTo(rhs.rowRange(0, n));
    for (int r = 0; r < e; ++r) {
      C.row(rows[r]).copyTo(kkt(cv::Rect(0, n + r, n, 1)));
      cv::Mat(C.row(rows[r]).t()).copyTo(kkt(cv::Rect(n + r, 0, 1, n)));
      rhs.at<double>(n + r) = targets[r];
    }
    cv::Mat solution;
    // Holding more rows than there are variables, as can happen with n = 2 and k = 5, makes the
    // system singular. Assignments for which LU reports this are skipped.
    if (!cv::solve(kkt, rhs, solution, cv::DECOMP_LU)) continue;
    const cv::Mat x = solution.rowRange(0, n);
    // The signs of the multipliers need no check. The true minimiser is among the candidates, so
    // the lowest value among the feasible ones finds it. The slack of 1e-9 is there because a held
    // row meets its bound only up to rounding.
    const cv::Mat s1 = C * x;
    bool feasible = true;
    for (int j = 0; j < k; ++j) {
      feasible = feasible && s1.at<double>(j) >= l.at<double>(j) - 1e-9 &&
                 s1.at<double>(j) <= u.at<double>(j) + 1e-9;
    }
    if (!feasible) continue;
    const double value = 0.5 * x.dot(P * x) + q.dot(x);
    if (value < bestValue) {
      bestValue = value;
      best = x.clone();
    }
  }
  return best;
}

// Entries are drawn row by row and advance the caller's generator, so adding or reordering calls
// changes the data of later matrices.
cv::Mat randomMatrix(std::mt19937& rng, int rows, int cols, double scale) {
  std::normal_distribution<double> normal(0.0, scale);
  cv::Mat m(rows, cols, CV_64F);
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) m.at<double>(i, j) = normal(rng);
  }
  return m;
}

Eigen::VectorXd eigenVector(const cv::Mat& column) {
  Eigen::VectorXd v(column.rows);
  for (int i = 0; i < column.rows; ++i) v[i] = column.at<double>(i);
  return v;
}

TEST(BoundedQp, SmallRandomProblemsMatchActiveSetEnumeration) {
  std::mt19937 rng(82);
  std::uniform_real_distribution<double> bound(0.0, 1.5);
  int constrained = 0;
  for (int trial = 0; trial < 40; ++trial) {
    const int n = 2 + trial % 3;
    const int k = 2 + trial % 4;
    const cv::Mat data = randomMatrix(rng, n + 3, n, 1.0);
    // The product is positive semidefinite, and the added 0.1 on the diagonal makes P positive
    // definite. The minimiser is therefore unique, which allows comparing x itself and not just
    // the objective value.
    const cv::Mat P = data.t() * data + 0.1 * cv::Mat::eye(n, n, CV_64F);
    const cv::Mat q = randomMatrix(rng, n, 1, 4.0);
    const cv::Mat C = randomMatrix(rng, k, n, 1.0);
    cv::Mat u(k, 1, CV_64F);
    // Row trial % 5 gets a bound of 0 and so becomes an equality, provided that row exists: trial
    // 4 has k = 2 and no row 4, so its bounds are all random.
    for (int j = 0; j < k; ++j) u.at<double>(j) = trial % 5 == j ? 0.0 : bound(rng);
    const cv::Mat l = -u;
    const cv::Mat expected = enumeratedMinimiser(P, q, C, l, u);
    // The bounds are symmetric, so x = 0 is feasible and a minimiser exists.
    ASSERT_FALSE(expected.empty());

    BoundedQpSettings settings;
    // The solver tolerance is two orders below the 1e-6 used for the comparison, so that stopping
    // early does not show up as a mismatch.
    settings.epsAbs = settings.epsRel = 1e-8;
    settings.maxIterations = 30000;
    const BoundedQpResult result =
        solveBoundedQp(denseToCsc(P, true), eigenVector(q), denseToCsc(C, false), eigenVector(l),
                       eigenVector(u), settings);
    ASSERT_EQ(result.status, BoundedQpStatus::Solved) << "trial " << trial;
    const cv::Mat unconstrained = P.inv() * -q;
    const cv::Mat reach = C * unconstrained;
    // Counts the rows that the unconstrained minimiser would overstep. Without such rows a solver
    // that ignored the bounds would pass too.
    for (int j = 0; j < k; ++j) constrained += std::abs(reach.at<double>(j)) > u.at<double>(j);
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(result.x[i], expected.at<double>(i), 1e-6) << "trial " << trial << " x" << i;
    }
  }
  EXPECT_GT(constrained, 40);  // the bounds bind in most problems
}

TEST(BoundedQp, ContradictingEqualitiesAreInfeasibleAndBadDataRefused) {
  const cv::Mat P = cv::Mat::eye(2, 2, CV_64F);
  // Both rows read x0, so asking for 0 in one and 1 in the other cannot be met.
  const cv::Mat C = (cv::Mat_<double>(2, 2) << 1, 0, 1, 0);
  const Eigen::VectorXd q = Eigen::VectorXd::Constant(2, -1.0);
  BoundedQpSettings settings;
  const BoundedQpResult infeasible =
      solveBoundedQp(denseToCsc(P, true), q, denseToCsc(C, false), Eigen::Vector2d(0, 1),
                     Eigen::Vector2d(0, 1), settings);
  EXPECT_EQ(infeasible.status, BoundedQpStatus::PrimalInfeasible);

  // Row 0 has a lower bound of 1 above its upper bound of -1. That counts as invalid data, not as
  // an infeasible problem.
  const BoundedQpResult crossed =
      solveBoundedQp(denseToCsc(P, true), q, denseToCsc(C, false), Eigen::Vector2d(1, 0),
                     Eigen::Vector2d(-1, 0), settings);
  EXPECT_EQ(crossed.status, BoundedQpStatus::InvalidData);

  cv::Mat nanP = P.clone();
  nanP.at<double>(0, 1) = std::numeric_limits<double>::quiet_NaN();
  // Two ones on the diagonal and the NaN make 3. If the conversion dropped the NaN, the solver
  // would see a plain identity matrix and could not report NonFinite.
  EXPECT_EQ(denseToCsc(nanP, true).nonZeros(), 3);  // NaN entries are stored
  const BoundedQpResult notFinite =
      solveBoundedQp(denseToCsc(nanP, true), q, denseToCsc(C, false), Eigen::Vector2d(-1, -1),
                     Eigen::Vector2d(1, 1), settings);
  EXPECT_EQ(notFinite.status, BoundedQpStatus::NonFinite);
}

TEST(ConstrainedField, ZeroBoundsAreHeldAsEqualities) {
  std::mt19937 rng(17);
  const int m = 9;
  const cv::Mat A = randomMatrix(rng, 60, m, 1.0);
  const cv::Mat b = randomMatrix(rng, 60, 1, 30.0);
  const cv::Mat R = 0.01 * cv::Mat::eye(m, m, CV_64F);
  // Rows 0 to 2 are random equalities, rows 3 to 10 differences of neighbouring coefficients, rows
  // 11 to 19 the coefficients themselves. The entries of u must be pushed in the same order.
  cv::Mat C = cv::Mat::zeros(3 + m - 1 + m, m, CV_64F);
  std::vector<double> u;
  for (int j = 0; j < 3; ++j) {
    randomMatrix(rng, 1, m, 1.0).copyTo(C.row(j));
    u.push_back(0.0);
  }
  for (int k = 0; k + 1 < m; ++k) {
    C.at<double>(3 + k, k) = -1.0;
    C.at<double>(3 + k, k + 1) = 1.0;
    u.push_back(3.0);
  }
  for (int k = 0; k < m; ++k) {
    C.at<double>(2 + m + k, k) = 1.0;
    u.push_back(25.0);
  }
  const cv::Mat x = solveConstrainedField(A, b, R, C, u, 1e-8);
  ASSERT_EQ(x.rows, m);
  ASSERT_EQ(x.cols, 1);
  const cv::Mat s = C * x;
  for (int j = 0; j < 3; ++j) EXPECT_LE(std::abs(s.at<double>(j)), 1e-5) << j;
  int binding = 0;
  for (int j = 3; j < C.rows; ++j) {
    EXPECT_LE(std::abs(s.at<double>(j)), u[j] + 1e-5) << j;
    binding += std::abs(s.at<double>(j)) > u[j] - 1e-6;
  }
  EXPECT_GT(binding, 0);  // targets of 30 px push the coefficients into their bounds
}

TEST(ConstrainedField, HuberWeightsFollowTheResidualsOfThePreviousPass) {
  // Four readings of one value, one of them 40 away. Pass 1 gives x = 10, so the three residuals
  // of 10 weigh 0.2 and the outlier 2/30; pass 2 gives 4 (weights 0.5 and 1/18), pass 3 gives
  // 10/7, whose residuals under 2 keep weight 1 while the outlier weighs 7/135; pass 4 gives
  // 280/412.
  const cv::Mat A = cv::Mat::ones(4, 1, CV_64F);
  const cv::Mat b = (cv::Mat_<double>(4, 1) << 0, 0, 0, 40);
  const cv::Mat C = cv::Mat::ones(1, 1, CV_64F);
  // R has no rows, so nothing pulls x towards 0, and the bound of 100 lies above every iterate.
  // Only the weights move the result away from the plain mean of 10.
  const cv::Mat x = solveConstrainedField(A, b, cv::Mat(0, 1, CV_64F), C, {100.0}, 1e-8);
  // A fifth pass would give about 0.667 instead of 0.680, so this value fixes the number of passes
  // as well as the weights.
  EXPECT_NEAR(x.at<double>(0), 280.0 / 412.0, 1e-6);
}

TEST(ConstrainedField, RefusalsAndFailures) {
  const cv::Mat A = cv::Mat::eye(3, 3, CV_64F);
  const cv::Mat b = (cv::Mat_<double>(3, 1) << 1, 2, 3);
  const cv::Mat R = cv::Mat::zeros(0, 3, CV_64F);
  const cv::Mat C = cv::Mat::eye(3, 3, CV_64F);
  // Symmetric bounds always admit x = 0; only a negative bound makes the program infeasible.
  EXPECT_EQ(failure([&] {
              solveConstrainedField(A, b, R, C, {1.0, -1.0, 1.0}, 1e-8);
            }),
            "V5 constrained field did not converge");
  cv::Mat nanA = A.clone();
  nanA.at<double>(1, 1) = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(failure([&] {
              solveConstrainedField(nanA, b, R, C, {1.0, 1.0, 1.0}, 1e-8);
            }),
            "V5 constrained field did not converge");
  EXPECT_EQ(refusal([&] {
              solveConstrainedField(A, b, R, C, {1.0, 1.0}, 1e-8);
            }),
            "Mismatched V5 constrained field sizes");
  // With A the identity, each coefficient is its reading clipped to its bound: 1 becomes 0.5, 2
  // stays under 5, and 3 becomes 2.5. The residuals of 0.5 are under 2, so the weights stay 1.
  const cv::Mat x = solveConstrainedField(A, b, R, C, {0.5, 5.0, 2.5}, 1e-8);
  EXPECT_NEAR(x.at<double>(0), 0.5, 1e-6);
  EXPECT_NEAR(x.at<double>(1), 2.0, 1e-6);
  EXPECT_NEAR(x.at<double>(2), 2.5, 1e-6);
}

}  // namespace
}  // namespace quendal::bookscan
