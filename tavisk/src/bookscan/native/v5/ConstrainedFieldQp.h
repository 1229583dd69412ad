#pragma once

// The robust, bound-constrained least-squares fit of the spline fields' coefficients, and the
// quadratic-program solver under it: an ADMM solver after the published OSQP algorithm and its
// default settings (Ruiz scaling, step-size adaptation, solution polishing), factorising its KKT
// matrix with Eigen's sparse LDL^T.

#include <Eigen/Sparse>
#include <opencv2/core.hpp>
#include <vector>

namespace quendal::bookscan {

// The matrix in compressed sparse columns: columns in order, rows ascending, every entry that is
// not exactly 0 (NaN entries too); with `upperOnly` only the rows <= the column.
Eigen::SparseMatrix<double> denseToCsc(const cv::Mat& dense, bool upperOnly);

struct BoundedQpSettings {
  double rho = 0.1;
  double sigma = 1e-6;
  double alpha = 1.6;
  double epsAbs = 1e-3;
  double epsRel = 1e-3;
  double epsPrimalInfeasible = 1e-4;
  double epsDualInfeasible = 1e-4;
  int maxIterations = 4000;
  int scalingIterations = 10;
  int checkInterval = 25;
  int rhoInterval = 100;  // a fixed step-size adaptation interval keeps runs reproducible
  double rhoTolerance = 5.0;
  bool polish = true;
  double polishDelta = 1e-6;
  int polishRefinements = 3;
};

enum class BoundedQpStatus {
  Solved = 1,
  SolvedInaccurate = 2,
  MaxIterations = -2,
  PrimalInfeasible = -3,
  DualInfeasible = -4,
  NonFinite = -10,
  InvalidData = -7,
};

struct BoundedQpResult {
  BoundedQpStatus status = BoundedQpStatus::InvalidData;
  Eigen::VectorXd x;  // primal solution
  Eigen::VectorXd y;  // constraint multipliers
  int iterations = 0;
  bool polished = false;
};

// min 1/2 x'Px + q'x subject to l <= Ax <= u. `upperP` holds P's upper triangle with the
// diagonal. Data of mismatched sizes, non-finite data or l > u give InvalidData.
BoundedQpResult solveBoundedQp(const Eigen::SparseMatrix<double>& upperP, const Eigen::VectorXd& q,
                               const Eigen::SparseMatrix<double>& A, const Eigen::VectorXd& l,
                               const Eigen::VectorXd& u, const BoundedQpSettings& settings);

// Four Huber-reweighted passes of min |W^1/2 (A x - b)|^2 + |R x|^2 under -u <= C x <= u (a bound
// of 0 makes the row an equality), each a quadratic program solved to `eps`. Runtime errors:
// "V5 constrained field did not converge", "Invalid V5 constrained field" (non-finite C x) and
// "V5 field exceeds its hard bounds" (beyond u + 1e-5). Returns x as an m x 1 CV_64F matrix.
cv::Mat solveConstrainedField(const cv::Mat& A, const cv::Mat& b, const cv::Mat& R,
                              const cv::Mat& C, const std::vector<double>& u, double eps);

}  // namespace quendal::bookscan
