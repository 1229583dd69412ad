/*
 * Exercises the bounded least-squares solver directly with one-row residual functions, and through
 * solvePose with a problem that has no evidence. The solver changes theta in place, so tests set
 * its entries again between runs. Residual functions are called in two modes, values or Jacobian,
 * and only value calls count against the evaluation limit. The returned work record must agree
 * with counters kept inside the functions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bookscan/native/gcs/GcsPoseSolver.h"

namespace quendal::bookscan::native_gcs {
namespace {

std::array<double, 8> filled(double v) {
  std::array<double, 8> a;
  a.fill(v);
  return a;
}

// A problem with no evidence: only the focal scale residual, which no theta but theta[7] moves.
GcsProblem emptyProblem(double width, double height) {
  GcsProblem p;
  p.width = width;
  p.height = height;
  p.em = 20;
  p.cx = width / 2;
  p.cy = height / 2;
  p.scale = std::max(width, height);
  return p;
}

TEST(GcsPoseSolver, CoarseModeClampsTheStartButNeverTheFocalScale) {
  GcsProblem p = emptyProblem(1600, 1200);
  cv::Mat theta = (cv::Mat_<double>(8, 1) << 0, 7, 0, 0, 1.5, -3, 0, 42.0);
  solvePose(p, theta, true);
  // Entry 1 is limited to 5 and entries 4 and 5 to 1 in size, and a start outside is moved 1e-12
  // inside the bound. Nothing in this problem pulls on these entries, so the clamped start is also
  // the final value.
  EXPECT_EQ(theta.at<double>(1), 5 - 1e-12);
  EXPECT_EQ(theta.at<double>(4), 1 - 1e-12);
  EXPECT_EQ(theta.at<double>(5), -1 + 1e-12);
  EXPECT_EQ(theta.at<double>(7), 42.0) << "fixed at its start, unclamped";
}

TEST(GcsPoseSolver, RefinementKeepsTheFocalScaleInItsFieldOfView) {
  GcsProblem p = emptyProblem(2000, 1500);
  // Half the larger side is 1000, so the half angles of 37 and 15 degrees give focal lengths of
  // about 1327 and 3732.
  const double lo = std::log(1000 / std::tan(37 * CV_PI / 180));
  const double hi = std::log(1000 / std::tan(15 * CV_PI / 180));
  EXPECT_NEAR(lo, 7.19, 0.005);
  EXPECT_NEAR(hi, 8.22, 0.005);
  // One start below the range, one inside and one above; all must reach the same minimum, log 2000
  // = 7.60.
  for (double start : {0.0, 7.3, 30.0}) {
    cv::Mat theta = cv::Mat::zeros(8, 1, CV_64F);
    theta.at<double>(7) = start;
    solvePose(p, theta, false);
    EXPECT_GE(theta.at<double>(7), lo) << start;
    EXPECT_LE(theta.at<double>(7), hi) << start;
    EXPECT_NEAR(theta.at<double>(7), std::log(2000.0), 1e-3) << "the focal residual's minimum";
  }
}

// r = x[0] - target: a one-dimensional least-squares problem.
GcsResidualFunction towards(double target, int* evaluations = nullptr) {
  return [=](cv::Mat& out, const cv::Mat& theta, bool jacobian) {
    if (jacobian) {
      out = cv::Mat::zeros(1, 8, CV_64F);
      out.at<double>(0, 0) = 1;
    } else {
      out = (cv::Mat_<double>(1, 1) << theta.at<double>(0) - target);
      if (evaluations != nullptr) ++*evaluations;
    }
  };
}

TEST(GcsPoseSolver, ActiveBoundsAndConvergence) {
  auto lo = filled(-1), hi = filled(1);
  cv::Mat theta = cv::Mat::zeros(8, 1, CV_64F);
  theta.at<double>(0) = -1;
  // The residual at -1 is 9 and so is the gradient; descent would lead below the bound, so the
  // entry must stay fixed.
  solveBoundedLeastSquares(towards(-10), theta, lo, hi, 600);
  EXPECT_EQ(theta.at<double>(0), -1) << "at the lower bound with a positive gradient";

  theta.at<double>(0) = -1;
  // Now the residual is -1.25 and descent leads into the box, so an entry on its bound must be
  // released.
  solveBoundedLeastSquares(towards(0.25), theta, lo, hi, 600);
  EXPECT_NEAR(theta.at<double>(0), 0.25, 1e-6) << "a negative gradient frees it";

  theta.at<double>(0) = 0;
  solveBoundedLeastSquares(towards(10), theta, lo, hi, 600);
  EXPECT_EQ(theta.at<double>(0), 1) << "trial points are clipped to the box";
}

TEST(GcsPoseSolver, CostThatCannotFallKeepsTheStart) {
  int evaluations = 0;
  const GcsResidualFunction flat = [&](cv::Mat& out, const cv::Mat&, bool jacobian) {
    if (jacobian) {
      out = cv::Mat::zeros(1, 8, CV_64F);
      out.at<double>(0, 2) = 1;  // claims a slope the values never show
    } else {
      out = (cv::Mat_<double>(1, 1) << 3.0);
      ++evaluations;
    }
  };
  cv::Mat theta = cv::Mat::zeros(8, 1, CV_64F);
  theta.at<double>(2) = 0.5;
  solveBoundedLeastSquares(flat, theta, filled(-5), filled(5), 600);
  // Every trial costs the same as the start, so none may be accepted, and the solver must still
  // stop within its limit.
  EXPECT_EQ(theta.at<double>(2), 0.5);
  EXPECT_LE(evaluations, 600);
  // More than one evaluation shows that steps were tried and not just skipped.
  EXPECT_GT(evaluations, 1);
}

TEST(GcsPoseSolver, EvaluationLimitCountsValueCalls) {
  int evaluations = 0;
  cv::Mat theta = cv::Mat::zeros(8, 1, CV_64F);
  solveBoundedLeastSquares(towards(0.5, &evaluations), theta, filled(-1), filled(1), 1);
  EXPECT_EQ(evaluations, 1) << "the first evaluation uses up a limit of one";
  EXPECT_EQ(theta.at<double>(0), 0);
}

TEST(GcsPoseSolver, WorkCountsEveryEvaluation) {
  struct Case {
    const char* name;
    double start, target;
    int limit;
  };
  const Case cases[] = {
      {"converges", 0, 0.5, 600},
      {"clipped at the bound", 0, 10, 600},
      {"limit of one", 0, 0.5, 1},
      {"limit of three", -1, 0.9, 3},
  };
  for (const Case& c : cases) {
    int values = 0, jacobians = 0;
    const GcsResidualFunction counted = [&](cv::Mat& out, const cv::Mat& theta, bool jacobian) {
      // The conditional picks which of the two counters to raise, so both modes are counted apart.
      ++(jacobian ? jacobians : values);
      // Called without a counter, so evaluations are counted only by the wrapper.
      towards(c.target)(out, theta, jacobian);
    };
    cv::Mat theta = cv::Mat::zeros(8, 1, CV_64F);
    theta.at<double>(0) = c.start;
    const GcsSolveWork work =
        solveBoundedLeastSquares(counted, theta, filled(-1), filled(1), c.limit);
    EXPECT_EQ(work.solves, 1) << c.name;
    EXPECT_EQ(work.valueEvaluations, values) << c.name;
    EXPECT_EQ(work.jacobianEvaluations, jacobians) << c.name;
    EXPECT_LE(values, c.limit) << c.name;
  }
  GcsProblem p = emptyProblem(1600, 1200);
  cv::Mat theta = cv::Mat::zeros(8, 1, CV_64F);
  GcsSolveWork total = solvePose(p, theta, false);
  // The second solve starts from the theta left by the first; += adds up all three counters.
  total += solvePose(p, theta, false);
  EXPECT_EQ(total.solves, 2);
  EXPECT_GE(total.valueEvaluations, 2);
  EXPECT_GE(total.jacobianEvaluations, 2);
}

}  // namespace
}  // namespace quendal::bookscan::native_gcs
